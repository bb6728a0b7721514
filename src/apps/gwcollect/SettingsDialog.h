#pragma once

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace gw::gwcollect {

// "系统选项": workers per run, debug mode and the posting delay. "确定" writes these three keys
// into the settings file as it is then, so what other programs wrote meanwhile stays.
class SettingsDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    bool save();

    QSpinBox* threadsBox() const { return m_threads; }
    QCheckBox* debugBox() const { return m_debug; }
    QSpinBox* delayBox() const { return m_delay; }

private:
    QSpinBox* m_threads = nullptr;
    QCheckBox* m_debug = nullptr;
    QSpinBox* m_delay = nullptr;
};

} // namespace gw::gwcollect

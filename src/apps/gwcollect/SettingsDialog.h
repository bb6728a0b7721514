#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace gw::gwcollect {

// "系统选项": workers per run, debug mode, the posting delay and the windows' language. "确定"
// writes these keys into the settings file as it is then, so what other programs wrote meanwhile
// stays.
class SettingsDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    bool save();

    QSpinBox* threadsBox() const { return m_threads; }
    QCheckBox* debugBox() const { return m_debug; }
    QSpinBox* delayBox() const { return m_delay; }
    QComboBox* languageBox() const { return m_language; }

private:
    QSpinBox* m_threads = nullptr;
    QCheckBox* m_debug = nullptr;
    QSpinBox* m_delay = nullptr;
    QComboBox* m_language = nullptr;
};

} // namespace gw::gwcollect

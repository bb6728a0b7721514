#pragma once

#include "PacketDialog.h"

class QPlainTextEdit;

namespace gw::gwcollect {

// "网站支持插件导入": a forum plugin packet read, shown, and imported under a free name.
class PluginImportDialog final : public PacketDialog
{
    Q_OBJECT

public:
    explicit PluginImportDialog(QWidget* parent = nullptr);

    QLineEdit* pathEdit() const { return m_path; }
    QLineEdit* nameEdit() const { return m_name; }
    QLineEdit* typeEdit() const { return m_type; }
    QPushButton* confirmButton() const { return m_confirm; }
    void confirm();
    void fileChosen(const QString& file) override;

private:
    Importer importer();

    QLineEdit* m_path = nullptr;
    QLineEdit* m_name = nullptr;
    QLineEdit* m_type = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QPushButton* m_confirm = nullptr;
};

} // namespace gw::gwcollect

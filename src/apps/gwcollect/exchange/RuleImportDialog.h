#pragma once

#include "PacketDialog.h"

class QPlainTextEdit;

namespace gw::gwcollect {

// "GW资源网站规则导入程序": a rule packet read, shown, and imported under a name no other rule
// has.
class RuleImportDialog final : public PacketDialog
{
    Q_OBJECT

public:
    explicit RuleImportDialog(QWidget* parent = nullptr);

    QLineEdit* pathEdit() const { return m_path; }
    QLineEdit* nameEdit() const { return m_name; }
    QPlainTextEdit* remarkView() const { return m_remark; }
    QPushButton* confirmButton() const { return m_confirm; }
    void confirm();
    void fileChosen(const QString& file) override;

private:
    Importer importer();

    QLineEdit* m_path = nullptr;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QPushButton* m_confirm = nullptr;
};

} // namespace gw::gwcollect

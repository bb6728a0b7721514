#pragma once

#include "PacketDialog.h"

namespace gw::gwcollect {

// "资源站点规则导出程序": one rule, with its items, as a packet TITLE.gwr in the home folder.
// Packets carry no passwords and no source-site login values.
class RuleExportDialog final : public PacketDialog
{
    Q_OBJECT

public:
    RuleExportDialog(const QString& title, QWidget* parent = nullptr);

    QComboBox* rules() const { return m_rules; }
    QPushButton* confirmButton() const { return m_confirm; }
    void confirm();

private:
    QComboBox* m_rules = nullptr;
    QPushButton* m_confirm = nullptr;
};

} // namespace gw::gwcollect

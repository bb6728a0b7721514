#pragma once

#include "PacketDialog.h"

namespace gw::gwcollect {

// "网站系统版本升级程序": a forum's form fields replaced by those of a newer plugin packet; its
// address, accounts and boards stay.
class PluginUpdateDialog final : public PacketDialog
{
    Q_OBJECT

public:
    explicit PluginUpdateDialog(QWidget* parent = nullptr);

    QComboBox* forums() const { return m_forums; }
    QLineEdit* pathEdit() const { return m_path; }
    void confirm();

private:
    QComboBox* m_forums = nullptr;
    QLineEdit* m_path = nullptr;
};

} // namespace gw::gwcollect

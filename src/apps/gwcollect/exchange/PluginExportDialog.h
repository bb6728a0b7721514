#pragma once

#include "PacketDialog.h"

namespace gw::gwcollect {

// "网站支持插件导出": a forum's form fields and settings, without its accounts, as NAME.gwp.
class PluginExportDialog final : public PacketDialog
{
    Q_OBJECT

public:
    PluginExportDialog(const QString& name, QWidget* parent = nullptr);

    QComboBox* forums() const { return m_forums; }
    QPushButton* confirmButton() const { return m_confirm; }
    void confirm();

private:
    QComboBox* m_forums = nullptr;
    QPushButton* m_confirm = nullptr;
};

} // namespace gw::gwcollect

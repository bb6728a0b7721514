#include "PluginExportDialog.h"

#include "core/store/Database.h"
#include "core/store/ExchangeOperations.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogSize.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

PluginExportDialog::PluginExportDialog(const QString& name, QWidget* parent)
    : PacketDialog(gui::Ui::tr("网站支持插件导出"), parent)
{
    m_forums = new QComboBox;
    m_layout->addWidget(gui::fieldLabel(gui::Ui::tr("请选择您需要导出的插件名称："), m_forums));
    m_layout->addWidget(m_forums);
    addNotice({ gui::Ui::tr("使用本程序导出的网站支持插件，包含了该网站的基本信息和数据提交格式，"),
                gui::Ui::tr("为保护插件作者的个人信息，网站的用户资料不会被导出。"),
                gui::Ui::tr("使用者在使用插件时还需要对网站地址和用户资料进行设置。") });
    m_layout->addWidget(new QLabel(gui::Ui::tr("插件文件保存在：") + QString::fromStdString(packetFolder().string())));
    m_confirm = addButtons(gui::Ui::tr("确认导出"), gui::Ui::tr("退出"));
    m_confirm->setEnabled(false);
    connect(m_forums, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_confirm->setEnabled(!text.isEmpty()); });
    connect(m_confirm, &QPushButton::clicked, this, &PluginExportDialog::confirm);
    fillNames(m_forums, true, name);
    gui::resizeToWidth(this, 480);
}

void PluginExportDialog::confirm()
{
    const std::string name = m_forums->currentText().toStdString();
    if (name.empty())
        return;
    m_confirm->setEnabled(false);
    work()->run([this, name]() -> std::function<void()> {
        store::Database db;
        const auto result = store::exportPlugin(db, name, packetFolder() / (name + ".gwp"));
        return [this, result] {
            m_confirm->setEnabled(true);
            if (result.ok)
                gui::Dialogs::notice(this, QString::fromStdString(result.message));
            else
                gui::Dialogs::error(this, QString::fromStdString(result.message));
        };
    });
}

} // namespace gw::gwcollect

#include "PluginExportDialog.h"

#include "core/store/Database.h"
#include "core/store/ExchangeOperations.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogSize.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

PluginExportDialog::PluginExportDialog(const QString& name, QWidget* parent)
    : PacketDialog(QStringLiteral("网站支持插件导出"), parent)
{
    m_forums = new QComboBox;
    m_layout->addWidget(gui::fieldLabel(QStringLiteral("请选择您需要导出的插件名称："), m_forums));
    m_layout->addWidget(m_forums);
    addNotice({ QStringLiteral("使用本程序导出的网站支持插件，包含了该网站的基本信息和数据提交格式，"),
                QStringLiteral("为保护插件作者的个人信息，网站的用户资料不会被导出。"),
                QStringLiteral("使用者在使用插件时还需要对网站地址和用户资料进行设置。") });
    m_layout->addWidget(
        new QLabel(QStringLiteral("插件文件保存在：") + QString::fromStdString(packetFolder().string())));
    m_confirm = addButtons(QStringLiteral("确认导出"), QStringLiteral("退出"));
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

#include "PluginUpdateDialog.h"

#include "core/store/Database.h"
#include "core/store/ExchangeOperations.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogSize.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

PluginUpdateDialog::PluginUpdateDialog(QWidget* parent)
    : PacketDialog(gui::Ui::tr("网站系统版本升级程序"), parent)
{
    m_forums = new QComboBox;
    m_layout->addWidget(gui::fieldLabel(gui::Ui::tr("升级站点："), m_forums));
    m_layout->addWidget(m_forums);
    m_path = addFileRow(gui::Ui::tr("插件路径："), gui::Ui::tr("浏览..."), gui::Ui::tr("GW插件(*.gwp)"));
    auto* notice = new QLabel(
        gui::Ui::tr("当您的网站程序升级后可使用本程序导入新的网站支持插件覆盖原有插件的配置信息，这里的操作只会覆盖"
                    "原网站的登录和发布信息，但不会覆盖网站地址、用户名称和版块列表等信息。"));
    notice->setWordWrap(true);
    m_layout->addWidget(notice);
    QPushButton* ok = addButtons(gui::Ui::tr("确定"), gui::Ui::tr("取消"));
    connect(ok, &QPushButton::clicked, this, &PluginUpdateDialog::confirm);
    fillNames(m_forums, true, {});
    gui::resizeToWidth(this, 480);
}

void PluginUpdateDialog::confirm()
{
    const std::string forum = m_forums->currentText().toStdString();
    const std::string path = m_path->text().trimmed().toStdString();
    if (forum.empty() || path.empty()) {
        gui::Dialogs::error(this, gui::Ui::tr("请选择升级信息！"));
        return;
    }
    if (!gui::Dialogs::ask(this, gui::Ui::tr("新的插件数据载入完毕，是否替换现有插件信息？"), gui::Ui::tr("警告")))
        return;
    work()->run([this, forum, path]() -> std::function<void()> {
        store::ExchangeResult result;
        try {
            store::Database db;
            result = store::updatePlugin(db, forum, path);
        } catch (const std::exception&) {
            result.ok = false;
        }
        return [this, result] {
            if (result.ok)
                gui::Dialogs::notice(this, gui::Ui::tr("插件已升级完成！"));
            else
                gui::Dialogs::error(this, gui::Ui::tr("更新插件信息出现错误，请重试！！！"));
        };
    });
}

} // namespace gw::gwcollect

#include "RuleExportDialog.h"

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

RuleExportDialog::RuleExportDialog(const QString& title, QWidget* parent)
    : PacketDialog(gui::Ui::tr("资源站点规则导出程序"), parent)
{
    m_rules = new QComboBox;
    m_layout->addWidget(gui::fieldLabel(gui::Ui::tr("请选择您需要导出的规则站点："), m_rules));
    m_layout->addWidget(m_rules);
    addNotice(
        { gui::Ui::tr("使用本程序导出的规则文件，包含了该网站的所有匹配规则（包含登录信息）、目标网站版块信息和所有"
                      "该规则所需的自定义信息。"),
          gui::Ui::tr("由于引用元素的特殊性（针对特定论坛或ＣＭＳ系统的字段），需要在规则导入后重新设定引用目标。"),
          gui::Ui::tr("为保护您的帐号，源站点的登录数值、FTP与代理密码不会被导出，导入后请重新填写。") });
    m_layout->addWidget(new QLabel(gui::Ui::tr("确认导出后选择规则文件保存的位置。")));
    m_confirm = addButtons(gui::Ui::tr("确认导出"), gui::Ui::tr("退出"));
    m_confirm->setEnabled(false);
    connect(m_rules, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { m_confirm->setEnabled(!text.isEmpty()); });
    connect(m_confirm, &QPushButton::clicked, this, &RuleExportDialog::confirm);
    fillNames(m_rules, false, title);
    gui::resizeToWidth(this, 520);
}

void RuleExportDialog::confirm()
{
    const std::string title = m_rules->currentText().toStdString();
    if (title.empty())
        return;
    // Where it goes is the user's choice; the home folder and the rule's title are offered.
    const QString suggested = QString::fromStdString((packetFolder() / (title + ".gwr")).string());
    QString file = gui::Dialogs::saveFile(this, windowTitle(), gui::Ui::tr("GW规则文件(*.gwr)"), suggested);
    if (file.isEmpty())
        return;
    if (!file.endsWith(QStringLiteral(".gwr"), Qt::CaseInsensitive))
        file += QStringLiteral(".gwr");
    m_confirm->setEnabled(false);
    work()->run([this, title, file = file.toStdString()]() -> std::function<void()> {
        store::Database db;
        const auto result = store::exportRule(db, title, file);
        return [this, result, file] {
            if (result.ok)
                gui::Dialogs::notice(
                    this, QString::fromStdString(result.message) + gui::Ui::tr("：") + QString::fromStdString(file));
            else
                gui::Dialogs::error(this, QString::fromStdString(result.message));
            accept();
        };
    });
}

} // namespace gw::gwcollect

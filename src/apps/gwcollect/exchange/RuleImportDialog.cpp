#include "RuleImportDialog.h"

#include "core/store/DM_DB.h"
#include "core/store/ExchangeOperations.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

const QString kConflictOnChoice = QStringLiteral("资源网站规则文件名称冲突，请首先修改规则名称");
const QString kConflictOnImport = QStringLiteral("本地插件存在与被安装插件名称冲突，请首先修改插件名称");

} // namespace

RuleImportDialog::RuleImportDialog(QWidget* parent)
    : PacketDialog(QStringLiteral("GW资源网站规则导入程序"), parent)
{
    m_path = addFileRow(QStringLiteral("请选择需要导入的规则文件："), QStringLiteral("浏览"),
                        QStringLiteral("GW规则文件(*.gwr)"));
    auto* group = new QGroupBox(QStringLiteral("插件信息"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("名称："), m_name = new QLineEdit);
    form->addRow(QStringLiteral("备注："), m_remark = new QPlainTextEdit);
    m_remark->setReadOnly(true);
    m_remark->setMaximumHeight(80);
    m_layout->addWidget(group);
    addNotice({ QStringLiteral("规则文件导入后规则分类是按照规则作者的实际分类ID导入的，肯定会与自己的实际分类情况不同"
                               "，所以应该在规则导入完成后进入资源管理程序对规则分类进行修改。"),
                QStringLiteral("同时还需要对目标网站和目标网站板块进行设置才能够正常使用。如果规则中包含引用元素，则需"
                               "要对各个元素进行细致的设置，具体设置与你所使用的网站程序有关。") });
    m_confirm = addButtons(QStringLiteral("确认导入"), QStringLiteral("退出"));
    m_confirm->setEnabled(false);
    connect(m_confirm, &QPushButton::clicked, this, &RuleImportDialog::confirm);
    resize(560, sizeHint().height());
}

void RuleImportDialog::fileChosen(const QString& file)
{
    work()->run([this, file = file.toStdString()]() -> std::function<void()> {
        try {
            store::TDM_DB db;
            const auto info = store::ReadPacketInfo(db, file);
            if (info.plugin)
                throw std::runtime_error("这是网站支持插件，不是规则文件");
            return [this, info] {
                m_name->setText(QString::fromStdString(info.name));
                m_remark->setPlainText(QString::fromStdString(info.remark));
                m_confirm->setEnabled(true);
                if (info.nameTaken) {
                    gui::Dialogs::message(this, QStringLiteral("警告"), kConflictOnChoice);
                    m_name->setFocus();
                    m_name->selectAll();
                }
            };
        } catch (const std::exception& error) {
            return [this, message = QString::fromStdString(error.what())] {
                m_confirm->setEnabled(false);
                gui::Dialogs::error(this, QStringLiteral("无法读取规则文件：") + message);
            };
        }
    });
}

void RuleImportDialog::confirm()
{
    const std::string name = m_name->text().trimmed().toStdString();
    const std::string path = m_path->text().toStdString();
    if (name.empty() || path.empty())
        return;
    m_confirm->setEnabled(false);
    work()->run([this, name, path]() -> std::function<void()> {
        store::TDM_DB db;
        if (db.SiteExists(name)) {
            return [this] {
                m_confirm->setEnabled(true);
                gui::Dialogs::message(this, QStringLiteral("警告"), kConflictOnImport);
                m_name->setFocus();
                m_name->selectAll();
            };
        }
        store::ExchangeResult result;
        try {
            result = store::ImportRule(db, path, name);
        } catch (const std::exception& error) {
            result.message = error.what();
        }
        return [this, result] {
            m_confirm->setEnabled(true);
            if (!result.ok) {
                gui::Dialogs::error(this, QString::fromStdString(result.message));
                return;
            }
            gui::Dialogs::message(this, QStringLiteral("恭喜你"), QStringLiteral("规则已经安装完毕"));
            accept();
        };
    });
}

} // namespace gw::gwcollect

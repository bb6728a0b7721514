#include "PluginImportDialog.h"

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

const QString kConflict = QStringLiteral("本地插件存在与被安装插件名称冲突，请首先修改插件名称");

} // namespace

PluginImportDialog::PluginImportDialog(QWidget* parent)
    : PacketDialog(QStringLiteral("网站支持插件导入"), parent)
{
    m_path = addFileRow(QStringLiteral("请选择需要导入的插件文件："), QStringLiteral("浏览"),
                        QStringLiteral("GW插件(*.gwp)"));
    auto* group = new QGroupBox(QStringLiteral("插件信息"));
    auto* form = new QFormLayout(group);
    form->addRow(QStringLiteral("名称："), m_name = new QLineEdit);
    form->addRow(QStringLiteral("标识："), m_type = new QLineEdit);
    m_type->setReadOnly(true);
    form->addRow(QStringLiteral("备注："), m_remark = new QPlainTextEdit);
    m_remark->setReadOnly(true);
    m_remark->setMaximumHeight(80);
    m_layout->addWidget(group);
    m_confirm = addButtons(QStringLiteral("确认导入"), QStringLiteral("退出"));
    m_confirm->setEnabled(false);
    connect(m_confirm, &QPushButton::clicked, this, &PluginImportDialog::confirm);
    resize(480, sizeHint().height());
}

void PluginImportDialog::fileChosen(const QString& file)
{
    work()->run([this, file = file.toStdString()]() -> std::function<void()> {
        try {
            store::TDM_DB db;
            const auto info = store::ReadPacketInfo(db, file);
            if (!info.plugin)
                throw std::runtime_error("这是规则文件，不是网站支持插件");
            return [this, info] {
                m_name->setText(QString::fromStdString(info.name));
                m_type->setText(QString::fromStdString(info.type));
                m_remark->setPlainText(QString::fromStdString(info.remark));
                m_confirm->setEnabled(true);
                if (info.nameTaken) {
                    gui::Dialogs::message(this, QStringLiteral("警告"), kConflict);
                    m_name->setFocus();
                    m_name->selectAll();
                }
            };
        } catch (const std::exception& error) {
            return [this, message = QString::fromStdString(error.what())] {
                m_confirm->setEnabled(false);
                gui::Dialogs::error(this, QStringLiteral("无法读取插件文件：") + message);
            };
        }
    });
}

void PluginImportDialog::confirm()
{
    const std::string name = m_name->text().trimmed().toStdString();
    const std::string path = m_path->text().toStdString();
    if (name.empty() || path.empty())
        return;
    m_confirm->setEnabled(false);
    work()->run([this, name, path]() -> std::function<void()> {
        store::TDM_DB db;
        if (db.GetBBsID(name) != "0") {
            return [this] {
                m_confirm->setEnabled(true);
                gui::Dialogs::message(this, QStringLiteral("警告"), kConflict);
                m_name->setFocus();
                m_name->selectAll();
            };
        }
        store::ExchangeResult result;
        try {
            result = store::ImportPlugin(db, path, name);
        } catch (const std::exception& error) {
            result.message = error.what();
        }
        return [this, result] {
            m_confirm->setEnabled(true);
            if (!result.ok) {
                gui::Dialogs::error(this, QString::fromStdString(result.message));
                return;
            }
            gui::Dialogs::message(this, QStringLiteral("恭喜你"), QStringLiteral("插件已经安装完毕"));
            accept();
        };
    });
}

} // namespace gw::gwcollect

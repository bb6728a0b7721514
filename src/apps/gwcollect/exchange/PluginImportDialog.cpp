#include "PluginImportDialog.h"

#include "core/store/ExchangeOperations.h"
#include "core/store/ForumStore.h"
#include "gui/DialogSize.h"
#include "gui/Text.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

const char* const kConflict = QT_TRANSLATE_NOOP("Gleanwell", "本地插件存在与被安装插件名称冲突，请首先修改插件名称");

} // namespace

PluginImportDialog::PluginImportDialog(QWidget* parent)
    : PacketDialog(gui::Ui::tr("网站支持插件导入"), parent)
{
    m_path = addFileRow(gui::Ui::tr("请选择需要导入的插件文件："), gui::Ui::tr("浏览"), gui::Ui::tr("GW插件(*.gwp)"));
    auto* group = new QGroupBox(gui::Ui::tr("插件信息"));
    auto* form = new QFormLayout(group);
    form->addRow(gui::Ui::tr("名称："), m_name = new QLineEdit);
    form->addRow(gui::Ui::tr("标识："), m_type = new QLineEdit);
    m_type->setReadOnly(true);
    form->addRow(gui::Ui::tr("备注："), m_remark = new QPlainTextEdit);
    m_remark->setReadOnly(true);
    m_remark->setMaximumHeight(80);
    m_layout->addWidget(group);
    m_confirm = addButtons(gui::Ui::tr("确认导入"), gui::Ui::tr("退出"));
    m_confirm->setEnabled(false);
    connect(m_confirm, &QPushButton::clicked, this, &PluginImportDialog::confirm);
    gui::resizeToWidth(this, 480);
}

PacketDialog::Importer PluginImportDialog::importer()
{
    Importer importer;
    importer.plugin = true;
    importer.name = m_name;
    importer.path = m_path;
    importer.confirm = m_confirm;
    importer.conflictOnChoice = gui::Ui::tr(kConflict);
    importer.conflictOnImport = gui::Ui::tr(kConflict);
    importer.done = gui::Ui::tr("插件已经安装完毕");
    importer.show = [this](const store::PacketInfo& info) {
        m_name->setText(QString::fromStdString(info.name));
        m_type->setText(QString::fromStdString(info.type));
        m_remark->setPlainText(QString::fromStdString(info.remark));
    };
    importer.taken
        = [](store::Database& db, const std::string& name) { return store::ForumStore(db).idOf(name).has_value(); };
    importer.import = [](store::Database& db, const std::string& path, const std::string& name) {
        return store::importPlugin(db, path, name);
    };
    return importer;
}

void PluginImportDialog::fileChosen(const QString& file)
{
    readPacket(importer(), file);
}

void PluginImportDialog::confirm()
{
    importPacket(importer());
}

} // namespace gw::gwcollect

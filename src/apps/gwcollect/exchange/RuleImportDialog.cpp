#include "RuleImportDialog.h"

#include "core/store/ExchangeOperations.h"
#include "core/store/RuleStore.h"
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

const char* const kConflictOnChoice = QT_TRANSLATE_NOOP("Gleanwell", "资源网站规则文件名称冲突，请首先修改规则名称");
const char* const kConflictOnImport = QT_TRANSLATE_NOOP("Gleanwell", "本地已有同名规则，请首先修改规则名称");

} // namespace

RuleImportDialog::RuleImportDialog(QWidget* parent)
    : PacketDialog(gui::Ui::tr("GW资源网站规则导入程序"), parent)
{
    m_path
        = addFileRow(gui::Ui::tr("请选择需要导入的规则文件："), gui::Ui::tr("浏览"), gui::Ui::tr("GW规则文件(*.gwr)"));
    auto* group = new QGroupBox(gui::Ui::tr("规则信息"));
    auto* form = new QFormLayout(group);
    form->addRow(gui::Ui::tr("名称："), m_name = new QLineEdit);
    form->addRow(gui::Ui::tr("备注："), m_remark = new QPlainTextEdit);
    m_remark->setReadOnly(true);
    m_remark->setMaximumHeight(80);
    m_layout->addWidget(group);
    addNotice({ gui::Ui::tr("规则文件导入后规则分类是按照规则作者的实际分类ID导入的，肯定会与自己的实际分类情况不同"
                            "，所以应该在规则导入完成后进入资源管理程序对规则分类进行修改。"),
                gui::Ui::tr("同时还需要对目标网站和目标网站版块进行设置才能够正常使用。如果规则中包含引用元素，则需"
                            "要对各个元素进行细致的设置，具体设置与你所使用的网站程序有关。") });
    m_confirm = addButtons(gui::Ui::tr("确认导入"), gui::Ui::tr("退出"));
    m_confirm->setEnabled(false);
    connect(m_confirm, &QPushButton::clicked, this, &RuleImportDialog::confirm);
    gui::resizeToWidth(this, 560);
}

PacketDialog::Importer RuleImportDialog::importer()
{
    Importer importer;
    importer.name = m_name;
    importer.path = m_path;
    importer.confirm = m_confirm;
    importer.conflictOnChoice = gui::Ui::tr(kConflictOnChoice);
    importer.conflictOnImport = gui::Ui::tr(kConflictOnImport);
    importer.done = gui::Ui::tr("规则已经安装完毕");
    importer.show = [this](const store::PacketInfo& info) {
        // A name typed already is the user's.
        if (m_name->text().trimmed().isEmpty())
            m_name->setText(QString::fromStdString(info.name));
        m_remark->setPlainText(QString::fromStdString(info.remark));
    };
    importer.taken = [](store::Database& db, const std::string& name) { return store::RuleStore(db).exists(name); };
    importer.import = [](store::Database& db, const std::string& path, const std::string& name) {
        return store::importRule(db, path, name);
    };
    return importer;
}

void RuleImportDialog::fileChosen(const QString& file)
{
    readPacket(importer(), file);
}

void RuleImportDialog::confirm()
{
    importPacket(importer());
}

} // namespace gw::gwcollect

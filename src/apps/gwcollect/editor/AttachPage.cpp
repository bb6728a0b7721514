/*
 * Edits the attachment part of a rule: media types, link rule, file types, local folder and FTP
 * upload. load() fills the widgets from a rule and store() writes them back. Changes to the fields
 * that decide what is downloaded go to checkSetup(), which stores the form into a temporary rule
 * and shows or hides the warning.
 */
#include "AttachPage.h"

#include "core/collect/article/ArticleExtractor.h"

#include "FlagBox.h"
#include "LinesEdit.h"
#include "TokenButton.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

using gui::q;

std::string s(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

} // namespace

AttachPage::AttachPage(QWidget* parent)
    : QWidget(parent)
{
    m_media = FlagBox::localAttachTypes();
    auto* form = new QFormLayout;
    auto* include = new QHBoxLayout;
    include->addWidget(m_include = new QLineEdit, 1);
    include->addWidget(new TokenButton(QStringLiteral("{AttachURI}"), m_include));
    form->addRow(gui::Ui::tr("附件扩展链接规则"), include);
    auto* typesLabel
        = new QLabel(gui::Ui::tr("附件类型包含（如果需要下载附件，这里的设置将决定哪些文件类型是需要下载的）"));
    typesLabel->setWordWrap(true);
    form->addRow(typesLabel);
    form->addRow(m_types = new LinesEdit);

    auto* local = new QGroupBox(gui::Ui::tr("本地选项"));
    auto* localRow = new QHBoxLayout(local);
    m_savePath = new QLineEdit;
    localRow->addWidget(gui::fieldLabel(gui::Ui::tr("保存至："), m_savePath));
    localRow->addWidget(m_savePath, 1);
    auto* browse = new QPushButton(gui::Ui::tr("浏览"));
    localRow->addWidget(browse);

    auto* upload = new QGroupBox(gui::Ui::tr("上传选项"));
    auto* uploadForm = new QFormLayout(upload);
    auto* server = new QHBoxLayout;
    server->addWidget(m_ftpHost = new QLineEdit, 1);
    // 21 is FTP's standard port and stands until load() puts the rule's own value here. The port
    // is kept as text, and this page does not check that it is a number.
    m_ftpPort = new QLineEdit(QStringLiteral("21"));
    server->addWidget(gui::fieldLabel(gui::Ui::tr("FTP端口："), m_ftpPort));
    server->addWidget(m_ftpPort);
    m_ftpPort->setMaximumWidth(80);
    uploadForm->addRow(gui::Ui::tr("FTP地址："), server);
    auto* account = new QHBoxLayout;
    account->addWidget(m_ftpUser = new QLineEdit, 1);
    m_ftpPassword = new QLineEdit;
    account->addWidget(gui::fieldLabel(gui::Ui::tr("密码："), m_ftpPassword));
    account->addWidget(m_ftpPassword, 1);
    // Hides the characters on screen only; text() still gives store() the real password.
    m_ftpPassword->setEchoMode(QLineEdit::Password);
    uploadForm->addRow(gui::Ui::tr("用户名："), account);
    uploadForm->addRow(gui::Ui::tr("保存目录："), m_ftpFolder = new QLineEdit);
    uploadForm->addRow(gui::Ui::tr("对应URL："), m_publishUrl = new QLineEdit);

    m_warning = new QLabel(
        gui::Ui::tr("附件类型已经填写，但没有附件扩展链接规则，也没有选中要下载的正文媒体：这样不会有任何附件被下载。"
                    "请填写附件扩展链接规则，或在上面选中图片等媒体类型。"));
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet(QStringLiteral("color: #b00020"));
    m_warning->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_media);
    layout->addLayout(form);
    layout->addWidget(m_warning);
    layout->addWidget(local);
    layout->addWidget(upload);
    layout->addStretch();
    connect(m_include, &QLineEdit::textChanged, this, &AttachPage::checkSetup);
    connect(m_types, &QPlainTextEdit::textChanged, this, &AttachPage::checkSetup);
    // The check boxes are looked up once, here, so a box added to m_media later would not bring
    // checkSetup() up to date.
    for (QCheckBox* box : m_media->findChildren<QCheckBox*>())
        connect(box, &QCheckBox::toggled, this, &AttachPage::checkSetup);
    connect(browse, &QPushButton::clicked, this, [this] {
        // Dialogs::folder ends the path with "/".
        const QString folder = gui::Dialogs::folder(this, gui::Ui::tr("保存至"));
        if (!folder.isEmpty())
            m_savePath->setText(folder);
    });
}

// Going through store() means the warning judges the values that would be saved. The rule is a
// local one, so nothing the user is editing changes before a real store().
void AttachPage::checkSetup()
{
    model::Rule rule;
    store(rule);
    m_warning->setVisible(collect::attachmentSetupOf(rule) == collect::AttachmentSetup::FindsNothing);
}

// Setting the connected fields fires checkSetup() while the form is half filled. That does no
// harm, since m_warning already exists and the last of these changes judges the media types, link
// rule and file types together.
void AttachPage::load(const model::Rule& rule)
{
    m_media->load(rule.localAttachmentTypes);
    m_include->setText(q(rule.attachmentLinkContains));
    m_types->setLines(rule.attachmentTypes);
    m_savePath->setText(q(rule.attachmentFolder));
    m_ftpHost->setText(q(rule.ftpHost));
    m_ftpPort->setText(q(rule.ftpPort));
    m_ftpUser->setText(q(rule.ftpUser));
    m_ftpPassword->setText(q(rule.ftpPassword));
    m_ftpFolder->setText(q(rule.ftpFolder));
    m_publishUrl->setText(q(rule.publishUrl));
}

// Writes the attachment fields and leaves the rest of the rule alone, so it can be applied to a
// rule that other code fills too. It mirrors load(): a field added to one needs its line in the
// other, or its value is lost between loading and saving.
void AttachPage::store(model::Rule& rule) const
{
    rule.localAttachmentTypes = m_media->text();
    rule.attachmentLinkContains = s(m_include);
    rule.attachmentTypes = m_types->lines();
    rule.attachmentFolder = s(m_savePath);
    rule.ftpHost = s(m_ftpHost);
    rule.ftpPort = s(m_ftpPort);
    rule.ftpUser = s(m_ftpUser);
    rule.ftpPassword = s(m_ftpPassword);
    rule.ftpFolder = s(m_ftpFolder);
    rule.publishUrl = s(m_publishUrl);
}

} // namespace gw::gwcollect

#include "BasicPage.h"

#include "TextTabsDialog.h"
#include "core/forum/LoginAnalysis.h"
#include "core/forum/WebForms.h"
#include "core/text/NameValueList.h"
#include "core/text/UrlResolver.h"
#include "gui/BackgroundTask.h"
#include "gui/CharsetBox.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/FieldDialog.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

using gui::q;

// Selects text by exact match if it is listed. Otherwise an editable box takes it as typed text,
// even when it is empty, while a non-editable box keeps its selection, because setCurrentText can
// pick nothing but an existing entry there.
void choose(QComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
    else if (box->isEditable() || !text.isEmpty())
        box->setCurrentText(text);
}

} // namespace

BasicPage::BasicPage(QWidget* parent)
    : QWidget(parent)
    , m_work(new gui::BackgroundTask(this))
{
    auto* form = new QFormLayout;
    form->addRow(gui::Ui::tr("规则名称："), m_title = new QLineEdit);
    m_title->setToolTip(gui::Ui::tr("站点名称或规则名称，不可重复"));
    form->addRow(gui::Ui::tr("列表页URL："), m_url = new QLineEdit);
    auto* target = new QHBoxLayout;
    target->addWidget(m_forum = new QComboBox, 1);
    m_board = new QComboBox;
    target->addWidget(gui::fieldLabel(gui::Ui::tr("目的版块："), m_board));
    target->addWidget(m_board, 1);
    form->addRow(gui::Ui::tr("目的论坛："), target);
    auto* kind = new QHBoxLayout;
    kind->addWidget(m_category = new QComboBox, 1);
    m_charset = new QComboBox;
    kind->addWidget(gui::fieldLabel(gui::Ui::tr("编码选项："), m_charset));
    kind->addWidget(m_charset, 1);
    gui::fillCharsets(m_charset);
    form->addRow(gui::Ui::tr("所属分类："), kind);
    form->addRow(gui::Ui::tr("站点备注："), m_remark = new QLineEdit);
    form->addRow(QString(), m_original = new QCheckBox(gui::Ui::tr("开启采集变原创功能。")));
    m_original->setChecked(true);

    auto* login = new QGroupBox(gui::Ui::tr("源站点登录"));
    auto* loginForm = new QFormLayout(login);
    auto* loginRow = new QHBoxLayout;
    loginRow->addWidget(m_loginUrl = new QLineEdit, 1);
    loginRow->addWidget(m_browserCookies = new QCheckBox(gui::Ui::tr("自动使用浏览器 Cookies")));
    m_browserCookies->setToolTip(
        gui::Ui::tr("不用下面的登录信息：用 Firefox 为这个网站保存的 Cookies（先在 Firefox 里登录这个网站）"));
    loginForm->addRow(gui::Ui::tr("登录页面："), loginRow);
    m_fields = new QTreeWidget;
    m_fields->setHeaderLabels({ gui::Ui::tr("名称"), gui::Ui::tr("类型"), gui::Ui::tr("默认值") });
    m_fields->setRootIsDecorated(false);
    m_fields->header()->setSectionResizeMode(QHeaderView::Stretch);
    auto* fieldButtons = new QVBoxLayout;
    fieldButtons->addWidget(m_analyse = new QPushButton(gui::Ui::tr("自动分析")));
    fieldButtons->addWidget(m_addField = new QPushButton(gui::Ui::tr("增加字段")));
    auto* edit = new QPushButton(gui::Ui::tr("修改选中"));
    auto* remove = new QPushButton(gui::Ui::tr("删除选中"));
    fieldButtons->addWidget(edit);
    fieldButtons->addWidget(remove);
    fieldButtons->addWidget(m_test = new QPushButton(gui::Ui::tr("测试")));
    fieldButtons->addStretch();
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(m_fields, 1);
    fieldRow->addLayout(fieldButtons);
    loginForm->addRow(fieldRow);
    loginForm->addRow(gui::Ui::tr("提交地址："), m_postUrl = new QLineEdit);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(login, 1);

    connect(m_forum, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        if (!m_loading)
            emit forumChosen(name);
    });
    connect(m_analyse, &QPushButton::clicked, this, &BasicPage::analyse);
    connect(m_test, &QPushButton::clicked, this, &BasicPage::testLogin);
    connect(m_addField, &QPushButton::clicked, this, [this] { editField(-1); });
    connect(edit, &QPushButton::clicked, this, [this] {
        if (m_fields->currentItem())
            editField(m_fields->indexOfTopLevelItem(m_fields->currentItem()));
    });
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { editField(m_fields->indexOfTopLevelItem(item)); });
    connect(remove, &QPushButton::clicked, this, [this] { delete m_fields->currentItem(); });
}

// Replaces both lists but keeps the current names where the new lists still have them. Clearing,
// refilling and reselecting can change the forum text several times, for example from B to empty,
// to the first entry A and back to B; the flag hides these steps and one forumChosen() follows at
// the end.
void BasicPage::setChoices(const QStringList& forums, const QStringList& categories)
{
    m_loading = true;
    const QString forum = m_forum->currentText();
    const QString category = m_category->currentText();
    m_forum->clear();
    m_forum->addItems(forums);
    m_category->clear();
    m_category->addItems(categories);
    choose(m_forum, forum);
    choose(m_category, category);
    m_loading = false;
    // The boards of whichever forum the box shows now.
    emit forumChosen(m_forum->currentText());
}

// Fills the board box for one forum. If current is not among the boards, a non-editable box stays
// on the first one.
void BasicPage::setBoards(const QStringList& boards, const QString& current)
{
    m_board->clear();
    m_board->addItems(boards);
    choose(m_board, current);
}

void BasicPage::load(const model::Rule& rule, const QString& forum, const QString& board, const QString& category)
{
    m_loading = true;
    m_title->setText(q(rule.title));
    m_url->setText(q(rule.listUrl));
    choose(m_forum, forum);
    choose(m_board, board);
    choose(m_category, category);
    gui::chooseCharset(m_charset, rule.charset);
    m_remark->setText(q(rule.remark));
    m_original->setChecked(rule.makeOriginal);
    m_loginUrl->setText(rule.needsLogin ? q(rule.loginUrl) : QString());
    m_browserCookies->setChecked(rule.browserCookies);
    m_postUrl->setText(q(rule.loginPostUrl));
    m_fields->clear();
    const auto fields = text::NameValueList::fromText(rule.loginFields);
    for (std::size_t i = 0; i < fields.size(); ++i)
        new QTreeWidgetItem(m_fields,
                            { q(std::string(fields.nameAt(i))), QString(), q(std::string(fields.valueAt(i))) });
    m_loading = false;
}

// Turns the table into the text kept in LogOnInfo. Rows with an empty value are left out, so a
// field that analyse() found without a default is neither saved nor tested until it gets a value.
// The type column is not written.
std::string BasicPage::loginInfo() const
{
    text::NameValueList fields;
    for (int i = 0; i < m_fields->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_fields->topLevelItem(i);
        if (!row->text(2).isEmpty())
            fields.setValue(row->text(0).toStdString(), row->text(2).toStdString());
    }
    return fields.text();
}

void BasicPage::store(model::Rule& rule) const
{
    rule.title = m_title->text().toStdString();
    rule.listUrl = m_url->text().toStdString();
    rule.charset = gui::chosenCharset(m_charset);
    rule.remark = m_remark->text().toStdString();
    rule.makeOriginal = m_original->isChecked();
    rule.needsLogin = !m_loginUrl->text().trimmed().isEmpty();
    if (rule.needsLogin)
        rule.loginUrl = m_loginUrl->text().toStdString();
    rule.browserCookies = m_browserCookies->isChecked();
    rule.loginFields = loginInfo();
    rule.loginPostUrl = m_postUrl->text().toStdString();
}

QString BasicPage::forumName() const
{
    return m_forum->currentText();
}

QString BasicPage::boardName() const
{
    return m_board->currentText();
}

QString BasicPage::categoryName() const
{
    return m_category->currentText();
}

std::vector<gui::FieldDialog::Choice> BasicPage::loginFieldChoices()
{
    return { { gui::Ui::tr("常数值"), 0, QString(), gui::Ui::tr("登录时使用这里填写的值。") },
             { gui::Ui::tr("使用默认值"), 1, QStringLiteral("{default}"),
               gui::Ui::tr("登录时使用登录页中这个字段的值（如校验码）。") } };
}

void BasicPage::editField(int row)
{
    QTreeWidgetItem* item = row >= 0 ? m_fields->topLevelItem(row) : nullptr;
    gui::FieldDialog dialog(gui::Ui::tr("增加字段"), loginFieldChoices(), this);
    dialog.setField(item ? item->text(0) : QString(), item ? item->text(2) : QString());
    if (gui::runDialog(dialog) != QDialog::Accepted)
        return;
    if (!item)
        item = new QTreeWidgetItem(m_fields);
    item->setText(0, dialog.nameEdit()->text());
    item->setText(2, dialog.valueEdit()->text());
}

void BasicPage::analyse()
{
    const QString url = m_loginUrl->text().trimmed();
    if (url.isEmpty()) {
        gui::Dialogs::error(this, gui::Ui::tr("请填写登录地址！"));
        return;
    }
    m_analyse->setEnabled(false);
    m_work->run([this, url = url.toStdString()]() -> std::function<void()> {
        const auto found = forum::analyseLoginPage(url);
        return [this, found] {
            m_analyse->setEnabled(true);
            if (!found.ok) {
                gui::Dialogs::error(this, gui::Ui::tr("登录页面无法取得：") + q(found.error));
                return;
            }
            m_fields->clear();
            for (const auto& field : found.fields)
                new QTreeWidgetItem(m_fields, { q(field.name), q(field.type), q(field.value) });
            QStringList actions;
            for (const auto& action : found.actions)
                actions << q(action);
            m_postUrl->setText(actions.join(QLatin1Char(' ')));
        };
    });
}

void BasicPage::testLogin()
{
    const std::string page = m_loginUrl->text().trimmed().toStdString();
    const std::string post = text::resolveUrl(page, m_postUrl->text().trimmed().toStdString());
    m_test->setEnabled(false);
    m_work->run([this, page, post, fields = loginInfo()]() -> std::function<void()> {
        const auto answer = forum::siteLogin(page, post, text::NameValueList::fromText(fields));
        return [this, answer] {
            m_test->setEnabled(true);
            auto* window = new TextTabsDialog(gui::Ui::tr("登录信息测试"), gui::Ui::tr("以下内容为本次登录返回信息"),
                                              { { gui::Ui::tr("返回源代码"), q(answer.answer) },
                                                { gui::Ui::tr("Headers信息"), q(answer.headers) },
                                                { gui::Ui::tr("Cookies信息"), q(answer.cookies) } },
                                              this);
            window->setObjectName(QStringLiteral("loginTest"));
            window->show();
        };
    });
}

} // namespace gw::gwcollect

/*
 * Lets the user edit the accounts of one forum, log them in and keep extra title and value pairs
 * for them. The forum comes from EditedForum, whose changed signal triggers reload(), which
 * refills the lists and empties the form. Database work sits in a lambda handed to a
 * BackgroundTask; it gets copies of the input and returns a second lambda that updates the
 * widgets. m_accountId ties the form and the custom values to a stored account, with 0 for a new
 * one. Saving or deleting accounts ends in another reload().
 */
#include "AccountsPage.h"

#include "EditedForum.h"
#include "core/forum/AccountLogin.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/text/Identity.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/Text.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace gw::boardwright {

namespace {

using gui::q;

// In the account list column 0 keeps the account's id under this role and column 1 the plain
// password, whose visible text is only dots.
constexpr int kIdRole = Qt::UserRole;

QTreeWidget* checkList(const QStringList& headers)
{
    auto* list = new QTreeWidget;
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    return list;
}

// Passing the list as parent appends the row. The check state has to be set explicitly, since Qt
// draws no box for an item without one.
QTreeWidgetItem* checkable(QTreeWidget* list, const QStringList& texts)
{
    auto* item = new QTreeWidgetItem(list, texts);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
}

} // namespace

// The page only refers to the edited forum; the task is a child of the page and is destroyed with
// it.
AccountsPage::AccountsPage(EditedForum* edited, QWidget* parent)
    : QWidget(parent)
    , m_edited(edited)
    , m_work(new gui::BackgroundTask(this))
{
    auto* listBox = new QGroupBox(gui::Ui::tr("用户列表"));
    m_accounts = checkList({ gui::Ui::tr("用户名"), gui::Ui::tr("密码") });
    auto* listButtons = new QHBoxLayout;
    const auto button = [](QHBoxLayout* row, const QString& text) {
        auto* b = new QPushButton(text);
        row->addWidget(b);
        return b;
    };
    auto* all = button(listButtons, gui::Ui::tr("全选"));
    auto* add = button(listButtons, gui::Ui::tr("增加"));
    auto* remove = button(listButtons, gui::Ui::tr("删除"));
    auto* login = button(listButtons, gui::Ui::tr("选中登录"));
    auto* listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(m_accounts, 1);
    listLayout->addLayout(listButtons);

    auto* formBox = new QGroupBox(gui::Ui::tr("用户信息"));
    auto* form = new QFormLayout(formBox);
    form->addRow(gui::Ui::tr("用户名："), m_name = new QLineEdit);
    form->addRow(gui::Ui::tr("密码："), m_password = new QLineEdit);
    m_password->setEchoMode(QLineEdit::Password);
    form->addRow(gui::Ui::tr("所属网站："), m_forum = new QComboBox);
    auto* formButtons = new QHBoxLayout;
    auto* save = button(formButtons, gui::Ui::tr("保存用户"));
    auto* discard = button(formButtons, gui::Ui::tr("放弃修改"));
    form->addRow(formButtons);

    auto* customBox = new QGroupBox(gui::Ui::tr("自定义信息"));
    m_customs = checkList({ gui::Ui::tr("信息标志"), gui::Ui::tr("信息值") });
    auto* customForm = new QFormLayout;
    customForm->addRow(gui::Ui::tr("信息标志："), m_customTitle = new QComboBox);
    // Editable, so that a title no account uses yet can be typed in.
    m_customTitle->setEditable(true);
    customForm->addRow(gui::Ui::tr("信息取值："), m_customValue = new QLineEdit);
    auto* customButtons = new QHBoxLayout;
    auto* newCustom = button(customButtons, gui::Ui::tr("添加信息"));
    auto* toList = button(customButtons, gui::Ui::tr("加入列表"));
    auto* saveCustoms = button(customButtons, gui::Ui::tr("保存信息"));
    auto* removeCustom = button(customButtons, gui::Ui::tr("删除信息"));
    auto* customLayout = new QVBoxLayout(customBox);
    customLayout->addWidget(m_customs, 1);
    customLayout->addLayout(customForm);
    customLayout->addLayout(customButtons);

    m_results = new QPlainTextEdit;
    m_results->setReadOnly(true);
    m_results->setMaximumHeight(90);
    auto* right = new QVBoxLayout;
    right->addWidget(formBox);
    right->addWidget(customBox, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(listBox, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_results);

    connect(all, &QPushButton::clicked, this, [this] {
        for (int i = 0; i < m_accounts->topLevelItemCount(); ++i)
            m_accounts->topLevelItem(i)->setCheckState(0, Qt::Checked);
    });
    connect(add, &QPushButton::clicked, this, &AccountsPage::newAccount);
    connect(remove, &QPushButton::clicked, this, &AccountsPage::deleteChecked);
    connect(login, &QPushButton::clicked, this, &AccountsPage::logInChecked);
    connect(save, &QPushButton::clicked, this, &AccountsPage::saveAccount);
    connect(discard, &QPushButton::clicked, this, &AccountsPage::newAccount);
    // The form is filled from the data kept in the row, without a trip to the database.
    connect(m_accounts, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        editAccount(item->data(0, kIdRole).toInt(), item->text(0), item->data(1, kIdRole).toString());
    });
    connect(newCustom, &QPushButton::clicked, this, [this] {
        m_customTitle->setCurrentText({});
        m_customValue->clear();
    });
    connect(toList, &QPushButton::clicked, this, &AccountsPage::addCustomToList);
    connect(saveCustoms, &QPushButton::clicked, this, &AccountsPage::saveCustom);
    connect(removeCustom, &QPushButton::clicked, this, &AccountsPage::deleteCustom);
    connect(m_edited, &EditedForum::changed, this, &AccountsPage::reload);
}

// Covers the work done through m_work; loading custom values runs on tasks of its own and does not
// show here.
bool AccountsPage::busy() const
{
    return m_work->busy();
}

void AccountsPage::reload()
{
    // Read here and captured by value, so the background part does not touch m_edited.
    const int forumId = m_edited->forum().id;
    m_work->run([this, forumId]() -> std::function<void()> {
        store::Database db;
        store::AccountStore store(db);
        const model::Accounts accounts = store.of(forumId);
        const std::vector<std::string> forums = store::ForumStore(db).names();
        const auto titles = store.valueTitles();
        return [this, accounts, forums, titles] {
            m_accounts->clear();
            for (const auto& account : accounts) {
                // One dot for each byte of the stored password: "abc" shows three.
                QTreeWidgetItem* item
                    = checkable(m_accounts, { q(account.userName), QString(account.password.size(), QChar(0x25CF)) });
                item->setData(0, kIdRole, account.id);
                item->setData(1, kIdRole, q(account.password));
            }
            m_forum->clear();
            for (const auto& name : forums)
                m_forum->addItem(q(name));
            // The box is not editable, so this selects the entry with that name and changes
            // nothing if there is none.
            m_forum->setCurrentText(q(m_edited->forum().name));
            m_customTitle->clear();
            for (const auto& title : titles)
                m_customTitle->addItem(q(title));
            // The rows were replaced, so the form must not go on pointing at an account that may
            // be gone.
            newAccount();
            emit changed();
        };
    });
}

void AccountsPage::newAccount()
{
    editAccount(0, {}, {});
}

void AccountsPage::editAccount(int id, const QString& name, const QString& password)
{
    // Has to be set before loadCustoms(), which captures it. The old values are cleared at once,
    // so those of the previous account do not stand under the new name while loading.
    m_accountId = id;
    m_name->setText(name);
    m_password->setText(password);
    m_customs->clear();
    if (id != 0)
        loadCustoms();
}

void AccountsPage::loadCustoms()
{
    // A task for each call, so that loading does not depend on m_work being free and quick clicks
    // through the list can overlap.
    auto* work = new gui::BackgroundTask(this);
    work->run([this, work, id = m_accountId]() -> std::function<void()> {
        store::Database db;
        const auto values = store::AccountStore(db).valuesOf(id);
        return [this, work, values, id] {
            // Comes before the check below, so that an outdated load frees its task too. It is
            // deleted later because this lambda is still running on its behalf.
            work->deleteLater();
            // Drops late answers: after a click on account 5 and then on 8, the values of 5 arrive
            // while m_accountId is 8.
            if (id != m_accountId)
                return;
            // Stored values come in checked, so saving or deleting takes in all of them unless the
            // user clears some boxes.
            m_customs->clear();
            for (const auto& value : values)
                checkable(m_customs, { q(value.title), q(value.value) })->setCheckState(0, Qt::Checked);
        };
    });
}

void AccountsPage::saveAccount()
{
    // The name is trimmed but the password is not, as blanks may be part of it.
    if (m_name->text().trimmed().isEmpty() || m_password->text().isEmpty()) {
        gui::Dialogs::error(this, gui::Ui::tr("请填写完整的用户信息"));
        return;
    }
    // The fields are copied before the work starts, because widgets may only be used on the GUI
    // thread.
    m_work->run([this, id = m_accountId, name = m_name->text().trimmed().toStdString(),
                 password = m_password->text().toStdString(),
                 forum = m_forum->currentText().toStdString()]() -> std::function<void()> {
        store::Database db;
        // A forum name that is not found becomes id 0.
        const int forumId = store::ForumStore(db).idOf(forum).value_or(0);
        const bool ok = store::AccountStore(db).save(id, forumId, name, password);
        return [this, ok] {
            if (!ok)
                gui::Dialogs::error(this, gui::Ui::tr("用户信息保存出错，请重试"));
            // Queued, so that reload() uses m_work again only after this lambda has returned.
            QMetaObject::invokeMethod(this, &AccountsPage::reload, Qt::QueuedConnection);
        };
    });
}

// Goes by the check boxes, not by the selected row, and removes each account by forum and user
// name.
void AccountsPage::deleteChecked()
{
    std::vector<std::string> names;
    for (int i = 0; i < m_accounts->topLevelItemCount(); ++i) {
        if (m_accounts->topLevelItem(i)->checkState(0) == Qt::Checked)
            names.push_back(m_accounts->topLevelItem(i)->text(0).toStdString());
    }
    if (names.empty())
        return;
    m_work->run([this, names, forumId = m_edited->forum().id]() -> std::function<void()> {
        store::Database db;
        store::AccountStore store(db);
        for (const auto& name : names)
            store.remove(forumId, name);
        return [this] { QMetaObject::invokeMethod(this, &AccountsPage::reload, Qt::QueuedConnection); };
    });
}

void AccountsPage::logInChecked()
{
    std::vector<std::string> names;
    for (int i = 0; i < m_accounts->topLevelItemCount(); ++i) {
        if (m_accounts->topLevelItem(i)->checkState(0) == Qt::Checked)
            names.push_back(m_accounts->topLevelItem(i)->text(0).toStdString());
    }
    if (names.empty())
        return;
    m_results->clear();
    // Keeps the whole page from being used during the login; the final lambda enables it again.
    setEnabled(false);
    m_work->run([this, names, forum = m_edited->forum()]() -> std::function<void()> {
        std::vector<std::string> results;
        forum::LoginObserver observer;
        // Only collects the lines, since this runs in the background; they appear together once
        // all logins are through.
        observer.result = [&](const std::string&, bool, const std::string& text) { results.push_back(text); };
        store::Database db;
        const auto summary = forum::loginAccounts(db, forum, names, forum::LoginVariant::Editor, observer);
        return [this, results, summary] {
            setEnabled(true);
            for (const auto& text : results)
                m_results->appendPlainText(q(text));
            m_results->appendPlainText(q(summary.text));
            emit loginFinished();
        };
    });
}

void AccountsPage::addCustomToList()
{
    const QString title = m_customTitle->currentText().trimmed();
    if (title.isEmpty())
        return;
    // A title already in the list gets the new value in place, so it does not appear twice.
    // Nothing is stored until saveCustom().
    for (int i = 0; i < m_customs->topLevelItemCount(); ++i) {
        if (m_customs->topLevelItem(i)->text(0) == title) {
            m_customs->topLevelItem(i)->setText(1, m_customValue->text());
            return;
        }
    }
    checkable(m_customs, { title, m_customValue->text() })->setCheckState(0, Qt::Checked);
}

void AccountsPage::saveCustom()
{
    // Values are stored under an account's id, which a new account does not have yet.
    if (m_accountId == 0) {
        gui::Dialogs::error(this, gui::Ui::tr("请先选中一个已保存的用户"));
        return;
    }
    std::vector<std::pair<std::string, std::string>> values;
    for (int i = 0; i < m_customs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_customs->topLevelItem(i);
        // Unchecked rows and rows with a blank title are left out; they are not deleted from the
        // store either.
        if (item->checkState(0) == Qt::Checked && !item->text(0).trimmed().isEmpty())
            values.emplace_back(item->text(0).trimmed().toStdString(), item->text(1).toStdString());
    }
    m_work->run([this, values, id = m_accountId]() -> std::function<void()> {
        store::Database db;
        store::AccountStore store(db);
        for (const auto& [title, value] : values)
            store.saveValue(id, title, value);
        return [this, count = values.size()] {
            gui::Dialogs::notice(this, gui::Ui::tr("已保存 %1 条自定义信息").arg(count));
        };
    });
}

void AccountsPage::deleteCustom()
{
    std::vector<std::string> titles;
    // Runs backwards because deleting a row moves the later ones up: going forwards, after
    // deleting row 1 the old row 2 would be skipped.
    for (int i = m_customs->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = m_customs->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked) {
            titles.push_back(item->text(0).toStdString());
            delete item;
        }
    }
    // Without a stored account the rows existed only in the list, and they are gone from it by
    // now.
    if (m_accountId == 0 || titles.empty())
        return;
    // Needs neither the page nor a closing step, as the list is already up to date, so it returns
    // an empty function.
    m_work->run([titles, id = m_accountId]() -> std::function<void()> {
        store::Database db;
        store::AccountStore store(db);
        for (const auto& title : titles)
            store.deleteValue(id, title);
        return {};
    });
}

} // namespace gw::boardwright

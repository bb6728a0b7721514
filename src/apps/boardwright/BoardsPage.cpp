#include "BoardsPage.h"

#include "EditedForum.h"
#include "core/forum/Discovery.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "gui/BackgroundTask.h"
#include "gui/CoreWords.h"
#include "gui/Dialogs.h"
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

namespace gw::boardwright {

namespace {

using gui::q;

QTreeWidgetItem* boardRow(QTreeWidget* list, const QString& name, const QString& id, bool checked)
{
    auto* item = new QTreeWidgetItem(list, { name, id });
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

} // namespace

BoardsPage::BoardsPage(EditedForum* edited, QWidget* parent)
    : QWidget(parent)
    , m_edited(edited)
    , m_work(new gui::BackgroundTask(this))
{
    auto* inputs = new QGroupBox(gui::Ui::tr("版块列表获取"));
    auto* form = new QFormLayout(inputs);
    form->addRow(gui::Ui::tr("版块连接关键字："), m_keyword = new QLineEdit(QStringLiteral("fid=")));
    form->addRow(gui::Ui::tr("版块列表所在地址："), m_listUrl = new QLineEdit);
    form->addRow(gui::Ui::tr("版块ID起始字符："), m_idStart = new QLineEdit(QStringLiteral("fid=")));
    form->addRow(gui::Ui::tr("版块ID结束字符："), m_idEnd = new QLineEdit(QStringLiteral("\"")));
    form->addRow(gui::Ui::tr("选择一个用户名登录测试："), m_account = new QComboBox);
    auto* fetch = new QPushButton(gui::Ui::tr("获取版块信息"));
    form->addRow(QString(), fetch);

    m_boards = new QTreeWidget;
    m_boards->setHeaderLabels({ gui::Ui::tr("名称"), QStringLiteral("ID") });
    m_boards->setRootIsDecorated(false);
    m_boards->header()->setSectionResizeMode(QHeaderView::Stretch);
    auto* listButtons = new QHBoxLayout;
    auto* remove = new QPushButton(gui::Ui::tr("删除信息"));
    auto* saveButton = new QPushButton(gui::Ui::tr("保存列表"));
    listButtons->addWidget(remove);
    listButtons->addWidget(saveButton);
    listButtons->addWidget(m_stored = new QCheckBox(gui::Ui::tr("修改已有版块")));
    listButtons->addStretch();

    auto* manual = new QGroupBox(gui::Ui::tr("增加版块"));
    auto* manualForm = new QFormLayout(manual);
    manualForm->addRow(gui::Ui::tr("版块名称："), m_name = new QLineEdit);
    manualForm->addRow(gui::Ui::tr("版块ID    ："), m_id = new QLineEdit);
    auto* confirm = new QPushButton(gui::Ui::tr("确定修改"));
    manualForm->addRow(QString(), confirm);

    m_status = new QLabel;
    auto* left = new QVBoxLayout;
    left->addWidget(inputs);
    left->addWidget(manual);
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(m_boards, 1);
    right->addLayout(listButtons);
    right->addWidget(m_status);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    connect(fetch, &QPushButton::clicked, this, &BoardsPage::discover);
    connect(saveButton, &QPushButton::clicked, this, &BoardsPage::save);
    connect(remove, &QPushButton::clicked, this, &BoardsPage::removeChecked);
    connect(m_stored, &QCheckBox::toggled, this, &BoardsPage::showStored);
    connect(confirm, &QPushButton::clicked, this, &BoardsPage::addBoard);
    connect(m_boards, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) {
            m_name->setText(item->text(0));
            m_id->setText(item->text(1));
        }
    });
    connect(m_edited, &EditedForum::changed, this, &BoardsPage::refresh);
}

bool BoardsPage::busy() const
{
    return m_work->busy();
}

void BoardsPage::refresh()
{
    const auto& forum = m_edited->forum();
    m_listUrl->setText(q(forum.url + forum.indexPage));
    auto* work = new gui::BackgroundTask(this);
    work->run([this, work, id = forum.id]() -> std::function<void()> {
        QStringList accounts;
        store::Database db;
        for (const auto& name : store::AccountStore(db).userNames(id))
            accounts << q(name);
        return [this, work, accounts] {
            work->deleteLater();
            m_account->clear();
            m_account->addItems(accounts);
        };
    });
}

void BoardsPage::discover()
{
    if (m_work->busy() || m_edited->forum().id == 0)
        return;
    m_status->setText(gui::Ui::tr("正在登录选中用户。。。"));
    m_work->run([this, forum = m_edited->forum(), account = m_account->currentText().toStdString(),
                 url = m_listUrl->text().trimmed().toStdString(), keyword = m_keyword->text().toStdString(),
                 start = m_idStart->text().toStdString(), end = m_idEnd->text().toStdString(),
                 stop = m_stop]() -> std::function<void()> {
        store::Database db;
        const auto found = forum::discoverBoards(db, forum, account, url, keyword, start, end, stop.get());
        return [this, found] {
            m_boards->clear();
            for (const auto& [id, name] : found.boards)
                boardRow(m_boards, q(name), q(id), !id.empty());
            m_status->setText(found.ok ? gui::coreWords(found.status.back())
                                       : gui::Ui::tr("没有取得版块：") + q(found.error));
            emit pageFetched(q(found.page));
            emit listed();
        };
    });
}

void BoardsPage::showStored(bool stored)
{
    m_boards->clear();
    if (!stored)
        return;
    m_work->run([this, id = m_edited->forum().id]() -> std::function<void()> {
        store::Database db;
        const auto boards = store::ForumStore(db).boards(id);
        return [this, boards] {
            for (const auto& board : boards)
                boardRow(m_boards, q(board.name), q(board.id), false);
            emit listed();
        };
    });
}

void BoardsPage::addBoard()
{
    if (m_name->text().trimmed().isEmpty() || m_id->text().trimmed().isEmpty())
        return;
    if (QTreeWidgetItem* item = m_boards->currentItem(); item && item->text(1) == m_id->text().trimmed()) {
        item->setText(0, m_name->text().trimmed());
        item->setCheckState(0, Qt::Checked);
        return;
    }
    boardRow(m_boards, m_name->text().trimmed(), m_id->text().trimmed(), true);
}

void BoardsPage::save()
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (int i = 0; i < m_boards->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_boards->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked && !item->text(1).trimmed().isEmpty())
            rows.emplace_back(item->text(0).trimmed().toStdString(), item->text(1).trimmed().toStdString());
    }
    if (rows.empty()) {
        gui::Dialogs::error(this, gui::Ui::tr("没有选中需要保存的版块。"));
        emit saved(false);
        return;
    }
    m_work->run([this, rows, id = m_edited->forum().id]() -> std::function<void()> {
        store::Database db;
        store::ForumStore forums(db);
        bool ok = true;
        for (const auto& [name, board] : rows)
            ok = forums.saveBoard(id, { board, name }) && ok;
        return [this, ok] {
            if (ok)
                gui::Dialogs::notice(this, gui::Ui::tr("网站版块信息保存成功"));
            else
                gui::Dialogs::error(this, gui::Ui::tr("版块信息保存出错，请重试"));
            emit saved(ok);
        };
    });
}

void BoardsPage::removeChecked()
{
    std::vector<std::string> names;
    for (int i = m_boards->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = m_boards->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked) {
            names.push_back(item->text(0).toStdString());
            delete item;
        }
    }
    if (!m_stored->isChecked() || names.empty())
        return; // only the stored list deletes from the store
    m_work->run([names, id = m_edited->forum().id]() -> std::function<void()> {
        store::Database db;
        store::ForumStore forums(db);
        for (const auto& name : names)
            forums.deleteBoard(id, name);
        return {};
    });
}

} // namespace gw::boardwright

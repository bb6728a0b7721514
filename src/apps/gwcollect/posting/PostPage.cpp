#include "PostPage.h"

#include "FindReplaceBar.h"
#include "PreviewDialog.h"
#include "core/forum/Publisher.h"
#include "core/html/HtmlToUbb.h"
#include "core/store/AccountStore.h"
#include "core/store/ForumStore.h"
#include "core/text/Identity.h"
#include "gui/BackgroundTask.h"
#include "gui/DialogRunner.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolBar>
#include <QVBoxLayout>

namespace gw::gwcollect {

namespace {

using gui::q;

// What preview draws from: clipboard fragments have relative links and images.
constexpr text::ClearTagOptions kPreviewFlags = 79;

} // namespace

PostPage::PostPage(QWidget* parent)
    : QWidget(parent)
    , m_work(new gui::BackgroundTask(this))
{
    auto* grid = new QGridLayout;
    m_forum = new QComboBox;
    grid->addWidget(gui::fieldLabel(gui::Ui::tr("发帖网站："), m_forum), 0, 0);
    grid->addWidget(m_forum, 0, 1);
    m_board = new QComboBox;
    grid->addWidget(gui::fieldLabel(gui::Ui::tr("发帖版块："), m_board), 0, 2);
    grid->addWidget(m_board, 0, 3);
    m_account = new QComboBox;
    grid->addWidget(gui::fieldLabel(gui::Ui::tr("用户名称："), m_account), 1, 0);
    grid->addWidget(m_account, 1, 1);
    grid->addWidget(m_anyAccount = new QCheckBox(gui::Ui::tr("随机用户")), 1, 2);
    m_anyAccount->setChecked(true);
    m_anyAccount->setToolTip(gui::Ui::tr("选中这里程序在提交内容时会随机在已有用户列表中提取一个用户进行发布"));
    auto* flavour = new QHBoxLayout;
    m_flavour = new QComboBox;
    flavour->addWidget(gui::fieldLabel(gui::Ui::tr("UBB格式："), m_flavour));
    flavour->addWidget(m_flavour, 1);
    m_flavour->addItems({ QStringLiteral("Phpwind"), QStringLiteral("Discuz") });
    grid->addLayout(flavour, 1, 3);
    m_title = new QLineEdit;
    grid->addWidget(gui::fieldLabel(gui::Ui::tr("贴子标题："), m_title), 2, 0);
    grid->addWidget(m_title, 2, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* tools = new QToolBar;
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_convert = tools->addAction(QStringLiteral("HTML->UBB"), this, &PostPage::convertClipboard);
    m_convert->setToolTip(gui::Ui::tr("把剪贴板中的HTML代码（没有时是正文本身）转换为UBB代码放入正文，可撤销"));
    QAction* copy = tools->addAction(gui::Ui::tr("全部复制"), this, &PostPage::copyAll);
    copy->setToolTip(gui::Ui::tr("复制当前全部内容到剪贴板"));
    m_preview = tools->addAction(gui::Ui::tr("预览"), this, &PostPage::preview);
    m_preview->setToolTip(gui::Ui::tr("预览效果"));
    m_submit = tools->addAction(gui::Ui::tr("提交"), this, &PostPage::submit);
    m_submit->setToolTip(gui::Ui::tr("提交当前信息至选中的版块"));

    m_body = new QPlainTextEdit;
    m_body->setContextMenuPolicy(Qt::CustomContextMenu);
    m_find = new FindReplaceBar(m_body);
    m_find->hide();
    m_status = new QLabel;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(tools);
    layout->addWidget(m_body, 1);
    layout->addWidget(m_find);
    layout->addWidget(m_status);

    // The editor's own keys; the window's commands use other ones, so nothing is ambiguous.
    const auto editorKey = [this](const QKeySequence& keys, auto slot) {
        auto* action = new QAction(m_body);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, slot);
        m_body->addAction(action);
    };
    editorKey(QKeySequence::Find, [this] { m_find->openFind(); });
    editorKey(QKeySequence(Qt::Key_F3), [this] { m_find->findNext(); });
    editorKey(QKeySequence(Qt::CTRL | Qt::Key_R), [this] { m_find->openFind(); });
    editorKey(QKeySequence(Qt::Key_F4), [this] { m_find->replaceNext(); });
    connect(m_body, &QWidget::customContextMenuRequested, this, &PostPage::editorMenu);
    connect(m_forum, &QComboBox::textActivated, this, &PostPage::fillForum);
}

// True while a refresh or a submission runs. Loading boards and accounts does not count, since
// fillForum uses other tasks.
bool PostPage::busy() const
{
    return m_work->busy();
}

void PostPage::editorMenu(const QPoint& at)
{
    QMenu* menu = m_body->createStandardContextMenu();
    menu->addSeparator();
    QMenu* find = menu->addMenu(gui::Ui::tr("查找与替换"));
    find->addAction(gui::Ui::tr("查找"), QKeySequence::Find, this, [this] { m_find->openFind(); });
    find->addAction(gui::Ui::tr("查找下一个"), QKeySequence(Qt::Key_F3), this, [this] { m_find->findNext(); });
    find->addAction(gui::Ui::tr("查找最后"), this, [this] { m_find->findNext(true); });
    find->addAction(gui::Ui::tr("替换"), QKeySequence(Qt::CTRL | Qt::Key_R), this, [this] { m_find->openFind(); });
    find->addAction(gui::Ui::tr("替换下一个"), QKeySequence(Qt::Key_F4), this, [this] { m_find->replaceNext(); });
    find->addAction(gui::Ui::tr("全部替换"), this, [this] { m_find->replaceAll(); });
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_body->viewport()->mapToGlobal(at));
}

void PostPage::refresh()
{
    m_work->run([this]() -> std::function<void()> {
        store::Database db;
        QStringList forums;
        QString current;
        for (const auto& forum : store::ForumStore(db).list()) {
            forums << q(forum.name);
            if (forum.isCurrent && current.isEmpty())
                current = q(forum.name);
        }
        if (current.isEmpty())
            current = forums.value(0);
        return [this, forums, current] {
            m_forum->clear();
            m_forum->addItems(forums);
            m_forum->setCurrentText(current);
            fillForum(current);
        };
    });
}

void PostPage::fillForum(const QString& forum)
{
    auto* work = new gui::BackgroundTask(this);
    work->run([this, work, forum = forum.toStdString()]() -> std::function<void()> {
        store::Database db;
        store::ForumStore forums(db);
        const int id = forums.idOf(forum).value_or(0);
        QStringList boards;
        for (const auto& board : forums.boardNames(id))
            boards << q(board);
        QStringList accounts;
        for (const auto& name : store::AccountStore(db).userNames(id))
            accounts << q(name);
        return [this, work, boards, accounts] {
            m_board->clear();
            m_board->addItems(boards);
            m_account->clear();
            m_account->addItems(accounts);
            work->deleteLater();
        };
    });
}

void PostPage::convertClipboard()
{
    // HTML copied from a page is converted into the body; without any, the body itself is the
    // HTML to convert. Either way the body is replaced as an edit, so Ctrl+Z brings it back.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    std::string html = data && data->hasHtml() ? data->html().toStdString() : std::string();
    std::string plain = data && data->hasHtml() ? data->text().toStdString() : std::string();
    if (html.empty()) {
        html = m_body->toPlainText().toStdString();
        plain = html;
    }
    if (html.empty()) {
        gui::Dialogs::notice(this, gui::Ui::tr("剪贴板中没有HTML，正文也是空的：没有可以转换的内容。"));
        return;
    }
    const auto converted = html::clipboardToUbb(m_flavour->currentIndex(), html, plain);
    QTextCursor cursor(m_body->document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(q(converted.ubb));
    cursor.endEditBlock();
    if (!converted.title.empty())
        m_title->setText(q(converted.title));
}

void PostPage::copyAll()
{
    m_body->selectAll();
    m_body->copy();
    gui::Dialogs::notice(this, gui::Ui::tr("文章内容已经复制到剪贴板中！"));
}

void PostPage::preview()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    if (!data)
        return;
    const auto clip
        = html::clipboardToUbb(m_flavour->currentIndex(), data->html().toStdString(), data->text().toStdString());
    // The fragment as the source page showed it, with its links and pictures made absolute.
    const std::string shown
        = html::fixLinksAndImages(clip.html.empty() ? clip.ubb : clip.html, clip.sourceUrl, kPreviewFlags);
    PreviewDialog dialog(q(shown), this);
    gui::runDialog(dialog);
}

void PostPage::submit()
{
    const QString title = m_title->text().trimmed();
    const QString body = m_body->toPlainText().trimmed();
    if (title.isEmpty() || body.isEmpty()) {
        gui::Dialogs::error(this, gui::Ui::tr("请正确填写文章标题及内容！"));
        return;
    }
    if (m_work->busy())
        return; // one post at a time
    m_submit->setEnabled(false);
    m_status->setText(gui::Ui::tr("正在提交..."));
    m_work->run([this, title = title.toStdString(), body = m_body->toPlainText().toStdString(),
                 forumName = m_forum->currentText().toStdString(), board = m_board->currentText().toStdString(),
                 account = m_account->currentText().toStdString(),
                 any = m_anyAccount->isChecked()]() -> std::function<void()> {
        forum::Publication result;
        try {
            store::Database db;
            store::ForumStore forums(db);
            const auto forum = forums.findByName(forumName);
            if (!forum) {
                result.message = gui::Ui::tr("没有这个论坛").toStdString();
            } else {
                const std::string boardId = forums.boardId(forum->id, board).value_or("0");
                store::AccountStore accountStore(db);
                model::Accounts accounts;
                if (any)
                    accounts = accountStore.of(forum->id);
                else if (auto chosen = accountStore.find(forum->id, account))
                    accounts.push_back(std::move(*chosen));
                result = forum::postArticle(accounts, *forum, forums.postFields(forum->id), body, title, boardId);
            }
        } catch (const std::exception& error) {
            result.message = error.what();
        }
        return [this, result] {
            m_submit->setEnabled(true);
            m_status->clear();
            // What the posting task reported, not success whatever happened.
            if (result.end == forum::PublishEnd::Posted)
                gui::Dialogs::notice(this, gui::Ui::tr("当前文章内容提交完成！"));
            else
                gui::Dialogs::error(this, gui::Ui::tr("当前文章内容提交失败：") + q(result.message));
            emit posted(result.end == forum::PublishEnd::Posted);
        };
    });
}

} // namespace gw::gwcollect

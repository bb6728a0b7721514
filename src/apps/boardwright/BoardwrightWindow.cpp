#include "BoardwrightWindow.h"

#include "AccountsPage.h"
#include "BoardsPage.h"
#include "EditedForum.h"
#include "FieldsPage.h"
#include "ForumPage.h"
#include "core/store/Database.h"
#include "core/store/ForumSaving.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/FieldLabel.h"
#include "gui/Manual.h"
#include "gui/Text.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gw::boardwright {

namespace {

using gui::q;

QPlainTextEdit* readOnly()
{
    auto* view = new QPlainTextEdit;
    view->setReadOnly(true);
    return view;
}

} // namespace

BoardwrightWindow::BoardwrightWindow(QWidget* parent)
    : QMainWindow(parent)
    , m_edited(new EditedForum(this))
    , m_work(new gui::BackgroundTask(this))
{
    setWindowTitle(gui::Ui::tr(kTitle));
    m_info = new QTabWidget;
    m_info->addTab(m_forumPage = new ForumPage(m_edited), gui::Ui::tr("网站管理"));
    m_info->addTab(m_accounts = new AccountsPage(m_edited), gui::Ui::tr("用户管理"));
    m_info->addTab(markersPage(), gui::Ui::tr("标志设置"));
    m_collect = new QTabWidget;
    m_collect->addTab(m_login = new FieldsPage(m_edited, model::FormLogin), gui::Ui::tr("登录信息设置"));
    m_collect->addTab(m_boards = new BoardsPage(m_edited), gui::Ui::tr("版块信息设置"));
    m_collect->addTab(m_post = new FieldsPage(m_edited, model::FormPost), gui::Ui::tr("发帖信息设置"));
    m_collect->addTab(m_reply = new FieldsPage(m_edited, model::FormReply), gui::Ui::tr("回帖信息设置"));
    m_sections = new QTabWidget;
    m_sections->addTab(m_info, gui::Ui::tr("网站信息"));
    m_sections->addTab(m_collect, gui::Ui::tr("元素收集"));
    m_sections->addTab(previewSection(), gui::Ui::tr("信息预览"));
    gui::bindManualKey(this, QStringLiteral("boardwright"), [this] {
        if (m_sections->currentWidget() == m_collect)
            return QStringLiteral("fields");
        const QString info[] = { QStringLiteral("sites"), QStringLiteral("accounts"), QStringLiteral("markers") };
        return info[std::clamp(m_info->currentIndex(), 0, 2)];
    });

    auto* bottom = new QHBoxLayout;
    auto* back = new QPushButton(gui::Ui::tr("上一步"));
    auto* forward = new QPushButton(gui::Ui::tr("下一步"));
    auto* quit = new QPushButton(gui::Ui::tr("退出"));
    bottom->addStretch();
    bottom->addWidget(back);
    bottom->addWidget(forward);
    bottom->addWidget(quit);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_sections, 1);
    layout->addLayout(bottom);
    setCentralWidget(central);
    resize(980, 640);

    connect(back, &QPushButton::clicked, this, &BoardwrightWindow::previous);
    connect(forward, &QPushButton::clicked, this, &BoardwrightWindow::next);
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    for (FieldsPage* page : { m_login, m_post, m_reply })
        connect(page, &FieldsPage::pageFetched, this, &BoardwrightWindow::showFetched);
    connect(m_boards, &BoardsPage::pageFetched, this, [this](const QString& page) { showFetched(page, {}, {}); });
    // Accounts and boards saved on one page are offered on the others.
    connect(m_boards, &BoardsPage::saved, this, [this] {
        m_post->refreshChoices();
        m_reply->refreshChoices();
    });
    connect(m_accounts, &AccountsPage::changed, this, [this] {
        m_boards->refresh();
        for (FieldsPage* page : { m_login, m_post, m_reply })
            page->refreshChoices();
    });
    connect(m_edited, &EditedForum::changed, this, [this] {
        m_loginMarkers->setPlainText(q(m_edited->forum().loginMarkers));
        m_postMarkers->setPlainText(q(m_edited->forum().postMarkers));
        // A REST target takes no forms and shows no markers: its boards are its categories.
        const bool api = m_edited->forum().postsThroughApi();
        for (int tab : { m_collect->indexOf(m_login), m_collect->indexOf(m_post), m_collect->indexOf(m_reply) })
            m_collect->setTabEnabled(tab, !api);
        m_info->setTabEnabled(2, !api);
        if (api && !m_collect->isTabEnabled(m_collect->currentIndex()))
            m_collect->setCurrentWidget(m_boards);
    });
}

QWidget* BoardwrightWindow::markersPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_loginMarkers = new QPlainTextEdit;
    m_postMarkers = new QPlainTextEdit;
    layout->addWidget(gui::fieldLabel(gui::Ui::tr("登录成功标志（每行一个）"), m_loginMarkers));
    layout->addWidget(m_loginMarkers, 1);
    layout->addWidget(gui::fieldLabel(gui::Ui::tr("发布成功标志（每行一个）"), m_postMarkers));
    layout->addWidget(m_postMarkers, 1);
    auto* save = new QPushButton(gui::Ui::tr("保存标志"));
    layout->addWidget(save, 0, Qt::AlignRight);
    connect(save, &QPushButton::clicked, this, &BoardwrightWindow::saveMarkers);
    return page;
}

QWidget* BoardwrightWindow::previewSection()
{
    auto* tabs = new QTabWidget;
    tabs->addTab(m_previewPage = readOnly(), gui::Ui::tr("页面"));
    tabs->addTab(m_previewHeaders = readOnly(), gui::Ui::tr("登录状态"));
    tabs->addTab(m_previewCookies = readOnly(), QStringLiteral("Cookies"));
    return tabs;
}

void BoardwrightWindow::showFetched(const QString& page, const QString& headers, const QString& cookies)
{
    m_previewPage->setPlainText(page);
    m_previewHeaders->setPlainText(headers);
    m_previewCookies->setPlainText(cookies);
}

bool BoardwrightWindow::busy() const
{
    return m_work->busy() || m_forumPage->busy() || m_accounts->busy() || m_login->busy() || m_boards->busy()
        || m_post->busy() || m_reply->busy();
}

void BoardwrightWindow::saveMarkers()
{
    if (!m_edited->stored())
        return;
    model::Forum forum = m_edited->forum();
    const auto lines = [](const QPlainTextEdit* edit) {
        return edit->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toStdString();
    };
    forum.loginMarkers = lines(m_loginMarkers);
    forum.postMarkers = lines(m_postMarkers);
    m_work->run([this, forum]() -> std::function<void()> {
        store::Database db;
        const auto result = store::saveForumRecord(db, forum, false);
        return [this, result, forum] {
            if (result.ok) {
                m_edited->set(forum);
                gui::Dialogs::notice(this, q(result.message));
            } else {
                gui::Dialogs::error(this, q(result.message));
            }
            emit markersSaved(result.ok);
        };
    });
}

void BoardwrightWindow::next()
{
    QTabWidget* inner = m_sections->currentIndex() == 0 ? m_info
        : m_sections->currentIndex() == 1               ? m_collect
                                                        : nullptr;
    if (inner && inner->currentIndex() + 1 < inner->count()) {
        inner->setCurrentIndex(inner->currentIndex() + 1);
        return;
    }
    // From the markers on, the login page's fields are read from the forum itself.
    if (m_sections->currentIndex() == 0 && m_edited->stored()) {
        m_sections->setCurrentIndex(1);
        m_collect->setCurrentIndex(0);
        m_login->discover();
        return;
    }
    if (m_sections->currentIndex() + 1 < m_sections->count())
        m_sections->setCurrentIndex(m_sections->currentIndex() + 1);
}

void BoardwrightWindow::previous()
{
    QTabWidget* inner = m_sections->currentIndex() == 0 ? m_info
        : m_sections->currentIndex() == 1               ? m_collect
                                                        : nullptr;
    if (inner && inner->currentIndex() > 0) {
        inner->setCurrentIndex(inner->currentIndex() - 1);
        return;
    }
    if (m_sections->currentIndex() > 0) {
        m_sections->setCurrentIndex(m_sections->currentIndex() - 1);
        if (QTabWidget* back = m_sections->currentIndex() == 0 ? m_info
                : m_sections->currentIndex() == 1              ? m_collect
                                                               : nullptr)
            back->setCurrentIndex(back->count() - 1);
    }
}

} // namespace gw::boardwright

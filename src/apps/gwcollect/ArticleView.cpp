#include "ArticleView.h"

#include "core/html/ArticlePage.h"
#include "core/store/History.h"
#include "gui/BackgroundTask.h"
#include "gui/Text.h"
#include "gui/WebTextView.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace gw::gwcollect {

ArticleView::ArticleView(QWidget* parent)
    : QWidget(parent)
    , m_work(new gui::BackgroundTask(this))
{
    m_browser = new gui::WebTextView;
    m_progress = new QProgressBar;
    m_progress->hide();
    m_back = new QPushButton(gui::Ui::tr("返回列表"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_progress, 1);
    buttons->addStretch();
    buttons->addWidget(m_back);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    connect(m_browser, &gui::WebTextView::loadProgress, this, [this](int done, int total) {
        m_progress->setRange(0, std::max(total, 1));
        m_progress->setValue(done);
        m_progress->setVisible(done < total);
    });
    connect(m_browser, &gui::WebTextView::loadFinished, m_progress, &QWidget::hide);
}

void ArticleView::showArticle(int articleId)
{
    m_work->run([this, articleId]() -> std::function<void()> {
        store::Database db;
        const auto found = store::History(db).find(articleId);
        if (!found)
            return {};
        const store::StoredArticle& article = *found;
        const QString page
            = QString::fromStdString(html::buildArticlePage(article.title, article.content, article.url, article.date));
        const QUrl base(QString::fromStdString(article.url));
        return [this, page, base] {
            m_browser->showPage(page, base);
            emit articleShown();
        };
    });
}

bool ArticleView::busy() const
{
    // Covers both stages, the read from the store and the loading that follows in the browser.
    return m_work->busy() || m_browser->loading();
}

} // namespace gw::gwcollect

/*
 * Shows a page at once and fetches its pictures afterwards, then lays the page out again with
 * them. loadResource is the gate that picture requests pass: it answers from the fetched pictures
 * or puts the address in the queue, from which fetchNext hands one at a time to the background
 * task. The page state belongs to the user-interface side; the client of the running transfer is
 * shared with the worker and is touched under the mutex.
 */
#include "WebTextView.h"

#include "BackgroundTask.h"
#include "core/net/HttpClient.h"

#include <QDesktopServices>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

namespace gw::gui {

WebTextView::WebTextView(QWidget* parent)
    : QTextBrowser(parent)
    , m_work(new BackgroundTask(this))
{
    // No navigation inside the view: a web link goes to the system's browser, nothing else opens.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // Relative links become absolute first, so the scheme test sees the real target; mailto:
        // or file: links do nothing.
        const QUrl url = document()->baseUrl().resolved(link);
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
            QDesktopServices::openUrl(url);
    });
}

WebTextView::~WebTextView()
{
    m_queue.clear();
    const std::lock_guard lock(m_mutex);
    // Aborting cuts a running transfer short. The lock is needed because the worker sets and
    // clears the client.
    if (m_client)
        m_client->abort();
}

void WebTextView::showPage(const QString& html, const QUrl& base)
{
    m_queue.clear();
    m_requested.clear();
    m_pictures.clear();
    m_done = 0;
    m_html = html;
    // The base has to be in place before the HTML, as loadResource resolves picture names against
    // it.
    document()->setBaseUrl(base);
    setHtml(html);
    // Pictures are asked for now, not when the page is first laid out (a hidden view never is).
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat())
                loadResource(QTextDocument::ImageResource, QUrl(format.toImageFormat().name()));
        }
    }
    // With no web picture on the page there is nothing to wait for, so the signal comes before
    // showPage returns.
    if (m_requested.empty())
        emit loadFinished();
}

bool WebTextView::loading() const
{
    return !m_queue.empty() || m_work->busy();
}

QVariant WebTextView::loadResource(int type, const QUrl& name)
{
    const QUrl url = document()->baseUrl().resolved(name);
    const QString scheme = url.scheme().toLower();
    if (type != QTextDocument::ImageResource || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return {}; // no style sheets, no local files, no other schemes
    const QString key = url.toString();
    if (const auto found = m_pictures.constFind(key); found != m_pictures.constEnd())
        return *found;
    // A picture used twice is queued once. One that failed keeps its key here, so laying the page
    // out again does not ask for it anew.
    if (!m_requested.insert(key).second)
        return {};
    m_queue.push_back(url);
    emit loadProgress(m_done, static_cast<int>(m_requested.size()));
    // Fetching starts from the event loop, outside the layout that may be asking. Surplus calls
    // end at the first test of fetchNext.
    QTimer::singleShot(0, this, &WebTextView::fetchNext);
    return {};
}

void WebTextView::fetchNext()
{
    if (m_queue.empty() || m_work->busy())
        return;
    const QUrl url = m_queue.front();
    m_queue.pop_front();
    const QString html = m_html;
    m_work->run([this, url, html]() -> std::function<void()> {
        auto client = std::make_shared<net::HttpClient>();
        client->maxBodyBytes = kMaxPictureBytes;
        {
            const std::lock_guard lock(m_mutex);
            m_client = client;
        }
        QImage picture;
        if (client->perform("GET", url.toString().toStdString()) && client->resultCode == 200)
            picture.loadFromData(reinterpret_cast<const uchar*>(client->responseBody.data()),
                                 static_cast<int>(client->responseBody.size()));
        {
            const std::lock_guard lock(m_mutex);
            m_client.reset();
        }
        return [this, url, html, picture] {
            if (html != m_html)
                return; // another page meanwhile
            // Failed pictures count as done too, otherwise the count could not reach the total.
            ++m_done;
            if (!picture.isNull())
                m_pictures.insert(url.toString(), picture);
            emit loadProgress(m_done, static_cast<int>(m_requested.size()));
            if (m_queue.empty()) {
                // Laid out again with every picture in the document's cache.
                const int position = verticalScrollBar()->value();
                setHtml(m_html);
                verticalScrollBar()->setValue(position);
                emit loadFinished();
            } else {
                fetchNext();
            }
        };
    });
}

} // namespace gw::gui

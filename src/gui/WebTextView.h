#pragma once

#include <QHash>
#include <QImage>
#include <QTextBrowser>

#include <deque>
#include <memory>
#include <mutex>
#include <set>

namespace gw::net {
class HttpClient;
}

namespace gw::gui {

class BackgroundTask;

// Shows an HTML page from the web (a collected article, a preview) the way the suite can trust
// it: pictures come over http(s) through the core's HTTP client, one after another off the
// user-interface thread, and the page is laid out again as they arrive; nothing else is
// fetched, nothing local is read, no script exists. Links open in the system's browser.
class WebTextView : public QTextBrowser
{
    Q_OBJECT

public:
    static constexpr int kMaxPictureBytes = 10 * 1024 * 1024;

    explicit WebTextView(QWidget* parent = nullptr);
    ~WebTextView() override;

    // The page and the address its relative links and pictures are resolved against.
    void showPage(const QString& html, const QUrl& base = {});
    bool loading() const;

signals:
    // Pictures fetched so far and found on the page; done when both are equal.
    void loadProgress(int done, int total);
    void loadFinished();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void fetchNext();

    QString m_html;
    std::set<QString> m_requested;
    QHash<QString, QImage> m_pictures;
    std::deque<QUrl> m_queue;
    int m_done = 0;
    BackgroundTask* m_work = nullptr;
    std::mutex m_mutex;
    std::shared_ptr<net::HttpClient> m_client; // the transfer under way, for aborting it
};

} // namespace gw::gui

/*
 * Reads an HTML page from the home folder on a background task and shows it later in a small
 * fixed-size window. start() does the file work in the function it hands to the task, and the
 * function this returns fills the browser, announces the page and arms the single-shot timer. An
 * empty function means there is nothing to show, so the timer is not started and the window stays
 * hidden.
 */
#include "ResourceWindow.h"

#include "core/store/Home.h"
#include "core/store/Settings.h"
#include "gui/BackgroundTask.h"
#include "gui/Text.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace gw::gwmon {

namespace {

constexpr qint64 kMaxPageBytes = 1024 * 1024;

} // namespace

ResourceWindow::ResourceWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_work(new gui::BackgroundTask(this))
{
    setWindowTitle(gui::Ui::tr("GW资源展示"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(473, 313);
    m_browser = new QTextBrowser;
    m_browser->setOpenExternalLinks(true);
    m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_browser->setContextMenuPolicy(Qt::NoContextMenu);
    m_browser->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Centres the window in the area left free by panels. With 1920 x 1040 free at the origin,
        // the centres are (959, 519) and (236, 156), so it moves to (723, 363).
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        show();
    });
}

void ResourceWindow::start(int delayMs)
{
    m_work->run([this, delayMs]() -> std::function<void()> {
        store::Settings settings;
        store::loadOptions(settings, store::Home::settingsPath());
        const QString name = QString::fromStdString(settings.resourcePage);
        // A page of the home only: the setting names a file there, never a path out of it.
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
            return {};
        const QString path = QString::fromStdString((store::Home::path() / name.toStdString()).string());
        QFile file(path);
        // A page of exactly 1048576 bytes still passes; a larger one is dropped whole, not cut.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPageBytes)
            return {};
        const QString html = QString::fromUtf8(file.readAll());
        return [this, html, path, delayMs] {
            // Set before the HTML is parsed, so relative addresses have the file's location to
            // resolve against.
            m_browser->document()->setBaseUrl(QUrl::fromLocalFile(path));
            m_browser->setHtml(html);
            m_read = true;
            emit pageLoaded();
            m_timer.start(delayMs);
        };
    });
}

} // namespace gw::gwmon

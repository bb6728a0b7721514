/*
 * Declares the download tab as a passive view that the main window drives. MonitorWindow pushes
 * the current file, the byte counts and the paused state into it as monitor events arrive, and
 * connects the toggle and the shared buttons itself through the accessors. The list of failures is
 * refreshed on request, at start and after a failed download.
 */
#pragma once

#include "PageButtons.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;
class QProgressBar;
class QTreeWidget;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::gwmon {

// "附件下载": the file being downloaded and its progress, the attachments whose download
// failed (with their errors, tries and a retry), and the page's buttons.
class DownloadPage final : public QWidget
{
    Q_OBJECT

public:
    // QT_TRANSLATE_NOOP only marks the text for the translation tools; the constants hold the
    // untranslated source, so they must go through a translation call before they are shown.
    static constexpr const char* kStop = QT_TRANSLATE_NOOP("Gleanwell", "停止下载");
    static constexpr const char* kStart = QT_TRANSLATE_NOOP("Gleanwell", "开始下载");

    explicit DownloadPage(QWidget* parent = nullptr);

    void showFile(const QString& url, const QString& localFile, const QString& publishUrl);
    // Total comes first, as in the monitor's onProgress event. Both are 64-bit integers, so
    // swapped arguments would still compile.
    void showProgress(std::int64_t total, std::int64_t received);
    // The toggle's caption must be up to date on return: MonitorWindow::stateChanged() copies it
    // into the tray menu right afterwards.
    void showPaused(bool paused);
    // Reads the failed attachments again, off the user-interface thread.
    void refreshFailures();

    QPushButton* toggle() const { return m_toggle; }
    const PageButtons& buttons() const { return m_buttons; }
    QLineEdit* urlEdit() const { return m_url; }
    QLineEdit* localEdit() const { return m_local; }
    QLineEdit* publishEdit() const { return m_publish; }
    QLabel* sizeLabel() const { return m_size; }
    QLabel* receivedLabel() const { return m_received; }
    QProgressBar* progress() const { return m_progress; }
    QTreeWidget* failures() const { return m_failures; }
    QPushButton* retryButton() const { return m_retry; }
    QPushButton* retryAllButton() const { return m_retryAll; }
    gui::BackgroundTask* work() const { return m_work; }

private:
    void retry(int attachmentId);

    QLineEdit* m_url = nullptr;
    QLineEdit* m_local = nullptr;
    QLineEdit* m_publish = nullptr;
    QLabel* m_size = nullptr;
    QLabel* m_received = nullptr;
    QProgressBar* m_progress = nullptr;
    QTreeWidget* m_failures = nullptr;
    QPushButton* m_retry = nullptr;
    QPushButton* m_retryAll = nullptr;
    QPushButton* m_toggle = nullptr;
    PageButtons m_buttons;
    gui::BackgroundTask* m_work = nullptr;
    bool m_refreshAgain = false;
};

} // namespace gw::gwmon

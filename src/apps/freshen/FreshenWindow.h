#pragma once

#include "core/update/Updater.h"

#include <QMainWindow>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace gw::gui {
class BackgroundTask;
}

namespace gw::freshen {

// "GW 升级程序": reads the update manifest, fetches a newer version's files with two progress
// bars and hands them to the install script, which puts them in place once the suite's programs
// have exited. The update itself is the core's (update::Updater).
class FreshenWindow final : public QMainWindow
{
    Q_OBJECT

public:
    // programFolder: where the suite is installed (by default the folder of this program).
    explicit FreshenWindow(QString programFolder = {}, QWidget* parent = nullptr);
    ~FreshenWindow() override;

    QPlainTextEdit* log() const { return m_log; }
    QPushButton* upgradeButton() const { return m_upgrade; }
    QPushButton* closeButton() const { return m_close; }
    QProgressBar* currentBar() const { return m_current; }
    QProgressBar* overallBar() const { return m_overall; }
    QLabel* progressText() const { return m_progressText; }
    gui::BackgroundTask* work() const { return m_work; }
    // The install script started last (tests run it themselves instead).
    static inline bool startScripts = true;
    QString lastScript() const { return m_script; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void upgrade();
    void finished(const update::Updater::Check& check, bool downloaded, const std::string& message,
                  const std::filesystem::path& script);

    QPlainTextEdit* m_log = nullptr;
    QLabel* m_progressText = nullptr;
    QProgressBar* m_current = nullptr;
    QProgressBar* m_overall = nullptr;
    QPushButton* m_upgrade = nullptr;
    QPushButton* m_close = nullptr;
    QStatusBar* m_status = nullptr;
    gui::BackgroundTask* m_work = nullptr;
    std::unique_ptr<update::Updater> m_updater;
    QString m_script;
    QString m_programFolder;
};

} // namespace gw::freshen

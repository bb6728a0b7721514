#include "FreshenWindow.h"

#include "core/store/Home.h"
#include "core/store/Settings.h"
#include "core/text/Version.h"
#include "gui/BackgroundTask.h"
#include "gui/Dialogs.h"
#include "gui/Manual.h"
#include "gui/ProgramLauncher.h"
#include "gui/Text.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace gw::freshen {

FreshenWindow::FreshenWindow(QString programFolder, QWidget* parent)
    : QMainWindow(parent)
    , m_work(new gui::BackgroundTask(this))
    , m_programFolder(programFolder.isEmpty() ? gui::ProgramLauncher::folder() : std::move(programFolder))
{
    // A main window, so that assistive tools see a window (a bare widget reads as a "filler").
    auto* central = new QWidget(this);
    setCentralWidget(central);
    gui::bindManualKey(this, QStringLiteral("freshen"), [] { return QStringLiteral("main"); });
    m_log = new QPlainTextEdit(this);
    m_log->setReadOnly(true);
    m_log->setAccessibleName(gui::Ui::tr("升级信息"));
    m_log->setPlainText(gui::Ui::tr("点击开始升级按钮升级至本程序最新版本。\n\n"
                                    "本程序只用于正式版本的升级功能，如果使用的是测试版本，请不要使用\n本程序升级！\n"
                                    "当前版本：")
                        + QString::fromLatin1(gw::kVersion));
    m_progressText = new QLabel(this);
    m_progressText->setAlignment(Qt::AlignCenter);
    m_current = new QProgressBar(this);
    m_overall = new QProgressBar(this);
    for (QProgressBar* bar : { m_current, m_overall })
        bar->setValue(0);
    m_upgrade = new QPushButton(gui::Ui::tr("升级"), this);
    m_close = new QPushButton(gui::Ui::tr("关闭"), this);
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    connect(m_upgrade, &QPushButton::clicked, this, &FreshenWindow::upgrade);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    auto* bars = new QGridLayout;
    bars->addWidget(new QLabel(gui::Ui::tr("当前进度："), this), 0, 0);
    bars->addWidget(m_current, 0, 1);
    bars->addWidget(new QLabel(gui::Ui::tr("总体进度："), this), 1, 0);
    bars->addWidget(m_overall, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_upgrade);
    buttons->addWidget(m_close);
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(m_log, 1);
    layout->addWidget(m_progressText);
    layout->addLayout(bars);
    layout->addLayout(buttons);
    setStatusBar(m_status);
    setMinimumSize(440, 340);
}

FreshenWindow::~FreshenWindow()
{
    // Null until the first upgrade(). A window can be destroyed without a close event, so the
    // abort is requested here too.
    if (m_updater)
        m_updater->abort();
}

void FreshenWindow::closeEvent(QCloseEvent* event)
{
    // A transfer under way ends at once; the window's work thread is joined as it goes.
    if (m_updater)
        m_updater->abort();
    QMainWindow::closeEvent(event);
}

void FreshenWindow::upgrade()
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    m_updater = std::make_unique<update::Updater>(
        update::Updater::Settings { options.updateUrl, options.updatePublicKey, options.updateCaFile,
                                    m_programFolder.toStdString(), gw::kVersion });
    // Progress arrives on the work thread: the window hears of it on its own.
    m_updater->onProgress = [this](std::int64_t received, std::int64_t total) {
        QMetaObject::invokeMethod(this, [this, received, total] {
            m_current->setMaximum(total > 0 ? static_cast<int>(total) : 0);
            m_current->setValue(static_cast<int>(received));
            m_progressText->setText(gui::Ui::tr("已下载：") + QString::number(received) + gui::Ui::tr("；总共：")
                                    + QString::number(total));
        });
    };
    m_updater->onFile = [this](std::size_t index, std::size_t count, const std::string& name) {
        QMetaObject::invokeMethod(this, [this, index, count, name] {
            m_log->appendPlainText(gui::Ui::tr("当前文件：") + QString::fromStdString(name));
            m_overall->setMaximum(static_cast<int>(count));
            m_overall->setValue(static_cast<int>(index));
        });
    };
    m_upgrade->setEnabled(false);
    m_status->showMessage(gui::Ui::tr("正在读取升级信息……"));
    update::Updater* updater = m_updater.get();
    m_work->run([this, updater]() -> std::function<void()> {
        const auto check = updater->check();
        std::string message;
        bool downloaded = false;
        std::filesystem::path script;
        if (check.offer == update::Updater::Offer::Newer && !check.manifest.files.empty()) {
            downloaded = updater->download(check.manifest, message);
            if (downloaded)
                script = updater->writeScript(check.manifest);
        }
        return [this, check, downloaded, message, script] { finished(check, downloaded, message, script); };
    });
}

void FreshenWindow::finished(const update::Updater::Check& check, bool downloaded, const std::string& message,
                             const std::filesystem::path& script)
{
    m_upgrade->setEnabled(true);
    m_status->clearMessage();
    const QString offered = QString::fromStdString(check.manifest.version);
    switch (check.offer) {
    case update::Updater::Offer::Failed:
        gui::Dialogs::error(this, gui::Ui::tr("无法读取升级信息：") + QString::fromStdString(check.message));
        return;
    case update::Updater::Offer::Same:
        gui::Dialogs::notice(this, gui::Ui::tr("ＧＷ当前已是最新版本"));
        return;
    case update::Updater::Offer::Older:
        gui::Dialogs::notice(this,
                             gui::Ui::tr("服务器上的版本 ") + offered + gui::Ui::tr(" 比当前版本 ")
                                 + QString::fromLatin1(gw::kVersion) + gui::Ui::tr(" 旧，没有升级。"));
        return;
    case update::Updater::Offer::Newer:
        break;
    }
    if (check.manifest.files.empty())
        return;
    if (!downloaded) {
        gui::Dialogs::error(this, gui::Ui::tr("升级失败：") + QString::fromStdString(message));
        return;
    }
    m_overall->setValue(m_overall->maximum());
    m_script = QString::fromStdString(script.string());
    gui::Dialogs::notice(this, gui::Ui::tr("ＧＷ版本升级完成"));
    if (startScripts)
        QProcess::startDetached(QStringLiteral("/bin/sh"), { m_script });
    close();
}

} // namespace gw::freshen

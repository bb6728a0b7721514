#include "ProgramMain.h"

#include "Dialogs.h"
#include "QtDispatcher.h"
#include "SingleInstance.h"
#include "Skins.h"
#include "core/store/Home.h"
#include "core/store/Instances.h"
#include "core/text/Version.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

namespace gw::gui {

QString aboutText(const ProgramInfo& info)
{
    return info.title + QStringLiteral("\nGleanwell ") + QString::fromLatin1(gw::kVersion) + QLatin1Char('\n')
        + info.summary;
}

int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<QWidget*(QtDispatcher& dispatcher)>& makeWindow)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: %s [--help] [--version]\n  %s\n  Data: $GW_HOME, else $XDG_DATA_HOME/gleanwell.\n",
                        info.program.toUtf8().constData(), info.summary.toUtf8().constData());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("%s (Gleanwell) %s\n", info.program.toUtf8().constData(), gw::kVersion);
            return 0;
        }
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(info.program);
    QApplication::setApplicationVersion(QString::fromLatin1(gw::kVersion));
    QApplication::setDesktopFileName(QStringLiteral("org.gleanwell.") + info.program);
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.gleanwell.") + info.program));
    try {
        store::Home::ensure();
    } catch (const std::exception& e) {
        Dialogs::error(nullptr, QString::fromUtf8(e.what()));
        return 1;
    }
    SingleInstance instance(info.program);
    switch (instance.claim(QApplication::arguments())) {
    case SingleInstance::Claim::Claimed:
        break;
    case SingleInstance::Claim::HandedOver:
        std::fprintf(stderr, "%s is running already; it has been brought to the front.\n",
                     info.program.toUtf8().constData());
        return 0;
    case SingleInstance::Claim::HeldHeadless:
        std::fprintf(stderr, "%s: %s\n", info.program.toUtf8().constData(), info.heldHeadless.toUtf8().constData());
        Dialogs::error(nullptr, info.heldHeadless);
        return 1;
    case SingleInstance::Claim::Failed:
        Dialogs::error(
            nullptr,
            QStringLiteral("%1 无法建立它的实例通道（%2）。")
                .arg(info.program,
                     QString::fromStdString(store::instanceSocketPath(info.program.toStdString()).string())));
        return 1;
    }
    loadQtTranslations();
    Skins::apply(application);
    QtDispatcher dispatcher;
    const std::unique_ptr<QWidget> window(makeWindow(dispatcher));
    window->setWindowTitle(info.title);
    QObject::connect(&instance, &SingleInstance::activated, window.get(), [&window](const QStringList&) {
        window->show();
        window->raise();
        window->activateWindow();
    });
    if (!info.showsItself)
        window->show();
    return QApplication::exec();
}

bool loadQtTranslations()
{
    static QTranslator translator;
    if (!translator.isEmpty())
        return true;
    if (!translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(&translator);
}

} // namespace gw::gui

#include "ProgramMain.h"

#include "Dialogs.h"
#include "QtDispatcher.h"
#include "SingleInstance.h"
#include "Skins.h"
#include "Text.h"
#include "Translations.h"
#include "core/store/Home.h"
#include "core/store/Instances.h"
#include "core/text/Version.h"

#include <QApplication>
#include <QIcon>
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
    loadTranslations(chosenLanguage());
    // The program's texts were made before its translation was loaded.
    ProgramInfo shown = info;
    for (QString* text : { &shown.title, &shown.summary, &shown.heldHeadless })
        *text = Ui::tr(text->toUtf8().constData());
    SingleInstance instance(info.program);
    switch (instance.claim(QApplication::arguments())) {
    case SingleInstance::Claim::Claimed:
        break;
    case SingleInstance::Claim::HandedOver:
        std::fprintf(stderr, "%s is running already; it has been brought to the front.\n",
                     info.program.toUtf8().constData());
        return 0;
    case SingleInstance::Claim::HeldHeadless:
        std::fprintf(stderr, "%s: %s\n", info.program.toUtf8().constData(), shown.heldHeadless.toUtf8().constData());
        Dialogs::error(nullptr, shown.heldHeadless);
        return 1;
    case SingleInstance::Claim::Failed:
        Dialogs::error(
            nullptr,
            Ui::tr("%1 无法建立它的实例通道（%2）。")
                .arg(info.program,
                     QString::fromStdString(store::instanceSocketPath(info.program.toStdString()).string())));
        return 1;
    }
    Skins::apply(application);
    QtDispatcher dispatcher;
    const std::unique_ptr<QWidget> window(makeWindow(dispatcher));
    window->setWindowTitle(shown.title);
    QObject::connect(&instance, &SingleInstance::activated, window.get(), [&window](const QStringList&) {
        window->show();
        window->raise();
        window->activateWindow();
    });
    if (!info.showsItself)
        window->show();
    return QApplication::exec();
}

} // namespace gw::gui

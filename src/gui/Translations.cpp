#include "Translations.h"

#include "core/store/Home.h"
#include "core/store/Settings.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <atomic>
#include <filesystem>

namespace gw::gui {

namespace {

std::atomic<text::Language> g_language { text::Language::Chinese };

// Installed: <share>/gleanwell/translations; in the build tree: where the build made them.
QString ourTranslations()
{
    const auto installed = store::Home::sharedDefaultsPath() / "translations";
    std::error_code ec;
    if (std::filesystem::exists(installed / "gleanwell_en.qm", ec))
        return QString::fromStdString(installed.string());
    return QStringLiteral(GW_BUILD_TRANSLATIONS_DIR);
}

} // namespace

text::Language chosenLanguage()
{
    store::Settings options;
    try {
        store::loadOptions(options, store::Home::settingsPath());
    } catch (const std::exception&) {
        // An unreadable settings file leaves the choice to the desktop.
    }
    return text::chosenLanguage(options.language, text::processEnvironment);
}

bool loadTranslations(text::Language language)
{
    static QTranslator ours;
    static QTranslator qts;
    QCoreApplication::removeTranslator(&ours);
    QCoreApplication::removeTranslator(&qts);
    g_language = language;
    if (language == text::Language::Chinese) {
        // Ours are written in Chinese; Qt's are English and come from the system
        // (qt6-translations-l10n).
        return qts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))
            && QCoreApplication::installTranslator(&qts);
    }
    return ours.load(QStringLiteral("gleanwell_en"), ourTranslations()) && QCoreApplication::installTranslator(&ours);
}

text::Language language()
{
    return g_language;
}

} // namespace gw::gui

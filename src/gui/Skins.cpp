/*
 * Turns the stored skin setting into the application's style sheet and link colours, and lists and
 * names the choices for a menu. styleSheet, current and choose each read the settings file afresh,
 * so the file is the one place that holds the choice. choose saves first and then calls apply,
 * which reads the new value back through styleSheet; saving must therefore come before applying.
 */
#include "Skins.h"

#include "Text.h"
#include "core/store/Home.h"
#include "core/store/Settings.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QPalette>

namespace gw::gui {

QString Skins::styleSheet()
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    const auto folder = store::Home::path() / "skins";
    if (options.skin == kNone)
        return {}; // skinning off: the desktop's own look
    // The chosen skin is tried first and the default after it, so a missing or unreadable file
    // falls through to light.qss.
    for (const std::string& name : { options.skin, std::string(kDefault) }) {
        // A name with a slash is passed over, which keeps the lookup to files directly in the
        // folder.
        if (!name.ends_with(".qss") || name.find('/') != std::string::npos)
            continue;
        QFile file(QString::fromStdString((folder / name).string()));
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return {};
}

void Skins::apply(QApplication& application)
{
    const QString sheet = styleSheet();
    application.setStyleSheet(sheet);
    // A style sheet cannot colour the links of rich text; a skin names their colour in a comment
    // ("/* 链接：#8ab4f8 */"), and the palette takes it.
    static const QPalette original = application.palette();
    // Starting from the palette kept at the first call, not the current one, drops a link colour
    // that the previous skin had set.
    QPalette palette = original;
    const QString mark = QStringLiteral("/* 链接：");
    if (const auto at = sheet.indexOf(mark); at >= 0) {
        const QColor link(
            sheet.mid(at + mark.size(), sheet.indexOf(QStringLiteral("*/"), at) - at - mark.size()).trimmed());
        // A text that is no colour leaves the original link colours in place.
        if (link.isValid()) {
            palette.setColor(QPalette::Link, link);
            palette.setColor(QPalette::LinkVisited, link.lighter(115));
        }
    }
    application.setPalette(palette);
}

QStringList Skins::choices()
{
    QStringList names { QString::fromUtf8(kNone) };
    const QDir folder(QString::fromStdString((store::Home::path() / "skins").string()));
    names += folder.entryList({ QStringLiteral("*.qss") }, QDir::Files, QDir::Name);
    return names;
}

QString Skins::title(const QString& choice)
{
    if (choice == QString::fromUtf8(kNone))
        return Ui::tr(kNone);
    QFile file(QString::fromStdString((store::Home::path() / "skins").string()) + QLatin1Char('/') + choice);
    if (file.open(QIODevice::ReadOnly)) {
        const QString first = QString::fromUtf8(file.readLine(200)).trimmed();
        const QString mark = QStringLiteral("皮肤：");
        if (const auto at = first.indexOf(mark); first.startsWith(QStringLiteral("/*")) && at >= 0) {
            const QString name = first.mid(at + mark.size()).remove(QStringLiteral("*/")).trimmed();
            // The names of the skins we ship, in the windows' language.
            static constexpr const char* kShipped[] [[maybe_unused]]
            = { QT_TRANSLATE_NOOP("Gleanwell", "深色"), QT_TRANSLATE_NOOP("Gleanwell", "浅色") };
            // The name is its own translation key; one without a translation comes back as
            // written.
            if (!name.isEmpty())
                return Ui::tr(name.toUtf8().constData());
        }
    }
    return choice.endsWith(QStringLiteral(".qss")) ? choice.chopped(4) : choice;
}

QString Skins::current()
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    return QString::fromStdString(options.skin);
}

void Skins::choose(QApplication& application, const QString& name)
{
    store::Settings options;
    store::loadOptions(options, store::Home::settingsPath());
    // The options were loaded first so that saving carries the other values along with the new
    // skin.
    options.skin = name.toStdString();
    store::saveOptions(options, store::Home::settingsPath());
    apply(application);
}

} // namespace gw::gui

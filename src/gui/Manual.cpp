#include "Manual.h"

#include "Dialogs.h"
#include "Text.h"
#include "core/store/Home.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

namespace gw::gui {

void openManual(QWidget* parent, const QString& program, const QString& section)
{
    const QString page = QString::fromStdString(
        (store::Home::sharedDefaultsPath() / "manual" / (program.toStdString() + ".html")).string());
    if (!QFileInfo::exists(page)) {
        Dialogs::notice(parent, Ui::tr("没有找到使用说明（%1）。").arg(page));
        return;
    }
    QUrl url = QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath());
    if (!section.isEmpty())
        url.setFragment(section);
    QDesktopServices::openUrl(url);
}

void bindManualKey(QWidget* window, const QString& program, std::function<QString()> section)
{
    auto* key = new QShortcut(QKeySequence::HelpContents, window);
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, window, [window, program, section = std::move(section)] {
        openManual(window, program, section ? section() : QString());
    });
}

} // namespace gw::gui

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace gw::demo {
class FixtureServer;
}

// Lets the event loop run until busy() turns false (10 s at most).
void settle(const std::function<bool()>& busy = {});
// Saves the window's picture as FOLDER/NAME.png; false when it could not be written.
bool save(QWidget& window, const QString& folder, const QString& name);

namespace gw::gwcollect {
class CollectorWindow;
}

// The site dialog's pages, the menus, the manual posting page and the ticker.
bool siteWindows(const QString& folder, gw::gwcollect::CollectorWindow& window);

// The forum configuration editor's pages and field dialog.
bool boardwrightWindows(const QString& folder);

// The rule editor's pages and dialogs, the packet dialogs and quick share, over the demo rule.
bool editorWindows(const QString& folder, gw::demo::FixtureServer& server, int ruleId);

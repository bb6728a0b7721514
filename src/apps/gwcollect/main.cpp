#include "CollectorWindow.h"
#include "gui/ProgramMain.h"
#include "gui/QtDispatcher.h"

int main(int argc, char** argv)
{
    return gw::gui::runProgram(
        argc, argv,
        { QStringLiteral("gwcollect"), QString::fromUtf8(gw::gwcollect::CollectorWindow::kTitle),
          QStringLiteral("Collects articles from web sites by rules and posts them to forums.") },
        [](gw::gui::QtDispatcher& dispatcher) { return new gw::gwcollect::CollectorWindow(dispatcher); });
}

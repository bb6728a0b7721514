#include "FreshenWindow.h"
#include "gui/ProgramMain.h"
#include "gui/Text.h"

int main(int argc, char** argv)
{
    return gw::gui::runProgram(
        argc, argv,
        { QStringLiteral("freshen"), gw::gui::Ui::tr("GW 升级程序"),
          QStringLiteral("Installs a newer version of the Gleanwell suite from the update server.") },
        [](gw::gui::QtDispatcher&) { return new gw::freshen::FreshenWindow; });
}

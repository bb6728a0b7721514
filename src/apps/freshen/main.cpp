#include "FreshenWindow.h"
#include "gui/ProgramMain.h"

int main(int argc, char** argv)
{
    return gw::gui::runProgram(
        argc, argv,
        { QStringLiteral("freshen"), QStringLiteral("GW 升级程序"),
          QStringLiteral("Installs a newer version of the Gleanwell suite from the update server.") },
        [](gw::gui::QtDispatcher&) { return new gw::freshen::FreshenWindow; });
}

/*
 * Starts the tool by handing runProgram its name, title and description, plus a factory that
 * creates the parentless main window.
 */
#include "ShrinkwellWindow.h"
#include "gui/ProgramMain.h"
#include "gui/Text.h"

int main(int argc, char** argv)
{
    return gw::gui::runProgram(
        argc, argv,
        { QStringLiteral("shrinkwell"), gw::gui::Ui::tr("GW数据整理工具"),
          QStringLiteral("Deletes old collected articles and compacts the Gleanwell database.") },
        [](gw::gui::QtDispatcher&) { return new gw::shrinkwell::ShrinkwellWindow; });
}

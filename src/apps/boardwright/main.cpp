#include "BoardwrightWindow.h"
#include "gui/ProgramMain.h"

int main(int argc, char** argv)
{
    return gw::gui::runProgram(
        argc, argv,
        { QStringLiteral("boardwright"), QString::fromUtf8(gw::boardwright::BoardwrightWindow::kTitle),
          QStringLiteral("Describes the target forums of Gleanwell: addresses, accounts, boards and form fields.") },
        [](gw::gui::QtDispatcher&) { return new gw::boardwright::BoardwrightWindow; });
}

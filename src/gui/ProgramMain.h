#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace gw::gui {

class QtDispatcher;

struct ProgramInfo
{
    QString program; // the executable's name, also its instance name
    QString title; // the main window's caption
    QString summary; // one line for --help
    bool showsItself = false; // the window decides whether to show (a tray program starts hidden)
    QString heldHeadless; // said when a program without a window holds the name
};

// What every desktop program does: --help and --version without a display, one copy per user
// and home (a second start raises the first), the home folder, the skin, a dispatcher for the
// core's tasks, then the window and the event loop. makeWindow's window is owned by the caller
// of exec and deleted after it.
int runProgram(int argc, char** argv, const ProgramInfo& info,
               const std::function<QWidget*(QtDispatcher& dispatcher)>& makeWindow);

// "Gleanwell <version>" and the program's summary, for the about boxes.
QString aboutText(const ProgramInfo& info);

} // namespace gw::gui

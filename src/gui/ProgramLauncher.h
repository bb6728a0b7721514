#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace gw::gui {

// Starts another program by its executable name from the folder of the running executable,
// without waiting: the suite's own (gwcollect, gwmon, boardwright, shrinkwell, freshen) and the
// two outside it (regrader, gatehand) when they are installed. A program that is missing is
// said so in a message box; false then.
class ProgramLauncher final
{
public:
    static bool start(const QString& program, QWidget* parent = nullptr);
    // Test hook: every start goes to the hook instead (its answer is start's); empty: real starts.
    static void setStartHook(std::function<bool(const QString& program)> hook);
    static QString folder();
};

} // namespace gw::gui

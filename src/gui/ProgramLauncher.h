#pragma once

#include <QString>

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
    static QString folder();
};

} // namespace gw::gui

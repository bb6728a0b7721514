#pragma once

#include <QString>

namespace gw::gui {

// Start at login the freedesktop way: an entry "<program>.desktop" in the autostart folder
// ($XDG_CONFIG_HOME/autostart, else ~/.config/autostart) that runs the given command.
class Autostart final
{
public:
    static QString entryPath(const QString& program);
    static bool enabled(const QString& program);
    // Writes the entry (replacing it in one step) or deletes it; an entry that is not there
    // stays not there. False, with the reason in error, when the folder cannot be written.
    static bool set(const QString& program, bool on, const QString& name, const QString& command,
                    QString* error = nullptr);
};

} // namespace gw::gui

#pragma once

#include <filesystem>
#include <string_view>

namespace gw::store {

// Where a program of the suite listens while it runs, so that a second start, another program,
// an update or gw can find it: one local socket per program, user and home folder, in the
// user's runtime folder ($XDG_RUNTIME_DIR/gleanwell, else /tmp/gleanwell-UID, mode 0700).
// Programs are named by their executable ("gwcollect", "gwmon", "gw-monitor", ...).
std::filesystem::path instanceSocketPath(std::string_view program);

// True when the program answers on its socket.
bool isProgramRunning(std::string_view program);

// Who holds a program's socket: nobody, the program with its window, or a program without one
// (gw monitor holds the monitor window's name), told apart by the first line it sends.
enum class InstanceHolder { None, Window, Headless };
InstanceHolder whoHolds(std::string_view program);

// What a holder sends a program that connects.
inline constexpr std::string_view kWindowAnswer = "window\n";
inline constexpr std::string_view kHeadlessAnswer = "headless\n";

} // namespace gw::store

#pragma once

#include "core/model/Forum.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw::forum {

// The charset a server-side plugin names in its "?action=charset" answer (GBK when it names
// none it knows).
std::string pluginCharsetOf(std::string_view answer);

struct PluginBoardList
{
    bool ok = false;
    std::string error;
    std::string charset;
    std::vector<std::pair<std::string, std::string>> boards; // board number, name
};

// Asks the forum's plugin script (BBSpostURL in that mode) for its charset, then for its board
// list ("number=name" lines), both with the MD5 digest of the key code. An answer that names
// no board fails like no answer.
PluginBoardList fetchPluginBoards(const model::Forum& forum);

} // namespace gw::forum

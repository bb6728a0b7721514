#pragma once

#include "core/text/BBSconfig.h"

#include <optional>
#include <string>

namespace gw::forum {

// Whether the board already shows a thread with this title, read from the forum's PostCheckURL
// page (as the account with these cookies sees it). Empty when it cannot be told: no such page
// configured, or the page did not come.
std::optional<bool> BoardShowsThread(const TBBSconfig& forum, const std::string& boardId, const std::string& title,
                                     const std::string& cookies);

} // namespace gw::forum

#pragma once

#include "core/model/Forum.h"

#include <optional>
#include <string>

namespace gw::forum {

// Whether the board shows a thread with this title, read from the forum's PostCheckURL (as the
// account with these cookies sees it). The address may name the board ({fid}), a page
// ({page}, counted from 1) and the title ({title}, for a search by title). A busy board hides an
// earlier thread behind newer ones: the pages are read on, by {page} or by the board's own
// next-page link, until the thread shows, the pages run out, every date a page shows is older
// than the day of the try (since, "YYYY-MM-DD ..."), or maxPages were read. Empty when it
// cannot be told: no such page configured, or a page did not come.
std::optional<bool> boardShowsThread(const model::Forum& forum, const std::string& boardId, const std::string& title,
                                     const std::string& cookies, const std::string& since = {}, int maxPages = 10);

} // namespace gw::forum

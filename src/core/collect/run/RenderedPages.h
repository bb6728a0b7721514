#pragma once

#include "core/collect/list/ListWalker.h"
#include "core/forum/WebForms.h"
#include "core/model/Rule.h"
#include "core/net/Browser.h"

#include <string>

namespace gw::collect {

// A page as the run's browser showed it once its scripts ran, in the shape of a fetched one:
// UTF-8 and declared so (its own meta charset rewritten), with the cookies the browser ended
// with after the ones passed in. ok false, with error, when it could not be rendered.
// stopped, when given, ends a render under way once it turns true.
forum::FetchedPage renderedPage(net::Browser& browser, const model::Rule& rule, const std::string& url,
                                const std::string& cookies, std::function<bool()> stopped = {});

// List pages of the walker rendered by the browser from now on.
void renderListsWith(ListWalker& walker, std::shared_ptr<net::Browser> browser);

// The rule's browser for a run that renders pages (the proxy and agent the rule's, the chromium
// of the settings). Throws net::BrowserError, saying so, when there is no chromium.
std::shared_ptr<net::Browser> browserFor(const model::Rule& rule);

} // namespace gw::collect

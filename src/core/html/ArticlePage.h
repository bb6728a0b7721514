#pragma once

#include <string>

namespace gw::html {

// The offline reader's page of one collected article: title, body (as stored, HTML), the
// collection date and a link to the source. Title, date and address are escaped; the page
// declares UTF-8, the text it holds.
std::string buildArticlePage(const std::string& title, const std::string& body, const std::string& sourceUrl,
                             const std::string& date);

} // namespace gw::html

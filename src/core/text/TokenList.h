#pragma once

#include "NameValueList.h"

#include <string>
#include <string_view>

namespace gw::text {

// The per-article list of placeholder tokens ("{SiteName}", "{CurrentURL}", ...) handed to
// scripts. Values are stored field-encoded with the rule seed so they may hold "=" and line breaks.
class TokenList final
{
public:
    TokenList() = default;
    static TokenList fromText(std::string_view text);

    std::string text() const { return m_list.text(); }
    std::string value(std::string_view token) const;
    // An empty value removes the token.
    void setValue(std::string_view token, std::string_view value);

private:
    NameValueList m_list;
};

} // namespace gw::text

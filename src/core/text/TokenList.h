#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace gw::text {

// The per-article list of placeholder tokens ("{SiteName}", "{currentUrl}", ...) handed to
// scripts. In text form the values are field-encoded with the rule seed so they may hold "="
// and line breaks; in memory they stay plain, since one of them is the whole page.
class TokenList final
{
public:
    using Token = std::pair<std::string, std::string>;

    TokenList() = default;
    static TokenList fromText(std::string_view text);

    std::string text() const;
    const std::vector<Token>& tokens() const { return m_tokens; }
    // Empty when the token is not set.
    std::string value(std::string_view token) const;
    // An empty value removes the token.
    void setValue(std::string_view token, std::string_view value);

private:
    std::vector<Token> m_tokens;
};

} // namespace gw::text

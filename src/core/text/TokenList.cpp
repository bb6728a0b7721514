/*
 * Keeps tokens in a vector and converts them to and from a name and value text. Loading and later
 * changes both go through setValue, so a token occurs at most once and never with an empty value.
 */
#include "TokenList.h"

#include "FieldCodec.h"
#include "NameValueList.h"

#include <algorithm>

namespace gw::text {

TokenList TokenList::fromText(std::string_view text)
{
    const NameValueList list = NameValueList::fromText(text);
    TokenList tokens;
    // A name repeated in the text ends with its last value, and a value that decodes to empty
    // removes the token.
    for (std::size_t i = 0; i < list.size(); ++i)
        tokens.setValue(list.nameAt(i), FieldCodec::rules().decode(list.valueAt(i)));
    return tokens;
}

std::string TokenList::text() const
{
    NameValueList list;
    for (const auto& [name, value] : m_tokens)
        list.append(name, FieldCodec::rules().encode(value));
    return list.text();
}

std::string TokenList::value(std::string_view token) const
{
    // Names match exactly, letter case included.
    const auto it = std::ranges::find(m_tokens, token, &Token::first);
    return it == m_tokens.end() ? std::string() : it->second;
}

void TokenList::setValue(std::string_view token, std::string_view value)
{
    const auto it = std::ranges::find(m_tokens, token, &Token::first);
    if (value.empty()) {
        if (it != m_tokens.end())
            m_tokens.erase(it);
    } else if (it != m_tokens.end()) {
        it->second = value;
    } else {
        m_tokens.emplace_back(token, value);
    }
}

} // namespace gw::text

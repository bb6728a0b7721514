#include "TokenList.h"

#include "FieldCodec.h"

namespace gw::text {

TokenList TokenList::fromText(std::string_view text)
{
    TokenList tokens;
    tokens.m_list = NameValueList::fromText(text);
    return tokens;
}

std::string TokenList::value(std::string_view token) const
{
    return FieldCodec::rules().decode(m_list.value(token));
}

void TokenList::setValue(std::string_view token, std::string_view value)
{
    m_list.setValue(token, FieldCodec::rules().encode(value));
}

} // namespace gw::text

/*
 * Converts between stored list text and decoded items, using a NameValueList whose names are
 * encoded patterns and whose values are encoded replacements. Reading and writing must use the
 * same codec, or a stored pattern would not be found again.
 */
#include "ReplacementList.h"

#include "FieldCodec.h"
#include "NameValueList.h"

#include <algorithm>

namespace gw::text {

std::vector<TRegReplaceInfo> readReplacementList(std::string_view text)
{
    const FieldCodec codec = FieldCodec::rules();
    const NameValueList list = NameValueList::fromText(text);
    std::vector<TRegReplaceInfo> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An empty line, or one that starts with "=", has no pattern and is skipped.
        if (list.nameAt(i).empty())
            continue;
        TRegReplaceInfo item { 0, codec.decode(list.nameAt(i)), codec.decode(list.valueAt(i)) };
        // Patterns are compared after decoding, so two lines whose encoded names differ still
        // merge when they decode alike.
        auto same = std::find_if(items.begin(), items.end(), [&](const auto& o) { return o.Pattern == item.Pattern; });
        if (same != items.end())
            same->Replacement = std::move(item.Replacement);
        else
            items.push_back(std::move(item));
    }
    return items;
}

namespace {

void set(NameValueList& list, std::string_view pattern, std::string_view replacement)
{
    const FieldCodec codec = FieldCodec::rules();
    // An empty pattern leaves the list unchanged.
    if (!pattern.empty())
        list.setValue(codec.encode(pattern), codec.encode(replacement));
}

} // namespace

std::string writeReplacementList(const std::vector<TRegReplaceInfo>& items)
{
    NameValueList list;
    for (const auto& item : items)
        set(list, item.Pattern, item.Replacement);
    return list.text();
}

std::string setReplacement(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    NameValueList list = NameValueList::fromText(text);
    set(list, pattern, replacement);
    return list.text();
}

} // namespace gw::text

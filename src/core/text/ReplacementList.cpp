#include "ReplacementList.h"

#include "FieldCodec.h"
#include "NameValueList.h"

#include <algorithm>

namespace gw::text {

std::vector<model::Replacement> readReplacementList(std::string_view text)
{
    const FieldCodec codec = FieldCodec::rules();
    const NameValueList list = NameValueList::fromText(text);
    std::vector<model::Replacement> items;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list.nameAt(i).empty())
            continue;
        model::Replacement item { 0, codec.decode(list.nameAt(i)), codec.decode(list.valueAt(i)) };
        auto same = std::find_if(items.begin(), items.end(), [&](const auto& o) { return o.pattern == item.pattern; });
        if (same != items.end())
            same->replacement = std::move(item.replacement);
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

std::string writeReplacementList(const std::vector<model::Replacement>& items)
{
    NameValueList list;
    for (const auto& item : items)
        set(list, item.pattern, item.replacement);
    return list.text();
}

std::string setReplacement(std::string_view text, std::string_view pattern, std::string_view replacement)
{
    NameValueList list = NameValueList::fromText(text);
    set(list, pattern, replacement);
    return list.text();
}

} // namespace gw::text

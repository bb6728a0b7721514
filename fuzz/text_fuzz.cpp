// Markers, address resolution and the field encoding.
#include "FuzzInput.h"
#include "core/text/FieldCodec.h"
#include "core/text/Markers.h"
#include "core/text/RegexError.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = gw::fuzz::asText(data, size);
    const auto [first, second] = gw::fuzz::split(input);
    gw::text::resolveUrl(first, second);
    gw::text::urlOrigin(first);
    // Further splits yield up to four parts: a, b, c and d separated by NULs become first, start,
    // end and page. Parts without a NUL before them stay empty.
    const auto [start, rest] = gw::fuzz::split(second);
    const auto [end, page] = gw::fuzz::split(rest);
    try {
        gw::text::cutBetween(page, start, end, false);
        gw::text::cutAll(page, start, end, true, "|");
    } catch (const gw::text::RegexError&) {
    }
    // The encoding round-trips every text, and decoding anything never fails.
    for (const auto codec : { gw::text::FieldCodec::rules(), gw::text::FieldCodec::settings() }) {
        // Uses the whole input, NULs included, not the parts.
        if (codec.tryDecode(codec.encode(input)) != std::string(input))
            std::abort();
        // Raw input is rarely a valid encoding; nothing is caught here, so an exception would end
        // the run as a finding.
        codec.decode(input);
    }
    return 0;
}

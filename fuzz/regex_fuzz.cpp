// The rule dialect's regular expressions: translation, compilation and matching.
#include "FuzzInput.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [pattern, subject] = gw::fuzz::split(gw::fuzz::asText(data, size));
    try {
        const gw::text::Regex regex(pattern);
        int matches = 0;
        regex.forEachMatch(subject, [&](const gw::text::RegexMatch& m) {
            static_cast<void>(m.group(m.groupCount()));
            return ++matches < 1000;
        });
        gw::text::regexReplace(pattern, subject, "[$1]", true);
    } catch (const gw::text::RegexError&) {
        // A pattern that does not compile is reported, which is all it may do.
    }
    return 0;
}

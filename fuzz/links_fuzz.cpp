// The article links of a list page.
#include "FuzzInput.h"
#include "core/collect/list/ListWalker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0;
    // With these short filters even tiny inputs reach both: a link with "a" meets the first, one
    // with "ad" meets the second too.
    gw::model::Rule rule;
    rule.linkMustContain = "a";
    rule.linkMustNotContain = "ad";
    rule.linkReplacements = "";
    gw::collect::ListWalker page(rule);
    page.linkArea = std::string(gw::fuzz::asText(data, size));
    page.extractLinks("http://site.example/list/index.html");
    return 0;
}

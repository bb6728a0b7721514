// The HTML passes an article body goes through.
#include "FuzzInput.h"
#include "core/forum/ForumAnswer.h"
#include "core/html/HtmlEntities.h"
#include "core/html/HtmlToUbb.h"
#include "core/text/SetText.h"
#include "core/text/TextOps.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 64 * 1024)
        return 0; // whole-page passes are linear; large inputs only slow the search down
    const auto html = gw::fuzz::asText(data, size);
    const auto flags = static_cast<gw::text::ClearTagOptions>(size ? data[0] : 0);
    gw::html::htmlToUbb(html, size % 3, "http://site.example/news/a.html");
    gw::html::fixLinksAndImages(html, "http://site.example/news/", flags);
    gw::text::cleanTags(html, flags);
    gw::html::decodeEntities(html);
    gw::forum::forumMessage(html);
    gw::forum::jsonAnswerText(html);
    return 0;
}

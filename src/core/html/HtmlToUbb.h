#pragma once

#include "core/text/SetText.h"

#include <string>
#include <string_view>

namespace gw::html {

// Forum mark-up flavours: they differ only in how media are written.
enum UbbFlavour : int {
    UbbPhpWind = 0,
    UbbDiscuz = 1,
};

// An article body (HTML) as UBB text for a forum of the given flavour; relative addresses
// resolve against baseUrl (an empty one leaves flash addresses as they are).
std::string htmlToUbb(std::string_view html, int flavour, std::string_view baseUrl);

// The document pass: links, images, media objects and font tags become UBB, the rest of the
// HTML stays. The input comes back unchanged when it cannot be loaded.
std::string domToUbb(std::string_view html, std::string_view baseUrl, int flavour);

// The media address of an object's <param> list: the last MOVIE, URL or SRC value, with
// "?" and the FLASHVARS value appended when there is one.
std::string flashParamUrl(std::string_view objectHtml);

// Makes the addresses of [flash] tags absolute, wherever else in the text they occur too.
std::string absolutizeFlashUrLs(std::string_view text, std::string_view baseUrl);

// Makes links and images absolute, or drops them: frURL keeps only a link's content,
// frIMG removes images.
std::string fixLinksAndImages(std::string_view html, std::string_view baseUrl, text::ClearTagOptions flags);

struct ClipboardUbb
{
    std::string ubb;
    std::string title;
    // The clipboard's HTML as local text (the caller keeps it).
    std::string html;
    std::string sourceUrl;
};

// Converts what was copied to the clipboard: its HTML when it holds some, else its plain text.
ClipboardUbb clipboardToUbb(int flavour, std::string_view clipboardHtml, std::string_view clipboardText);

} // namespace gw::html

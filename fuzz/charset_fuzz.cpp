// Charset detection and conversion of pages and form values.
#include "FuzzInput.h"
#include "core/charset/Charset.h"
#include "core/text/Utf8.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [name, page] = gw::fuzz::split(gw::fuzz::asText(data, size));
    std::string detected;
    gw::charset::DetectCharset(page, detected, gw::charset::CharsetOfContentType(name));
    // Whatever a page holds, the engine only ever sees valid UTF-8.
    for (const char* charset : { "GBK", "BIG5", "UTF-8", "GB18030" }) {
        if (!gw::text::isValidUtf8(gw::charset::ToLocal(page, charset)))
            std::abort();
    }
    gw::charset::ToLocal(page, std::string(name));
    const std::string local = gw::charset::ToLocal(page, detected);
    gw::charset::FromLocal(local, "GBK");
    gw::charset::FromLocal(local, "BIG5");
    gw::charset::FromLocal(local, std::string(name));
    return 0;
}

// Charset detection and conversion of pages and form values.
#include "FuzzInput.h"
#include "core/charset/Charset.h"
#include "core/text/Utf8.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [name, page] = gw::fuzz::split(gw::fuzz::asText(data, size));
    std::string detected;
    gw::charset::detectCharset(page, detected, gw::charset::charsetOfContentType(name));
    // Whatever a page holds, the engine only ever sees valid UTF-8.
    for (const char* charset : { "GBK", "BIG5", "UTF-8", "GB18030" }) {
        if (!gw::text::isValidUtf8(gw::charset::toLocal(page, charset)))
            std::abort();
    }
    gw::charset::toLocal(page, std::string(name));
    const std::string local = gw::charset::toLocal(page, detected);
    gw::charset::fromLocal(local, "GBK");
    gw::charset::fromLocal(local, "BIG5");
    gw::charset::fromLocal(local, std::string(name));
    return 0;
}

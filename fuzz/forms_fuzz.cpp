// Cookies from Set-Cookie lines and the bodies posts are built from.
#include "FuzzInput.h"
#include "core/forum/FormReader.h"
#include "core/net/CookieJar.h"
#include "core/net/FormBodies.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto [header, value] = gw::fuzz::split(gw::fuzz::asText(data, size));
    gw::net::CookieJar jar;
    jar.applySetCookie(header);
    // A jar written out reads back as the same cookies: no line of it splits into more.
    const std::string text = jar.text();
    if (gw::net::CookieJar::fromText(text).text() != text)
        std::abort();
    const gw::model::FormFields fields = { { 0, "Form-post", "post.php", 2, 0 },
                                           { 0, std::string(header), std::string(value), 2, 0 },
                                           { 0, "b", "x", 2, 0 } };
    const auto multipart = gw::net::buildMultipartBody(fields);
    const auto encoded = gw::net::buildUrlEncodedBody(fields);
    // One body line however many lines the values hold; a name naming a form is its action.
    const bool action = header.find("Form-") != std::string_view::npos;
    if ((!action && multipart.formAction != "post.php") || encoded.lines.size() != 1)
        std::abort();
    gw::model::FormFields page = { { 0, "Form-", "{parsdefault}", 2, 1 }, { 0, "message", "{tcontent}", 2, 2 } };
    gw::forum::fillFieldsFromPage(value, page);
    gw::forum::readFormValues(value);
    return 0;
}

#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/charset/Charset.h"
#include "core/forum/WebForms.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kFetchUsage
    = "gw fetch URL [--cookies FILE] [--charset NAME]\n"
      "  Fetches the page (gzip accepted) and prints it converted to UTF-8.\n"
      "  --cookies FILE  cookies to send, name=value lines\n"
      "  --charset NAME  the page's charset (default: as the page or the server declares)\n";

int runFetch(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--cookies", "--charset" });
    arguments.expectPositional(1);
    std::string cookies;
    if (const auto file = arguments.value("--cookies")) {
        std::ifstream in(*file, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + *file);
        cookies.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto fetched = forum::fetchPage(arguments.positional()[0], cookies, {}, true);
    if (!fetched.ok)
        throw std::runtime_error("no page at " + arguments.positional()[0] + ": " + fetched.error);
    std::string name = arguments.value("--charset").value_or("");
    if (name.empty())
        charset::detectCharset(fetched.page, name, charset::charsetOfContentType(fetched.headers));
    writeStandardOutput(charset::toLocal(fetched.page, name));
    return 0;
}

const Command fetchCommand { "fetch", "fetch a page as the collector does, as UTF-8", kFetchUsage, runFetch };

} // namespace gw::cli

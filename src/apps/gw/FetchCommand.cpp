#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/charset/Charset.h"
#include "core/forum/WebForms.h"
#include "core/net/Browser.h"
#include "core/net/HttpClient.h"
#include "core/store/TaskSettings.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kFetchUsage
    = "gw fetch URL [--cookies FILE] [--charset NAME]\n"
      "gw fetch --render [--wait SELECTOR] [--timeout SECONDS] URL [--cookies FILE]\n"
      "  Fetches the page (gzip accepted) and prints it converted to UTF-8.\n"
      "  --cookies FILE  cookies to send, name=value lines\n"
      "  --charset NAME  the page's charset (default: as the page or the server declares)\n"
      "  --render        the page as a headless chromium shows it once its scripts ran\n"
      "  --wait SELECTOR with --render: until an element matching the CSS selector shows\n"
      "                  (default: until the page and its requests settled)\n"
      "  --timeout N     with --render: at most N seconds (default 20)\n";

int runFetch(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--render" }, { "--cookies", "--charset", "--wait", "--timeout" });
    arguments.expectPositional(1);
    std::string cookies;
    if (const auto file = arguments.value("--cookies")) {
        std::ifstream in(*file, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + *file);
        cookies.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (arguments.has("--render")) {
        net::Browser browser({ {}, net::HttpClient::kDefaultUserAgent, store::chromiumPath() });
        const auto rendered
            = browser.render({ arguments.positional()[0], cookies, arguments.value("--wait").value_or(""),
                               std::chrono::seconds(arguments.number("--timeout").value_or(20)) });
        if (!rendered.ok)
            throw std::runtime_error("no page at " + arguments.positional()[0] + ": " + rendered.error);
        writeStandardOutput(rendered.html);
        return 0;
    }
    if (arguments.value("--wait") || arguments.value("--timeout"))
        throw UsageError("--wait and --timeout go with --render");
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

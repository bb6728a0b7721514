#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/charset/Charset.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kCharsetUsage
    = "gw charset FILE [--header \"Content-Type: ...\"]\n"
      "  Prints the character set the page in FILE (- for standard input) declares, taken from\n"
      "  its meta tag, else its byte order mark, else the given HTTP header; an empty line when\n"
      "  none does.\n";

int runCharset(const std::vector<std::string>& args)
{
    const Arguments arguments(args, {}, { "--header" });
    arguments.expectPositional(1);
    const std::string& path = arguments.positional()[0];
    std::string page;
    if (path == "-") {
        page = readStandardInput();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + path);
        page.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string name;
    charset::detectCharset(page, name, arguments.value("--header").value_or(""));
    writeStandardOutput(name + "\n");
    return 0;
}

const Command charsetCommand { "charset", "name the character set a page declares", kCharsetUsage, runCharset };

} // namespace gw::cli

#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/html/HtmlDocument.h"
#include "core/html/Selector.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kSelectUsage
    = "gw select SELECTOR [--text]\n"
      "  Reads an HTML page (UTF-8) from standard input and writes what SELECTOR matches, one match\n"
      "  a line, as a rule's marker field would select it: \"css:\" and a CSS selector, or \"xpath:\"\n"
      "  and an XPath 1.0 expression. Elements are written whole, attributes and values as they are.\n"
      "  A selector that does not parse is refused with the character it stopped at.\n"
      "  Exit status 1 when nothing matched.\n"
      "  --text   the text of each matched element instead of its HTML\n";

int runSelect(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--text" }, {});
    arguments.expectPositional(1);
    const html::Selector selector = html::Selector::parse(arguments.positional()[0]);
    const auto document = html::HtmlDocument::loadPage(readStandardInput());
    if (!document)
        throw std::runtime_error("the page cannot be read as HTML");
    std::string out;
    const auto matches = selector.select(*document);
    for (const auto& match : matches) {
        if (!match.element)
            out += match.value;
        else
            out += arguments.has("--text") ? match.element->text() : match.element->outerHtml();
        out += "\n";
    }
    writeStandardOutput(out);
    return matches.empty() ? 1 : 0;
}

const Command selectCommand { "select", "what a CSS or XPath selector matches in a page", kSelectUsage, runSelect };

} // namespace gw::cli

#include "Commands.h"

#include "Arguments.h"
#include "StreamIo.h"
#include "core/html/HtmlDocument.h"
#include "core/html/Selector.h"
#include "core/text/TextOps.h"

#include <stdexcept>

namespace gw::cli {

constexpr std::string_view kCutUsage
    = "gw cut START END [--whole]\n"
      "gw cut START END --all [--sep SEP]\n"
      "  Reads standard input and writes the first piece between the markers START and END\n"
      "  (\"{*}\" in a marker matches anything; letters match in any case).\n"
      "  --whole      write the whole match, markers included\n"
      "  --all        write every piece, each preceded by SEP\n"
      "  --sep SEP    separator for --all (default: none)\n";

int runCut(const std::vector<std::string>& args)
{
    const Arguments arguments(args, { "--whole", "--all" }, { "--sep" });
    arguments.expectPositional(2);
    if (arguments.has("--whole") && arguments.has("--all"))
        throw UsageError("--whole and --all do not go together");
    if (arguments.has("--sep") && !arguments.has("--all"))
        throw UsageError("--sep needs --all");
    const std::string& start = arguments.positional()[0];
    const std::string& end = arguments.positional()[1];
    const std::string input = readStandardInput();
    if (arguments.has("--all"))
        writeStandardOutput(text::cutAll(input, start, end, true, arguments.value("--sep").value_or("")));
    else
        writeStandardOutput(text::cutBetween(input, start, end, arguments.has("--whole")));
    return 0;
}

const Command cutCommand { "cut", "cut text between two markers", kCutUsage, runCut };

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

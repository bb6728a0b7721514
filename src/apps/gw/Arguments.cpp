/*
 * Sorts a subcommand's words into positionals and options in one pass of the constructor, which
 * rejects options the command did not declare. The accessors then read the two containers without
 * changing them. Options are stored under their full spelling, dashes included, so lookups must
 * use the same form.
 */
#include "Arguments.h"

#include "Command.h"

#include <charconv>

namespace gw::cli {

Arguments::Arguments(const std::vector<std::string>& args, std::set<std::string> flags, std::set<std::string> valued)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is shorter than two characters and so counts as a positional, which lets
        // commands use it for standard input.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            m_positional.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (flags.contains(arg)) {
            m_options.emplace(arg, "");
        } else if (valued.contains(arg)) {
            // The next word is taken as the value even if it starts with "-", and the loop skips
            // it.
            if (i + 1 >= args.size())
                throw UsageError("option " + arg + " needs a value");
            m_options.emplace(arg, args[++i]);
        } else {
            throw UsageError("unknown option " + arg);
        }
    }
}

bool Arguments::has(const std::string& option) const
{
    return m_options.contains(option);
}

std::optional<std::string> Arguments::value(const std::string& option) const
{
    const auto all = values(option);
    if (all.empty())
        return std::nullopt;
    return all.back();
}

std::vector<std::string> Arguments::values(const std::string& option) const
{
    std::vector<std::string> out;
    // A multimap keeps equal keys in insertion order, so the values come out as they were typed
    // and value() can take the last one.
    const auto [first, last] = m_options.equal_range(option);
    for (auto it = first; it != last; ++it)
        out.push_back(it->second);
    return out;
}

void Arguments::expectPositional(std::size_t count) const
{
    if (m_positional.size() < count)
        throw UsageError("missing arguments");
    if (m_positional.size() > count)
        throw UsageError("unexpected argument " + m_positional[count]);
}

std::optional<unsigned> Arguments::number(const std::string& option) const
{
    const auto text = value(option);
    if (!text)
        return std::nullopt;
    unsigned n = 0;
    // from_chars accepts no sign or leading space and reports overflow. The end check refuses
    // trailing text: "12x" stops after 12 and is an error, as is an empty value.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (ec != std::errc() || end != text->data() + text->size())
        throw UsageError(option + " needs a non-negative number, not \"" + *text + "\"");
    return n;
}

} // namespace gw::cli

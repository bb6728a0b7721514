#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gw::cli {

// Splits a subcommand's arguments into positionals and options. Options may come anywhere;
// "--" ends them so that patterns starting with "-" can be given. Throws UsageError.
class Arguments final
{
public:
    Arguments(const std::vector<std::string>& args, std::set<std::string> flags, std::set<std::string> valued);

    const std::vector<std::string>& positional() const { return m_positional; }
    bool has(const std::string& option) const;
    // The last value given for the option.
    std::optional<std::string> value(const std::string& option) const;
    // Every value given for a repeatable option, in order.
    std::vector<std::string> values(const std::string& option) const;

    // Exactly count positionals, else a usage error.
    void expectPositional(std::size_t count) const;
    // A non-negative decimal number option.
    std::optional<unsigned> number(const std::string& option) const;

private:
    std::vector<std::string> m_positional;
    std::multimap<std::string, std::string> m_options;
};

} // namespace gw::cli

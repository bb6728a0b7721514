#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gw::store {

// An INI file with the Windows profile semantics: sections and keys found without regard
// to letter case, the first occurrence wins, blanks around names and values trimmed, values
// read up to 2047 characters. Lines it does not touch (other sections and keys, comments)
// are written back as they were. UTF-8.
class IniFile final
{
public:
    static constexpr std::size_t kMaxValueBytes = 2047;

    // A missing or unreadable file loads as empty.
    static IniFile load(const std::filesystem::path& path);

    bool exists() const { return m_existed; }
    // The section names in file order, each once.
    std::vector<std::string> sections() const;
    std::optional<std::string> read(std::string_view section, std::string_view key) const;
    std::string readString(std::string_view section, std::string_view key, std::string_view fallback) const;
    // Decimal (or 0x/$ hexadecimal) integers; anything else gives the fallback.
    int readInteger(std::string_view section, std::string_view key, int fallback) const;
    bool readBool(std::string_view section, std::string_view key, bool fallback) const;

    void write(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int value);
    void writeBool(std::string_view section, std::string_view key, bool value);

    // Replaces the file in one step (temporary file and rename). Throws StoreError
    // "Unable to write to <path>".
    void save(const std::filesystem::path& path) const;

private:
    struct Location
    {
        std::size_t sectionLine = 0;
        std::optional<std::size_t> keyLine;
        std::size_t endLine = 0; // one past the section's last key line
    };
    std::optional<Location> locate(std::string_view section, std::string_view key) const;

    std::vector<std::string> m_lines;
    bool m_existed = false;
};

} // namespace gw::store

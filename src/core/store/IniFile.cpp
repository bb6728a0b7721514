/*
 * Holds an INI file as a list of text lines and answers every query by scanning them again, so
 * there is no parsed copy to keep in step with edits. Lookups and edits both go through locate,
 * which finds the section, the key's line and the place where a new key would go. Writes change
 * only the lines in memory; nothing reaches the disk until save.
 */
#include "IniFile.h"

#include "StoreError.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"
#include "core/text/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace gw::store {

namespace {

// The name is a view into the line, so it lives no longer than the line does. Text after the first
// ']' is ignored: "[ Update ] x" gives "Update". A line with no closing bracket is not a header
// and stays part of the section above it.
std::optional<std::string_view> sectionName(std::string_view line)
{
    line = text::trimmed(line);
    if (line.size() < 2 || line.front() != '[')
        return std::nullopt;
    const auto close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return text::trimmed(line.substr(1, close - 1));
}

// The first '=' splits the line, so a value may hold more of them: "a = b=c" gives key "a" and
// value "b=c". A line without '=' or with nothing before it returns false and is no key line. Both
// results are views into the line.
bool splitKey(std::string_view line, std::string_view& key, std::string_view& value)
{
    const auto eq = line.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = text::trimmed(line.substr(0, eq));
    value = text::trimmed(line.substr(eq + 1));
    return !key.empty();
}

// Cut at a character boundary so a long value never ends in half a character.
std::string limited(std::string_view value)
{
    if (value.size() <= IniFile::kMaxValueBytes)
        return std::string(value);
    // value[end] is the first byte to be dropped. While it is a UTF-8 continuation byte
    // (10xxxxxx), the cut lies inside a character and moves back. With a three-byte character at
    // 2046 to 2048, byte 2047 is a continuation and byte 2046 is not, so 2046 bytes are kept.
    std::size_t end = IniFile::kMaxValueBytes;
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80)
        --end;
    return std::string(value.substr(0, end));
}

} // namespace

IniFile IniFile::load(const std::filesystem::path& path)
{
    IniFile file;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return file;
    file.m_existed = true;
    std::string data { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    // A byte order mark left in place would stand before the '[' of a header on the first line and
    // hide that section. It is not kept, so a later save writes the file without it.
    if (data.starts_with("\xEF\xBB\xBF"))
        data.erase(0, 3);
    file.m_lines = text::splitLines(text::toValidUtf8(data));
    return file;
}

// With the lines "[A]", "x=1", "" and "[B]", looking for key y in A gives sectionLine 0, no
// keyLine and endLine 2, so a new key goes in before the blank line. A section without keys has
// endLine just below its header.
std::optional<IniFile::Location> IniFile::locate(std::string_view section, std::string_view key) const
{
    std::optional<Location> found;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = sectionName(m_lines[i]);
        if (name) {
            if (found)
                return found; // the first section of that name ends here
            if (text::equalsNoCase(*name, section))
                found = Location { i, std::nullopt, i + 1 };
            continue;
        }
        std::string_view k;
        std::string_view v;
        if (found && splitKey(m_lines[i], k, v)) {
            // The scan goes on after the key is found, because endLine has to move past each later
            // key of the section.
            found->endLine = i + 1;
            if (!found->keyLine && text::equalsNoCase(k, key))
                found->keyLine = i;
        }
    }
    return found;
}

std::vector<std::string> IniFile::sections() const
{
    std::vector<std::string> names;
    for (const auto& line : m_lines) {
        const auto name = sectionName(line);
        if (!name)
            continue;
        // Names compare without regard to letter case, and the spelling met first is the one
        // returned.
        const bool seen = std::any_of(names.begin(), names.end(),
                                      [&](const std::string& known) { return text::equalsNoCase(known, *name); });
        if (!seen)
            names.emplace_back(*name);
    }
    return names;
}

// Gives nullopt only when the section or key is missing; a key with nothing after '=' gives an
// empty string.
std::optional<std::string> IniFile::read(std::string_view section, std::string_view key) const
{
    const auto location = locate(section, key);
    if (!location || !location->keyLine)
        return std::nullopt;
    std::string_view k;
    std::string_view value;
    // The result needs no check: locate sets keyLine only for a line that splitKey accepted.
    splitKey(m_lines[*location->keyLine], k, value);
    // The profile functions drop one pair of quotes around a value.
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        value = value.substr(1, value.size() - 2);
    return limited(value);
}

std::string IniFile::readString(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const auto value = read(section, key);
    // The fallback stands in for a missing key only; a key that is present but empty reads as
    // empty.
    return value ? *value : std::string(fallback);
}

int IniFile::readInteger(std::string_view section, std::string_view key, int fallback) const
{
    const auto value = read(section, key);
    if (!value || value->empty())
        return fallback;
    std::string_view digits = *value;
    bool negative = false;
    if (digits.front() == '-' || digits.front() == '+') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // One sign at most; the digits are read unsigned, so nothing can overflow on negation.
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        return fallback;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        base = 16;
        digits.remove_prefix(2);
    } else if (digits.starts_with("$")) {
        base = 16;
        digits.remove_prefix(1);
    }
    // from_chars must use up all the digits, so "12px" gives the fallback, as does a bare "0x" or
    // "$".
    unsigned long long number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number, base);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        return fallback;
    // Unsigned subtraction wraps by definition, and the casts below keep the low 32 bits: "-5"
    // comes back as -5, and "0xFFFFFFFF" as -1.
    if (negative)
        number = 0 - number;
    // Hexadecimal values stand for 32-bit patterns, as colours are written.
    return static_cast<int>(static_cast<std::uint32_t>(number));
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool fallback) const
{
    return readInteger(section, key, fallback ? 1 : 0) != 0;
}

namespace {

// A value as written so that reading gives it back: a line break would start a line of its
// own (another key, another section) and becomes a space; a value that reading would trim or
// unquote goes between one more pair of quotes.
std::string writtenValue(std::string_view value)
{
    std::string out(value);
    for (char& c : out) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    // A value of "x" with its quotes is written with two pairs; read drops the outer pair and the
    // inner one survives.
    const bool blanksAround = !out.empty() && (text::trimmed(out).size() != out.size());
    const bool quoted = out.size() >= 2 && out.front() == out.back() && (out.front() == '"' || out.front() == '\'');
    return blanksAround || quoted ? "\"" + out + "\"" : out;
}

} // namespace

void IniFile::write(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string line = std::string(key) + "=" + writtenValue(value);
    const auto location = locate(section, key);
    if (!location) {
        // A blank line sets the new section off from the text before it, unless the file is empty
        // or already ends with one.
        if (!m_lines.empty() && !text::isBlank(m_lines.back()))
            m_lines.emplace_back();
        m_lines.push_back("[" + std::string(section) + "]");
        m_lines.push_back(line);
    } else if (location->keyLine) {
        // The whole line is replaced, so the key takes the caller's spelling. Later duplicates of
        // the key stay, but locate never reaches them.
        m_lines[*location->keyLine] = line;
    } else {
        m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(location->endLine), line);
    }
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int value)
{
    write(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value)
{
    write(section, key, value ? "1" : "0");
}

void IniFile::save(const std::filesystem::path& path) const
{
    const std::string data = text::joinLines(m_lines);
    // The temporary file lies in the target's own folder, since rename cannot cross file systems.
    // The process id keeps two programs that save at once from sharing it.
    const std::string temp = path.string() + ".tmp" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    if (ok) {
        // A short write counts as a failure. The data is flushed to disk before the rename, so the
        // new name is not given to contents that have yet to be written.
        ok = ::write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size()) && ::fsync(fd) == 0;
        // close comes first in the condition so that the descriptor is released even when the
        // write failed.
        ok = ::close(fd) == 0 && ok;
    }
    if (ok)
        ok = std::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        throw StoreError("Unable to write to " + path.string());
    }
}

} // namespace gw::store

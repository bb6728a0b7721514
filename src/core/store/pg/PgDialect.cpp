#include "PgDialect.h"

#include "core/text/AsciiCase.h"

#include <cctype>

namespace gw::store::pg {

namespace {

bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The word at i, compared without case, standing alone.
bool wordAt(std::string_view sql, std::size_t i, std::string_view word)
{
    if (i + word.size() > sql.size() || (i > 0 && isWordChar(sql[i - 1])))
        return false;
    if (i + word.size() < sql.size() && isWordChar(sql[i + word.size()]))
        return false;
    return text::equalsNoCase(sql.substr(i, word.size()), word);
}

} // namespace

std::string translate(std::string_view sql)
{
    std::string out;
    out.reserve(sql.size() + 16);
    int parameter = 0;
    bool ignoreConflicts = false;
    for (std::size_t i = 0; i < sql.size();) {
        const char c = sql[i];
        if (c == '\'') {
            const auto end = sql.find('\'', i + 1);
            const auto stop = end == std::string_view::npos ? sql.size() : end + 1;
            out.append(sql.substr(i, stop - i));
            i = stop;
        } else if (c == '"') {
            const auto end = sql.find('"', i + 1);
            const auto stop = end == std::string_view::npos ? sql.size() : end + 1;
            for (std::size_t k = i; k < stop; ++k)
                out += static_cast<char>(std::tolower(static_cast<unsigned char>(sql[k])));
            i = stop;
        } else if (c == '?') {
            out += "$" + std::to_string(++parameter);
            ++i;
        } else if (wordAt(sql, i, "INSERT") && wordAt(sql, i + 7, "OR") && wordAt(sql, i + 10, "IGNORE")) {
            out += "INSERT";
            i += 16;
            ignoreConflicts = true;
        } else if (wordAt(sql, i, "rowid")) {
            out += "id";
            i += 5;
        } else {
            out += c;
            ++i;
        }
    }
    if (ignoreConflicts)
        out += " ON CONFLICT DO NOTHING";
    return out;
}

std::string redacted(std::string_view url)
{
    std::string out(url);
    // scheme://user:password@host/...
    const auto scheme = out.find("://");
    const auto at = out.find('@');
    if (scheme != std::string::npos && at != std::string::npos) {
        const auto colon = out.find(':', scheme + 3);
        if (colon != std::string::npos && colon < at)
            out.replace(colon + 1, at - colon - 1, "***");
    }
    // ...?password=secret&...
    for (auto key = out.find("password="); key != std::string::npos; key = out.find("password=", key + 1)) {
        const auto value = key + 9;
        const auto end = out.find('&', value);
        out.replace(value, (end == std::string::npos ? out.size() : end) - value, "***");
    }
    return out;
}

bool isServerUrl(std::string_view location)
{
    return location.starts_with("postgresql://") || location.starts_with("postgres://");
}

} // namespace gw::store::pg

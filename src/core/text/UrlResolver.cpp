#include "UrlResolver.h"

#include "AsciiCase.h"
#include "LineList.h"

#include <optional>
#include <vector>

namespace gw::text {

namespace {

// An absent optional differs from an empty one: "a?" has an empty query, which compose() writes
// back as "?", while "a" has none and leaves the query alone.
struct UrlParts
{
    std::optional<std::string> scheme;
    std::optional<std::string> authority;
    std::string path;
    std::optional<std::string> query;
    std::optional<std::string> fragment;
};

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string lowerAscii(std::string s)
{
    for (char& c : s) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return s;
}

// Compares a lowered copy, so the stored scheme keeps its spelling in the composed address.
bool isSpecialScheme(const std::optional<std::string>& scheme)
{
    if (!scheme)
        return false;
    const std::string s = lowerAscii(*scheme);
    return s == "http" || s == "https" || s == "ftp" || s == "ws" || s == "wss" || s == "file";
}

// Returns the text before the first colon if it starts with a letter and holds only scheme
// characters. "host:80/x" therefore yields "host", while "/a:b" and "//host:80" yield nothing.
std::optional<std::string> schemeOf(std::string_view s)
{
    if (s.empty() || !isAlpha(s[0]))
        return std::nullopt;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ':')
            return std::string(s.substr(0, i));
        if (!isAlpha(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
            return std::nullopt;
    }
    return std::nullopt;
}

UrlParts parse(std::string_view s)
{
    UrlParts parts;
    if ((parts.scheme = schemeOf(s)))
        s.remove_prefix(parts.scheme->size() + 1);
    // The fragment is cut before the query because a "?" after "#" belongs to the fragment:
    // "a#b?c" has path "a", fragment "b?c" and no query.
    if (const auto hash = s.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(s.substr(hash + 1));
        s = s.substr(0, hash);
    }
    if (const auto question = s.find('?'); question != std::string_view::npos) {
        parts.query = std::string(s.substr(question + 1));
        s = s.substr(0, question);
    }
    // With query and fragment already gone, the authority runs to the next "/" or the end, so
    // "//host?x=1" gives "host" and an empty path.
    if (s.starts_with("//")) {
        s.remove_prefix(2);
        const auto slash = s.find('/');
        parts.authority = std::string(s.substr(0, slash));
        s = slash == std::string_view::npos ? std::string_view() : s.substr(slash);
    }
    parts.path = std::string(s);
    return parts;
}

// Browsers drop surrounding blanks and control characters and any tab or line break inside.
std::string cleanReference(std::string_view s)
{
    // Spaces inside the address stay; only tabs and line breaks are taken out of the middle.
    const std::string_view text = trimmed(s);
    if (text.find_first_of("\t\n\r") == std::string_view::npos)
        return std::string(text);
    std::string out;
    for (const char c : text) {
        if (c != '\t' && c != '\n' && c != '\r')
            out += c;
    }
    return out;
}

// Before the query, web addresses take "\" for "/".
void backslashesToSlashes(std::string& s)
{
    for (char& c : s) {
        if (c == '?' || c == '#')
            return;
        if (c == '\\')
            c = '/';
    }
}

// Resolves "." and ".." with a stack of segments that point into the caller's path. "/a/b/../c"
// becomes "/a/c", and a ".." with nothing left to drop is ignored, so "/../x" becomes "/x".
std::string removeDotSegments(std::string_view path)
{
    std::vector<std::string_view> segments;
    const bool absolute = path.starts_with('/');
    if (absolute)
        path.remove_prefix(1);
    bool trailingSlash = false;
    while (true) {
        const auto slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        const bool last = slash == std::string_view::npos;
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
            // A final dot segment names a directory, so the result must end in a slash: "/a/b/.."
            // gives "/a/", not "/a".
            trailingSlash = true;
        } else if (segment == ".") {
            trailingSlash = true;
        } else {
            segments.push_back(segment);
            trailingSlash = false;
        }
        if (last)
            break;
        path.remove_prefix(slash + 1);
    }
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0)
            out += '/';
        out += segments[i];
    }
    if (trailingSlash && !out.empty() && out.back() != '/')
        out += '/';
    return out;
}

// Puts the relative path in place of whatever follows the last slash of the base: "/a/b.html" with
// "c.html" gives "/a/c.html". A host without a path counts as its root.
std::string merge(const UrlParts& base, std::string_view relativePath)
{
    if (base.authority && base.path.empty())
        return "/" + std::string(relativePath);
    const auto slash = base.path.rfind('/');
    if (slash == std::string::npos)
        return std::string(relativePath);
    return base.path.substr(0, slash + 1) + std::string(relativePath);
}

std::string compose(const UrlParts& url)
{
    std::string out;
    if (url.scheme)
        out += *url.scheme + ":";
    if (url.authority)
        out += "//" + *url.authority;
    out += url.path;
    if (url.query)
        out += "?" + *url.query;
    if (url.fragment)
        out += "#" + *url.fragment;
    return out;
}

} // namespace

struct UrlResolver::Base
{
    UrlParts parts;
    bool special = false;
};

UrlResolver::UrlResolver(std::string_view base)
    : m_base(std::make_unique<Base>())
{
    m_base->parts = parse(cleanReference(base));
    m_base->special = isSpecialScheme(m_base->parts.scheme);
}

// Defined here because a unique_ptr can delete a Base only where that type is complete.
UrlResolver::~UrlResolver() = default;

std::string UrlResolver::resolve(std::string_view relativeText) const
{
    std::string ref = cleanReference(relativeText);
    // Most addresses on a page (and all of them on a second pass) are already absolute: such an
    // address is returned as written whatever the base, unless a backslash needs turning.
    if (const auto scheme = schemeOf(ref); scheme && std::string_view(ref).substr(scheme->size() + 1).starts_with("//")
        && ref.find('\\') == std::string::npos)
        return ref;
    const UrlParts& base = m_base->parts;
    const bool special = m_base->special;
    if (special)
        backslashesToSlashes(ref);

    UrlParts rel = parse(ref);
    if (rel.scheme) {
        // "http:page.html" on an http page is a relative link to a browser.
        const std::string_view rest = std::string_view(ref).substr(rel.scheme->size() + 1);
        // The test of special comes first because it guarantees that base.scheme holds a value.
        // Links such as "mailto:x" leave here, as do addresses that gained their "//" from
        // backslashes; "http:page.html" goes on as "page.html".
        if (!special || lowerAscii(*rel.scheme) != lowerAscii(*base.scheme) || rest.starts_with("//"))
            return ref;
        rel = parse(rest);
    }
    if (!base.scheme || (!base.authority && !base.path.starts_with('/')))
        return ref; // nothing hierarchical to resolve against

    UrlParts target;
    target.scheme = base.scheme;
    if (rel.authority) {
        target.authority = rel.authority;
        target.path = removeDotSegments(rel.path);
        target.query = rel.query;
    } else {
        target.authority = base.authority;
        if (rel.path.empty()) {
            target.path = base.path;
            target.query = rel.query ? rel.query : base.query;
        } else {
            target.path = removeDotSegments(rel.path.starts_with('/') ? rel.path : merge(base, rel.path));
            target.query = rel.query;
        }
    }
    // The base's fragment is never inherited, so an empty reference yields the base without it.
    target.fragment = rel.fragment;
    if (special && target.authority && target.path.empty())
        target.path = "/";
    return compose(target);
}

std::string resolveUrl(std::string_view base, std::string_view relative)
{
    return UrlResolver(base).resolve(relative);
}

std::string urlOrigin(std::string_view url)
{
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos || scheme == 0)
        return {};
    const std::string name = toAsciiLower(url.substr(0, scheme));
    std::string_view authority = url.substr(scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    if (authority.empty())
        return {};
    std::string host(authority);
    const auto colon = host.rfind(':');
    const bool hasPort = colon != std::string::npos && host.find(']', colon) == std::string::npos;
    if (!hasPort)
        host += name == "https" ? ":443" : name == "http" ? ":80" : ":";
    return name + "://" + toAsciiLower(host);
}

std::string urlHost(std::string_view url)
{
    const auto scheme = url.find("://");
    std::string_view authority = url.substr(scheme == std::string_view::npos ? 0 : scheme + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos)
        authority = authority.substr(at + 1);
    // A port follows the last colon, outside an IPv6 address's brackets.
    if (const auto colon = authority.rfind(':');
        colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos)
        authority = authority.substr(0, colon);
    return toAsciiLower(authority);
}

} // namespace gw::text

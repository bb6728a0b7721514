#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace gw::text {

// Resolves a link against the address of the page it was found on, as a browser does
// (RFC 3986 reference resolution with the WHATWG leniencies pages depend on: surrounding
// blanks and embedded line breaks dropped, "\" as "/" and "http:foo" as relative on web
// addresses). Query and fragment stay as written; nothing is escaped or unescaped.
// An absolute link comes back as it is. Long results are never cut.
std::string resolveUrl(std::string_view base, std::string_view relative);

// "scheme://host:port" of an absolute address, lower case, the port always written; empty for
// anything else. Two addresses of one site have the same origin.
std::string urlOrigin(std::string_view url);

// The host of an address, lower case, without user, password or port ("bbs.example.com" of
// "http://u@BBS.example.com:8080/x"); the text up to the first "/" when there is no scheme.
std::string urlHost(std::string_view url);

// The same for many links found on one page: the page's address is read once.
class UrlResolver final
{
public:
    explicit UrlResolver(std::string_view base);
    ~UrlResolver();
    UrlResolver(const UrlResolver&) = delete;
    UrlResolver& operator=(const UrlResolver&) = delete;

    std::string resolve(std::string_view relative) const;

private:
    struct Base;
    std::unique_ptr<Base> m_base;
};

} // namespace gw::text

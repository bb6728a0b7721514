/*
 * Checks that a link found in a page resolves against the page's address as a browser would do it,
 * and that the host can be taken out of an address. Both tables run through the same parameterised
 * test, one holding standard examples and the other links as real pages write them. Two plain
 * tests add a very long link and the host lookup.
 */
#include "core/text/UrlResolver.h"

#include <gtest/gtest.h>

using gw::text::resolveUrl;

namespace {

// One row: ref is the link as it stands in the page at address base, and expected is the absolute
// address.
struct UrlCase
{
    const char* base;
    const char* ref;
    const char* expected;
};

class ResolveUrl : public testing::TestWithParam<UrlCase>
{
};

TEST_P(ResolveUrl, AsABrowserDoes)
{
    const auto& c = GetParam();
    // Base and link are printed because the rows have no names of their own.
    EXPECT_EQ(resolveUrl(c.base, c.ref), c.expected) << c.base << " + " << c.ref;
}

// The folder of this base is /b/c/; a relative path replaces what follows it, so g gives /b/c/g.
// "../g" drops c and gives /b/g, and "../../../g" asks for one level more than there is and stops
// at the root. A link of only a query keeps "d;p", and one of only a fragment keeps the query too.
constexpr const char* kBase = "http://a/b/c/d;p?q";

// The reference resolution examples of RFC 3986, with a browser's trailing "/" after a bare host.
INSTANTIATE_TEST_SUITE_P(
    Rfc3986, ResolveUrl,
    testing::Values(UrlCase { kBase, "g", "http://a/b/c/g" }, UrlCase { kBase, "./g", "http://a/b/c/g" },
                    UrlCase { kBase, "g/", "http://a/b/c/g/" }, UrlCase { kBase, "/g", "http://a/g" },
                    UrlCase { kBase, "//g", "http://g/" }, UrlCase { kBase, "?y", "http://a/b/c/d;p?y" },
                    UrlCase { kBase, "g?y", "http://a/b/c/g?y" }, UrlCase { kBase, "#s", "http://a/b/c/d;p?q#s" },
                    UrlCase { kBase, "g#s", "http://a/b/c/g#s" }, UrlCase { kBase, "g?y#s", "http://a/b/c/g?y#s" },
                    UrlCase { kBase, ";x", "http://a/b/c/;x" }, UrlCase { kBase, "", "http://a/b/c/d;p?q" },
                    UrlCase { kBase, ".", "http://a/b/c/" }, UrlCase { kBase, "./", "http://a/b/c/" },
                    UrlCase { kBase, "..", "http://a/b/" }, UrlCase { kBase, "../g", "http://a/b/g" },
                    UrlCase { kBase, "../..", "http://a/" }, UrlCase { kBase, "../../g", "http://a/g" },
                    UrlCase { kBase, "../../../g", "http://a/g" }, UrlCase { kBase, "/./g", "http://a/g" },
                    UrlCase { kBase, "/../g", "http://a/g" }, UrlCase { kBase, "g.", "http://a/b/c/g." },
                    UrlCase { kBase, "..g", "http://a/b/c/..g" }, UrlCase { kBase, "./../g", "http://a/b/g" },
                    UrlCase { kBase, "./g/.", "http://a/b/c/g/" }, UrlCase { kBase, "g/../h", "http://a/b/c/h" },
                    UrlCase { kBase, "g;x=1/../y", "http://a/b/c/y" },
                    // Query and fragment are left exactly as written.
                    UrlCase { kBase, "g?y/./x", "http://a/b/c/g?y/./x" },
                    UrlCase { kBase, "g#s/../x", "http://a/b/c/g#s/../x" },
                    UrlCase { kBase, "g?a=%20 b", "http://a/b/c/g?a=%20 b" }));

INSTANTIATE_TEST_SUITE_P(
    Pages, ResolveUrl,
    testing::Values(UrlCase { "http://site.com", "list_2.html", "http://site.com/list_2.html" },
                    UrlCase { "http://site.com/news/", "a.html", "http://site.com/news/a.html" },
                    UrlCase { "http://site.com:8080/news/1.html", "/img/x.gif", "http://site.com:8080/img/x.gif" },
                    UrlCase { "https://site.com/a/b.html", "//cdn.net/x.js", "https://cdn.net/x.js" },
                    UrlCase { "http://site.com/a/b.html", "https://other.org/../x", "https://other.org/../x" },
                    UrlCase { "http://site.com/a/b.html", "javascript:void(0)", "javascript:void(0)" },
                    UrlCase { "http://site.com/a/b.html", "mailto:x@y.z", "mailto:x@y.z" },
                    // What browsers forgive in links copied from pages.
                    UrlCase { "http://site.com/a/b.html", "  c.html\r\n ", "http://site.com/a/c.html" },
                    UrlCase { "http://site.com/a/b.html", "pic\r\nture.jpg", "http://site.com/a/picture.jpg" },
                    UrlCase { "http://site.com/a/b.html", "..\\img\\x.jpg", "http://site.com/img/x.jpg" },
                    UrlCase { "http://site.com/a/b.html", "http:c.html", "http://site.com/a/c.html" },
                    UrlCase { "http://site.com/a/b.html", "HTTP://Other.com/x", "HTTP://Other.com/x" },
                    UrlCase { "http://site.com/a/b.html", "文章/1.html", "http://site.com/a/文章/1.html" },
                    UrlCase { "", "a.html", "a.html" }));

TEST(ResolveUrlLength, LongResultsAreReturnedWhole)
{
    // 300 characters make the result longer than a buffer of 256 could hold.
    const std::string tail(300, 'x');
    EXPECT_EQ(resolveUrl("http://site.com/a/b.html", tail), "http://site.com/a/" + tail);
}

} // namespace

TEST(UrlHost, TheHostAloneInLowerCase)
{
    // User, password, port, path and query are dropped. The colons of an IPv6 address must not be
    // taken for the port's, so the brackets and what they hold stay whole. Without a scheme the
    // host is what precedes the first slash, and an empty address gives an empty host.
    const std::pair<const char*, const char*> cases[] = {
        { "http://u:pw@BBS.Example.com:8080/forum/?a=1", "bbs.example.com" },
        { "https://www.example.com", "www.example.com" },
        { "http://[::1]:8080/x", "[::1]" },
        { "bbs.example.com/forum/", "bbs.example.com" },
        { "", "" },
    };
    for (const auto& [url, host] : cases)
        EXPECT_EQ(gw::text::urlHost(url), host) << url;
}

/*
 * Turns the attachment addresses of an article body into new names under a publish prefix. The two
 * collect functions fill a candidate list; renameAttachments probes each entry, filters by
 * extension, and changes body and attachments together. The caller sets candidates and
 * publishPrefix beforehand. A probe may change the cookies, and the next one starts from what it
 * left.
 */
#include "AttachmentFinder.h"

#include "core/html/HtmlDocument.h"
#include "core/net/Download.h"
#include "core/text/AsciiCase.h"
#include "core/text/Guid.h"
#include "core/text/LineList.h"
#include "core/text/Markers.h"
#include "core/text/Regex.h"
#include "core/text/TextOps.h"
#include "core/text/UrlResolver.h"

#include <algorithm>

namespace gw::collect {

namespace {

std::string cleaned(std::string address)
{
    // Order matters here, because "about:" is the beginning of the other two: taken first, it
    // would turn "about:tabs/b.png" into "tabs/b.png" instead of "/b.png".
    for (const std::string_view prefix : { "about:blank", "about:tabs", "about:" })
        address = text::plainReplace(address, prefix, "", true);
    return address;
}

} // namespace

std::string newGuidName()
{
    return text::newGuidHex();
}

void collectAttachLinks(const std::string& body, const std::string& pattern, std::vector<std::string>& candidates)
{
    const auto token = pattern.find("{AttachURI}");
    // Without the token the pattern is used as a regular expression unchanged. With it, the text
    // on both sides is quoted, so a "." or "?" there matches only itself; token + 11 skips the
    // length of "{AttachURI}".
    const std::string regex = token == std::string::npos
        ? pattern
        : text::quoteLiteral(pattern.substr(0, token)) + "(.*?)" + text::quoteLiteral(pattern.substr(token + 11));
    text::Regex::cached(regex)->forEachMatch(body, [&](const text::RegexMatch& match) {
        candidates.emplace_back(match.group(1));
        return true;
    });
}

std::string collectBodyImages(const std::string& body, const std::string& baseUrl, text::CLocalAttachTypes set,
                              std::vector<std::string>& candidates)
{
    const auto document = html::HtmlDocument::loadFragment(body);
    // Without a document there is nothing to rewrite, so the input is returned and candidates
    // stays untouched.
    if (!document)
        return body;
    auto elements = document->bodyElements();
    const text::UrlResolver resolver(baseUrl);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const std::string tag = it->tagName();
        if (tag == "A" && it->hasAttribute("href")) {
            it->setAttribute("href", resolver.resolve(cleaned(it->attribute("href"))));
        } else if (tag == "IMG" && it->hasAttribute("src")) {
            // The absolute address is written back whether or not images are wanted as candidates;
            // attIMG decides only about the list.
            const std::string address = resolver.resolve(cleaned(it->attribute("src")));
            it->setAttribute("src", address);
            // "A.JPG" and "a.jpg" count as the same address here, and the form listed first is
            // kept.
            const bool listed = std::any_of(candidates.begin(), candidates.end(), [&](const std::string& c) {
                return text::toAsciiUpper(c) == text::toAsciiUpper(address);
            });
            if ((set & text::attIMG) && !listed)
                candidates.push_back(address);
        }
    }
    return document->bodyInnerHtml();
}

AttachmentFinder::AttachmentFinder(std::string body, std::string cookies, std::string articleUrl,
                                   std::string allowedExtensions)
    : body(std::move(body))
    , m_cookies(std::move(cookies))
    , m_articleUrl(std::move(articleUrl))
    , m_allowed(std::move(allowedExtensions))
{
}

bool AttachmentFinder::probeAttachment(const std::string& address)
{
    net::Download probe;
    probe.cookies = m_cookies;
    probe.testMode = true;
    probe.fileName = "AttachTemp";
    probe.referer = m_articleUrl;
    probe.timeout = std::chrono::milliseconds(15000);
    probe.url = text::toAsciiUpper(address).find("HTTP://") == std::string::npos
        ? text::resolveUrl(m_articleUrl, address)
        : address;
    probe.probeFile();
    // Kept for the next probe, so cookies changed along the way carry through the whole candidate
    // list.
    m_cookies = probe.cookies;
    lastExtension = probe.fileExt();
    return !lastExtension.empty();
}

bool AttachmentFinder::renameAttachments()
{
    if (candidates.empty())
        return false;
    // Both sides are put in upper case, so a reported "jpg" matches a rule that lists "JPG".
    const std::string allowed = text::toAsciiUpper(text::joinLines(text::splitLines(m_allowed)));
    for (const auto& candidate : candidates) {
        if (!probeAttachment(candidate))
            continue;
        if (allowed.find(text::toAsciiUpper(lastExtension)) == std::string::npos)
            continue;
        // A fresh name for each candidate keeps files apart even when their source addresses end
        // in the same file name.
        const std::string name = newGuidName() + "." + lastExtension;
        const std::string source = text::resolveUrl(m_articleUrl, candidate);
        // The image pass may already have made a relative candidate absolute in the body;
        // that form is rewritten first, or the relative text would be replaced inside it.
        if (source != candidate)
            body = text::plainReplace(body, source, publishPrefix + name);
        body = text::plainReplace(body, candidate, publishPrefix + name);
        // Records the resolved address, so the entry can be used without knowing the article page
        // it came from.
        attachments.append(name, source);
    }
    // Reached whenever candidates existed; check attachments to learn whether any were kept.
    return true;
}

} // namespace gw::collect

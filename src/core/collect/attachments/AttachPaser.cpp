/*
 * Gathers attachment addresses from an article body, probes them and rewrites the body to new file
 * names. CollectAttachLinks and CollectBodyImages append to a candidate list, which
 * RenameAttachments then works through with ProbeAttachment. Candidates and PublishPrefix have to
 * be set before RenameAttachments runs, since it reads both. Cookies pass from one probe to the
 * next through m_cookies.
 */
#include "AttachPaser.h"

#include "core/html/HtmlDocument.h"
#include "core/net/HttpCustomGet.h"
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
    // The longer prefixes go first: "about:blank/a.jpg" becomes "/a.jpg", while removing "about:"
    // first would leave "blank/a.jpg".
    for (const std::string_view prefix : { "about:blank", "about:tabs", "about:" })
        address = text::PlainReplace(address, prefix, "", true);
    return address;
}

} // namespace

std::string NewGuidName()
{
    return text::NewGuidHex();
}

void CollectAttachLinks(const std::string& body, const std::string& pattern, std::vector<std::string>& candidates)
{
    const auto token = pattern.find("{AttachURI}");
    // The token is 11 characters long, hence the + 11. The pattern src="{AttachURI}" turns into
    // the quoted text src=", the group (.*?) and a quoted ", so group 1 is the shortest text
    // between the two.
    const std::string regex = token == std::string::npos
        ? pattern
        : text::QuoteLiteral(pattern.substr(0, token)) + "(.*?)" + text::QuoteLiteral(pattern.substr(token + 11));
    // Repeated addresses are appended again; this function does not compare with what candidates
    // already holds.
    text::Regex::cached(regex)->forEachMatch(body, [&](const text::RegexMatch& match) {
        candidates.emplace_back(match.group(1));
        return true;
    });
}

std::string CollectBodyImages(const std::string& body, const std::string& baseUrl, text::CLocalAttachTypes set,
                              std::vector<std::string>& candidates)
{
    const auto document = html::HtmlDocument::loadFragment(body);
    // A body that cannot be loaded comes back unchanged and adds no candidates.
    if (!document)
        return body;
    auto elements = document->bodyElements();
    const text::UrlResolver resolver(baseUrl);
    // Elements are visited from last to first, so new image addresses are appended in that
    // reversed order.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        const std::string tag = it->tagName();
        if (tag == "A" && it->hasAttribute("href")) {
            it->setAttribute("href", resolver.resolve(cleaned(it->attribute("href"))));
        } else if (tag == "IMG" && it->hasAttribute("src")) {
            const std::string address = resolver.resolve(cleaned(it->attribute("src")));
            it->setAttribute("src", address);
            // Compares with candidates from earlier passes too, so an image the pattern already
            // found in the same absolute form is not added twice.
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
    : Body(std::move(body))
    , m_cookies(std::move(cookies))
    , m_articleUrl(std::move(articleUrl))
    , m_allowed(std::move(allowedExtensions))
{
}

bool AttachmentFinder::ProbeAttachment(const std::string& address)
{
    net::Download probe;
    probe.cookies = m_cookies;
    probe.TestMode = true;
    probe.fileName = "AttachTemp";
    probe.referer = m_articleUrl;
    probe.Timeout = std::chrono::milliseconds(15000);
    probe.url = text::toAsciiUpper(address).find("HTTP://") == std::string::npos
        ? text::ResolveURL(m_articleUrl, address)
        : address;
    probe.ProbeFile();
    m_cookies = probe.cookies;
    // Overwritten by each probe, so an empty result also clears the extension of the candidate
    // before.
    LastExtension = probe.FileExt();
    return !LastExtension.empty();
}

bool AttachmentFinder::RenameAttachments()
{
    if (Candidates.empty())
        return false;
    const std::string allowed = text::toAsciiUpper(text::joinLines(text::splitLines(m_allowed)));
    for (const auto& candidate : Candidates) {
        // A skipped candidate keeps its old address in the body and gets no entry in Attachments.
        if (!ProbeAttachment(candidate))
            continue;
        if (allowed.find(text::toAsciiUpper(LastExtension)) == std::string::npos)
            continue;
        // The extension is the one the probe reported, not the one written in the address.
        const std::string name = NewGuidName() + "." + LastExtension;
        const std::string source = text::ResolveURL(m_articleUrl, candidate);
        // The image pass may already have made a relative candidate absolute in the body;
        // that form is rewritten first, or the relative text would be replaced inside it.
        if (source != candidate)
            Body = text::PlainReplace(Body, source, PublishPrefix + name);
        Body = text::PlainReplace(Body, candidate, PublishPrefix + name);
        Attachments.append(name, source);
    }
    // True says that there were candidates, even if none of them was renamed.
    return true;
}

} // namespace gw::collect

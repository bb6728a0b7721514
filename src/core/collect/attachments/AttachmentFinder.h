#pragma once

#include "core/text/NameValueList.h"
#include "core/text/SetText.h"

#include <string>
#include <vector>

namespace gw::collect {

// Appends the addresses a rule's attachment pattern finds in a body: "prefix{AttachURI}suffix"
// as a literal pair, or a regular expression whose group 1 is the address. Throws
// text::RegexError for a pattern that does not compile.
void collectAttachLinks(const std::string& body, const std::string& pattern, std::vector<std::string>& candidates);

// Makes the body's link and image addresses absolute; with attIMG appends image addresses not
// yet listed (without regard to case). Returns the body as the document writes it.
std::string collectBodyImages(const std::string& body, const std::string& baseUrl, text::CLocalAttachTypes set,
                              std::vector<std::string>& candidates);

// Probes an article page's attachment candidates, keeps those of an allowed type, names each
// anew and points the body at its future address under the publish prefix.
class AttachmentFinder final
{
public:
    AttachmentFinder(std::string body, std::string cookies, std::string articleUrl, std::string allowedExtensions);

    // True when the probe reported a file extension (kept in lastExtension).
    bool probeAttachment(const std::string& address);
    // False when there are no candidates.
    bool renameAttachments();

    std::string body;
    std::vector<std::string> candidates;
    std::string publishPrefix;
    // name`source address lines
    text::NameValueList attachments { '`' };
    std::string lastExtension;

private:
    std::string m_cookies;
    std::string m_articleUrl;
    std::string m_allowed;
};

// A new attachment name: 32 upper-case hexadecimal digits of a fresh GUID.
std::string newGuidName();

} // namespace gw::collect

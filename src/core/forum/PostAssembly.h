#pragma once

#include "PostVerdict.h"
#include "core/model/Forum.h"
#include "core/model/ForumRecords.h"

#include <string>
#include <vector>

namespace gw::forum {

struct AssembledPost
{
    std::vector<std::string> lines;
    std::string contentType;
    std::string postUrl;
    std::size_t replaced = 0; // characters the forum's charset lacks, sent as "?"
};

// Converts every field value to the forum's charset (resolvedCharset, when the configuration
// says "自动识别"; characters it lacks become "?"), builds the body the forum
// takes (FmPostType 0 multipart, 1 url-encoded) and picks the submission address: the form action when it is longer
// than 3 characters, resolved against the forum's base address, else the post page address. Throws std::runtime_error
// when the body cannot be assembled.
AssembledPost assemblePost(const model::Forum& forum, const model::FormFields& fields, const std::string& postPageUrl,
                           bool convertValues = true);

// Judges a forum's answer to a post (raw bytes in the forum's charset, after redirects): the
// forum's PostOKinfo markers; else a FloodInfo marker makes it "too fast" (waitSeconds: what the
// forum asked for, 0 when it named nothing); else a refusal. message: the forum's words.
PostVerdict judgePost(const model::Forum& forum, const std::string& rawAnswer, const std::string& finalUrl,
                      bool redirected, std::string& message, int& waitSeconds);

// Whether the post goes as HTML (Discuz!'s htmlon=1): only then does the forum show a numeric
// reference ("&#8364;") as its character; in other posts it shows the reference's own text.
bool sendsHtml(const model::FormFields& fields);

// Fields of kind 2 whose value is exactly "{ttitle}" or "{tcontent}" get the article's. In a
// post sent as HTML the body's characters that the forum's charset lacks become numeric
// references (the title stays text): returns how many.
std::size_t fillArticleFields(const model::Forum& forum, model::FormFields& fields, const std::string& title,
                              const std::string& content);

} // namespace gw::forum

#pragma once

#include "BBSconfig.h"
#include "ForumRecords.h"

#include <string>
#include <vector>

namespace gw::forum {

struct AssembledPost
{
    std::vector<std::string> lines;
    std::string contentType;
    std::string postUrl;
};

// Converts every field value to the forum's charset (resolvedCharset, when the configuration
// says "自动识别"), builds the body the forum takes (FmPostType 0 multipart, 1 url-encoded) and
// picks the submission address: the form action when it is longer than 3 characters, resolved
// against BBSUrl + "/", else the post page address. Throws std::runtime_error when the body
// cannot be assembled.
AssembledPost AssemblePost(const TBBSconfig& forum, const TPostInfo& fields, const std::string& postPageUrl,
    bool convertValues = true);

// Fields of kind 2 whose value is exactly "{ttitle}" or "{tcontent}" get the article's.
void FillArticleFields(TPostInfo& fields, const std::string& title, const std::string& content);

} // namespace gw::forum

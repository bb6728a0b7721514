#include "PostAssembly.h"

#include "AccountPool.h"
#include "ForumAnswer.h"
#include "core/charset/Charset.h"
#include "core/net/FormBodies.h"
#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"
#include "core/text/UrlResolver.h"

#include <algorithm>
#include <stdexcept>

namespace gw::forum {

AssembledPost assemblePost(const model::Forum& forum, const model::FormFields& fields, const std::string& postPageUrl,
                           bool convertValues)
{
    model::FormFields converted = fields;
    AssembledPost post;
    if (convertValues) {
        for (auto& field : converted)
            field.value = charset::fromLocalCounting(field.value, forum.charset, false, post.replaced);
    }
    const net::FormBody body
        = forum.postEncoding == 1 ? net::buildUrlEncodedBody(converted) : net::buildMultipartBody(converted);
    post.lines = body.lines;
    post.contentType = body.contentType;
    const std::string action(text::trimmed(body.formAction));
    // A placeholder the post page never filled is no address to post to.
    if (action.starts_with('{') && action.ends_with('}'))
        throw std::runtime_error("the form action was never filled: " + action);
    post.postUrl = action.size() > 3 ? text::resolveUrl(forum.baseUrl(), action) : postPageUrl;
    return post;
}

PostVerdict judgePost(const model::Forum& forum, const std::string& rawAnswer, const std::string& finalUrl,
                      bool redirected, std::string& message, int& waitSeconds)
{
    const std::string answer = charset::toLocal(rawAnswer, forum.charset);
    message.clear();
    waitSeconds = 0;
    if (answerMatches(forum.postMarkers, { finalUrl, answer, redirected }, forum.emptyAnswerPosts))
        return PostVerdict::Posted;
    message = forumMessage(answer);
    if (message.empty() && text::isBlank(answer))
        message = redirected ? "转到 " + finalUrl : "论坛返回空白页";
    if (saysTooFast(forum, answer)) {
        waitSeconds = waitSecondsIn(message);
        return PostVerdict::TooFast;
    }
    return PostVerdict::Refused;
}

bool sendsHtml(const model::FormFields& fields)
{
    return std::any_of(fields.begin(), fields.end(), [](const model::FormField& field) {
        return text::toAsciiLower(field.name) == "htmlon" && text::trimmed(field.value) == "1";
    });
}

std::size_t fillArticleFields(const model::Forum& forum, model::FormFields& fields, const std::string& title,
                              const std::string& content)
{
    std::size_t referenced = 0;
    std::string body = content;
    if (sendsHtml(fields)) {
        // Written as references in the forum's charset and read back: the characters it has stay.
        body = charset::toLocal(charset::fromLocalCounting(content, forum.charset, true, referenced), forum.charset);
    }
    for (auto& field : fields) {
        if (field.varType != model::VarToken)
            continue;
        if (field.value == "{ttitle}")
            field.value = title;
        else if (field.value == "{tcontent}")
            field.value = body;
    }
    return referenced;
}

} // namespace gw::forum

#include "PostAssembly.h"

#include "core/charset/Charset.h"
#include "core/net/FormBodies.h"
#include "core/text/LineList.h"
#include "core/text/UrlResolver.h"

namespace gw::forum {

AssembledPost AssemblePost(const TBBSconfig& forum, const TPostInfo& fields, const std::string& postPageUrl,
    bool convertValues)
{
    TPostInfo converted = fields;
    if (convertValues) {
        for (auto& field : converted)
            field.TPVAR = charset::FromLocal(field.TPVAR, forum.BBSCharSet);
    }
    const net::FormBody body
        = forum.FmPostType == 1 ? net::BuildUrlEncodedBody(converted) : net::BuildMultipartBody(converted);
    AssembledPost post;
    post.lines = body.lines;
    post.contentType = body.contentType;
    const std::string action(text::trimmed(body.formAction));
    post.postUrl = action.size() > 3 ? text::ResolveURL(forum.BBSUrl + "/", action) : postPageUrl;
    return post;
}

void FillArticleFields(TPostInfo& fields, const std::string& title, const std::string& content)
{
    for (auto& field : fields) {
        if (field.VARType != VarToken)
            continue;
        if (field.TPVAR == "{ttitle}")
            field.TPVAR = title;
        else if (field.TPVAR == "{tcontent}")
            field.TPVAR = content;
    }
}

} // namespace gw::forum

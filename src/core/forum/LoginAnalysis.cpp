#include "LoginAnalysis.h"

#include "FormReader.h"
#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/text/UrlResolver.h"

namespace gw::forum {

LoginPageFields AnalyseLoginPage(const std::string& loginUrl, const model::Proxy& proxy)
{
    LoginPageFields result;
    const FetchedPage fetched = FetchPage(loginUrl, {}, proxy, true);
    if (!fetched.ok) {
        result.error = fetched.error;
        return result;
    }
    std::string charsetName;
    charset::DetectCharset(fetched.page, charsetName, charset::CharsetOfContentType(fetched.headers));
    for (auto& element : ParsHtmElementToArray(charset::ToLocal(fetched.page, charsetName), "login")) {
        if (element.type == "Action")
            result.actions.push_back(text::ResolveURL(loginUrl, element.value));
        else if (!element.name.empty())
            result.fields.push_back(std::move(element));
    }
    result.ok = true;
    return result;
}

} // namespace gw::forum

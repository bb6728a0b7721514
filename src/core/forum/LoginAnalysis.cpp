#include "LoginAnalysis.h"

#include "FormReader.h"
#include "WebForms.h"
#include "core/charset/Charset.h"
#include "core/text/UrlResolver.h"

namespace gw::forum {

LoginPageFields analyseLoginPage(const std::string& loginUrl, const model::Proxy& proxy)
{
    LoginPageFields result;
    const FetchedPage fetched = fetchPage(loginUrl, {}, proxy, true);
    if (!fetched.ok) {
        result.error = fetched.error;
        return result;
    }
    std::string charsetName;
    charset::detectCharset(fetched.page, charsetName, charset::charsetOfContentType(fetched.headers));
    for (auto& element : parsHtmElementToArray(charset::toLocal(fetched.page, charsetName), "login")) {
        if (element.type == "Action")
            result.actions.push_back(text::resolveUrl(loginUrl, element.value));
        else if (!element.name.empty())
            result.fields.push_back(std::move(element));
    }
    result.ok = true;
    return result;
}

} // namespace gw::forum

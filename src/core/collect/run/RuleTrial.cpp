#include "RuleTrial.h"

namespace gw::collect {

bool RuleTrial::buildPostData(std::vector<std::string>&, std::string&, const std::string& page)
{
    // The title replacements are left out: the preview shows the title as extracted.
    bool ok = extract(page, withForum(), false);
    model::FormFields fields;
    if (withForum()) {
        ok = prepareFields() && ok;
        if (m_target)
            fields = m_target->postFields;
    }
    if (onTestResult)
        onTestResult(m_title, m_body, fields, preConversionBody, preConversionBody);
    return ok;
}

} // namespace gw::collect

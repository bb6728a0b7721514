#include "RuleTest.h"

namespace gw::collect {

bool RuleTrial::BuildPostData(std::vector<std::string>&, std::string&, const std::string& page)
{
    // The title replacements are left out: the preview shows the title as extracted.
    bool ok = extract(page, withForum(), false);
    model::FormFields fields;
    if (withForum()) {
        ok = prepareFields() && ok;
        if (m_site)
            fields = m_site->PostFields;
    }
    if (OnTestResult)
        OnTestResult(m_title, m_body, fields, PreConversionBody, PreConversionBody);
    return ok;
}

} // namespace gw::collect

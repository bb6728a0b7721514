#include "RuleTest.h"

namespace gw::collect {

bool TRuleTest::BuildPostData(std::vector<std::string>&, std::string&, const std::string& page)
{
    // The title replacements are left out: the preview shows the title as extracted.
    const bool ok = extract(page, withForum(), false);
    if (OnTestResult)
        OnTestResult(m_title, m_body, PostFields, PreConversionBody, PreConversionBody);
    return ok;
}

} // namespace gw::collect

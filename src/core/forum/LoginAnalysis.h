#pragma once

#include "core/model/ForumRecords.h"
#include "core/model/Proxy.h"

#include <string>
#include <vector>

namespace gw::forum {

// What the rule editor's "自动分析" finds on a source site's login page.
struct LoginPageFields
{
    bool ok = false;
    std::string error;
    model::PageFormElements fields; // name, type and current value, in page order; no forms
    std::vector<std::string> actions; // every form's action, absolute
};

LoginPageFields analyseLoginPage(const std::string& loginUrl, const model::Proxy& proxy = {});

} // namespace gw::forum

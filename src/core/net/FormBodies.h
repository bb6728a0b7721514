#pragma once

#include "core/text/ForumRecords.h"

#include <string>
#include <vector>

namespace gw::net {

// A post body as the request layer sends it: lines, each written with CR LF after it.
struct FormBody
{
    std::vector<std::string> lines;
    std::string contentType;
    std::string formAction; // the value of the last field whose name contains "Form-"
};

// Fields whose name contains "Form-" are the form's address, never part of a body. Values are
// bytes already in the forum's charset; names are written as they are.
FormBody BuildMultipartBody(const forum::TPostInfo& fields);
FormBody BuildUrlEncodedBody(const forum::TPostInfo& fields);

} // namespace gw::net

#pragma once

#include "core/model/ForumRecords.h"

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
FormBody buildMultipartBody(const model::FormFields& fields);
FormBody buildUrlEncodedBody(const model::FormFields& fields);

} // namespace gw::net

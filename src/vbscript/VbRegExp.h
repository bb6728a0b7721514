#pragma once

#include "VbValue.h"

#include <memory>

namespace gw::vbscript {

// New RegExp: Pattern, Global, IgnoreCase, Multiline; Test, Replace, Execute. JavaScript's
// regular expressions, run by PCRE2 on UTF-16.
std::shared_ptr<VbObject> newRegExp();

} // namespace gw::vbscript

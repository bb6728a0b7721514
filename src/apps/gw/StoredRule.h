#pragma once

#include "core/model/Forum.h"
#include "core/model/Rule.h"

#include <string>

namespace gw::store {
class Database;
}

namespace gw::cli {

// The stored rule of that title; throws "no rule named ..." when there is none.
model::Rule loadRule(store::Database& db, const std::string& title);
// The stored forum of that name; throws "no forum named ..." when there is none.
model::Forum loadForum(store::Database& db, const std::string& name);

} // namespace gw::cli

#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace gw::model {

// One field of a plain record, by column name, so the store and exchange files can walk
// a record's fields in their declared order without repeating the list.
template <typename Record> struct FieldDesc
{
    std::string_view name;
    std::variant<int Record::*, bool Record::*, std::string Record::*> member;
};

} // namespace gw::model

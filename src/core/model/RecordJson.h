#pragma once

// Records as JSON objects keyed by their column names: gw's show and save commands and the forum
// documents of the store. Includes nlohmann/json: for the core's own sources and gw's commands.

#include "FieldTable.h"

#include <nlohmann/json.hpp>

#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>

namespace gw::model {

// What `show` prints instead of a stored password; `save` keeps the stored one when it reads it.
inline constexpr const char* kMaskedSecret = "********";

// A record as a JSON object keyed by column names, in declared order; the named text fields
// are masked when they hold something.
template <typename Record>
nlohmann::ordered_json recordToJson(const Record& record, std::span<const model::FieldDesc<Record>> fields,
                                    const std::set<std::string>& masked = {})
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& field : fields) {
        const std::string key(field.name);
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, std::string>)
                    object[key] = masked.contains(key) && !(record.*member).empty() ? kMaskedSecret : record.*member;
                else
                    object[key] = record.*member;
            },
            field.member);
    }
    return object;
}

// Reads the keys of a JSON object into a record. A key that is neither a field nor in
// extraKeys is an error naming it, as is a value of the wrong kind.
template <typename Record>
void jsonToRecord(const nlohmann::json& object, Record& record, std::span<const model::FieldDesc<Record>> fields,
                  const std::set<std::string>& extraKeys = {})
{
    if (!object.is_object())
        throw std::runtime_error("expected a JSON object");
    for (const auto& item : object.items()) {
        const std::string& key = item.key();
        const nlohmann::json& value = item.value();
        if (extraKeys.contains(key))
            continue;
        const model::FieldDesc<Record>* field = nullptr;
        for (const auto& candidate : fields) {
            if (candidate.name == key)
                field = &candidate;
        }
        if (!field)
            throw std::runtime_error("unknown key \"" + key + "\"");
        std::visit(
            [&](auto member) {
                using Value = std::decay_t<decltype(record.*member)>;
                if constexpr (std::is_same_v<Value, std::string>) {
                    if (!value.is_string())
                        throw std::runtime_error("\"" + key + "\" must be a text");
                    record.*member = value.template get<std::string>();
                } else if constexpr (std::is_same_v<Value, bool>) {
                    if (!value.is_boolean() && !value.is_number_integer())
                        throw std::runtime_error("\"" + key + "\" must be true or false");
                    record.*member
                        = value.is_boolean() ? value.template get<bool>() : value.template get<long long>() != 0;
                } else {
                    if (!value.is_number_integer())
                        throw std::runtime_error("\"" + key + "\" must be a whole number");
                    record.*member = value.template get<int>();
                }
            },
            field->member);
    }
}

// A text value of an object ("" when missing); another kind is an error naming the key.
inline std::string textValue(const nlohmann::json& object, const std::string& key, const std::string& context)
{
    const auto it = object.find(key);
    if (it == object.end())
        return {};
    if (!it->is_string())
        throw std::runtime_error(context + ": \"" + key + "\" must be a text");
    return it->get<std::string>();
}

} // namespace gw::model

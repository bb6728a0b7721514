#pragma once

#include "core/model/RecordJson.h"

#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace gw::cli {

using model::jsonToRecord;
using model::kMaskedSecret;
using model::recordToJson;
using model::textValue;

// The columns of a table that are shown masked.
std::set<std::string> secretsOf(const char* table);

// The text of a file, or of standard input for "-".
std::string readDocumentText(const std::string& path);
// A JSON document from a file, or standard input for "-".
nlohmann::json readJsonDocument(const std::string& path);

} // namespace gw::cli

#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace gwtest {

// A forum document from one of the shipped presets, at the given address with one account.
inline nlohmann::json presetForum(const std::string& preset, const std::string& url, const std::string& user,
                                  const std::string& password)
{
    std::ifstream in(std::string(GW_PRESETS_DIR) + "/" + preset + ".json");
    nlohmann::json document = nlohmann::json::parse(in);
    document["forum"]["BBSUrl"] = url;
    document["accounts"] = { { { "UserName", user }, { "PassWd", password } } };
    return document;
}

} // namespace gwtest

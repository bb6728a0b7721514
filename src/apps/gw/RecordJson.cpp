/*
 * Reads JSON documents, picks optional text values out of them, and names the table columns to
 * mask. Failures to open or parse become std::runtime_error with a readable message.
 */
#include "RecordJson.h"

#include "StreamIo.h"
#include "core/store/Schema.h"

#include <fstream>
#include <iterator>

namespace gw::cli {

nlohmann::json readJsonDocument(const std::string& path)
{
    std::string text;
    if (path == "-") {
        text = readStandardInput();
    } else {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot read " + path);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error("not valid JSON: " + std::string(e.what()));
    }
}

// A missing key gives an empty string, but a key that is present must hold a string: null or a
// number throws, with context at the head of the message.
std::string textValue(const nlohmann::json& object, const std::string& key, const std::string& context)
{
    const auto it = object.find(key);
    if (it == object.end())
        return {};
    if (!it->is_string())
        throw std::runtime_error(context + ": \"" + key + "\" must be a text");
    return it->get<std::string>();
}

std::set<std::string> secretsOf(const char* table)
{
    const auto names = store::Schema::secretColumns(table);
    return { names.begin(), names.end() };
}

} // namespace gw::cli

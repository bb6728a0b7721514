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

std::set<std::string> secretsOf(const char* table)
{
    const auto names = store::Schema::secretColumns(table);
    return { names.begin(), names.end() };
}

} // namespace gw::cli

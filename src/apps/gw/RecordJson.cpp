#include "RecordJson.h"

#include "StreamIo.h"
#include "core/store/Schema.h"

#include <fstream>
#include <iterator>

namespace gw::cli {

std::string readDocumentText(const std::string& path)
{
    if (path == "-")
        return readStandardInput();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

nlohmann::json readJsonDocument(const std::string& path)
{
    const std::string text = readDocumentText(path);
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

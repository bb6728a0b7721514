#include "MimeTypes.h"

#include "core/text/AsciiCase.h"
#include "core/text/LineList.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace gw::net {

namespace {

// The map changes only inside the one-time load. Callers that arrive during the load wait for it,
// so each reference handed out is to a finished map, which several threads can read without a
// lock.
const std::map<std::string, std::string, std::less<>>& table()
{
    static std::once_flag once;
    static std::map<std::string, std::string, std::less<>> types = { { "image/jpeg", "jpg" },
                                                                     { "image/pjpeg", "jpg" },
                                                                     { "image/gif", "gif" },
                                                                     { "image/png", "png" },
                                                                     { "image/bmp", "bmp" },
                                                                     { "image/x-ms-bmp", "bmp" },
                                                                     { "image/webp", "webp" },
                                                                     { "image/x-icon", "ico" },
                                                                     { "application/x-shockwave-flash", "swf" },
                                                                     { "video/x-ms-wmv", "wmv" },
                                                                     { "video/x-ms-asf", "asf" },
                                                                     { "audio/x-ms-wma", "wma" },
                                                                     { "application/vnd.rn-realmedia", "rm" },
                                                                     { "audio/x-pn-realaudio", "rm" },
                                                                     { "application/vnd.rn-realmedia-vbr", "rmvb" },
                                                                     { "video/mp4", "mp4" },
                                                                     { "audio/mpeg", "mp3" },
                                                                     { "video/x-flv", "flv" },
                                                                     { "application/zip", "zip" },
                                                                     { "application/x-zip-compressed", "zip" },
                                                                     { "application/x-rar-compressed", "rar" },
                                                                     { "application/vnd.rar", "rar" },
                                                                     { "application/x-7z-compressed", "7z" },
                                                                     { "application/pdf", "pdf" },
                                                                     { "application/msword", "doc" },
                                                                     { "text/html", "htm" },
                                                                     { "text/plain", "txt" },
                                                                     { "text/css", "css" },
                                                                     { "application/javascript", "js" },
                                                                     { "application/x-javascript", "js" } };
    // If the file cannot be opened, the first getline fails and the built-in entries stand alone.
    std::call_once(once, [] {
        std::ifstream in("/etc/mime.types");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty() || line[0] == '#')
                continue;
            std::istringstream words(line);
            std::string type;
            std::string extension;
            // A line with a type but no extension fails the second read and is skipped; of several
            // extensions the first is taken. try_emplace leaves an existing key alone, so the
            // built-in choice wins: image/jpeg stays jpg even if the file lists jpeg first.
            if (words >> type >> extension)
                types.try_emplace(type, extension);
        }
    });
    return types;
}

} // namespace

std::string extensionOfMimeType(std::string_view contentType)
{
    const std::string type = text::toAsciiLower(text::trimmed(contentType.substr(0, contentType.find(';'))));
    if (type.empty() || type == "application/octet-stream")
        return {};
    const auto& types = table();
    const auto it = types.find(type);
    return it == types.end() ? std::string() : it->second;
}

std::string extensionOfUrl(std::string_view url)
{
    url = url.substr(0, url.find_first_of("?#"));
    const auto scheme = url.find("://");
    if (scheme != std::string_view::npos) {
        const auto path = url.find('/', scheme + 3);
        url = path == std::string_view::npos ? std::string_view() : url.substr(path);
    }
    const std::string_view segment = url.substr(url.rfind('/') == std::string_view::npos ? 0 : url.rfind('/') + 1);
    const auto dot = segment.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(segment.substr(dot + 1));
}

} // namespace gw::net

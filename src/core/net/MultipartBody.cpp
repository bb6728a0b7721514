#include "MultipartBody.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gw::net {

std::string MultipartBody::timeBoundary()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local {};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%m%d%y%H%M%S", &local);
    char zzz[8];
    std::snprintf(zzz, sizeof zzz, "%03d", static_cast<int>(millis));
    return std::string(27, '-') + stamp + zzz;
}

MultipartBody::MultipartBody()
    : m_boundary(timeBoundary())
{
}

MultipartBody::MultipartBody(std::string boundary)
    : m_boundary(std::move(boundary))
{
}

void MultipartBody::partHeader()
{
    m_data += "\r\n--";
    m_data += m_boundary;
    m_data += "\r\n";
}

void MultipartBody::addFormField(std::string_view name, std::string_view value)
{
    partHeader();
    m_data += "Content-Disposition: form-data; name=\"";
    m_data += name;
    m_data += "\"\r\n\r\n";
    m_data += value;
}

void MultipartBody::addFile(std::string_view fieldName, std::string_view fileName, std::string_view content,
                            std::string_view contentType)
{
    partHeader();
    m_data += "Content-Disposition: form-data; name=\"";
    m_data += fieldName;
    m_data += "\"; filename=\"";
    m_data += fileName;
    m_data += "\"\r\nContent-Length: " + std::to_string(content.size());
    m_data += "\r\nContent-Type: ";
    m_data += contentType;
    m_data += "\r\n\r\n";
    m_data += content;
}

void MultipartBody::addFileFromPath(std::string_view fieldName, const std::filesystem::path& path,
                                    std::string_view contentType)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    const std::string content { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    addFile(fieldName, path.string(), content, contentType);
}

void MultipartBody::finishBody()
{
    m_data += "\r\n--";
    m_data += m_boundary;
    m_data += "--\r\n";
}

} // namespace gw::net

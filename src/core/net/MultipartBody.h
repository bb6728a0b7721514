#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gw::net {

// A multipart/form-data body built in memory. The boundary is 27 hyphens and the local time
// "mmddyyhhnnsszzz" at creation.
class MultipartBody final
{
public:
    MultipartBody();
    // With a boundary of the caller's choosing (a fresh one after a collision).
    explicit MultipartBody(std::string boundary);

    const std::string& boundary() const { return m_boundary; }
    std::string requestContentType() const { return "multipart/form-data; boundary=" + m_boundary; }
    const std::string& data() const { return m_data; }

    void addFormField(std::string_view name, std::string_view value);
    void addFile(std::string_view fieldName, std::string_view fileName, std::string_view content,
                 std::string_view contentType);
    // Throws std::runtime_error when the file cannot be read.
    void addFileFromPath(std::string_view fieldName, const std::filesystem::path& path, std::string_view contentType);
    void finishBody();

    static std::string timeBoundary();

private:
    void partHeader();

    std::string m_boundary;
    std::string m_data;
};

} // namespace gw::net

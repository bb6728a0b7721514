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

    const std::string& Boundary() const { return m_boundary; }
    std::string RequestContentType() const { return "multipart/form-data; boundary=" + m_boundary; }
    const std::string& Data() const { return m_data; }

    void AddFormField(std::string_view name, std::string_view value);
    void AddFile(std::string_view fieldName, std::string_view fileName, std::string_view content,
                 std::string_view contentType);
    // Throws std::runtime_error when the file cannot be read.
    void AddFileFromPath(std::string_view fieldName, const std::filesystem::path& path, std::string_view contentType);
    void FinishBody();

    static std::string TimeBoundary();

private:
    void partHeader();

    std::string m_boundary;
    std::string m_data;
};

} // namespace gw::net

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gw::store {

// Packets: several files in one (".gwr" rules, ".gwp" forum plugins). The header is text
// lines, each ended by CR LF: the file count, then each file's size and name; the last name is
// followed directly by "|". The files' bytes follow the header's final CR LF, so the data
// starts three bytes after the "|". A packet from elsewhere is untrusted: every size and name
// is checked before anything is written.
class PacketFile final
{
public:
    static constexpr std::size_t kMaxFiles = 256;

    // False with message set ("文件:" path "\r不存在程序将停止打包!") when an input is missing.
    bool packFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& packet);
    // The count line, size and name lines ("|" removed), then the data position ("|" + 1).
    // Throws StoreError for a file that is no packet.
    std::vector<std::string> readPacketHeader(const std::filesystem::path& packet);
    // Writes each file into the folder under its name (last component only). Throws StoreError
    // and writes nothing when the packet is damaged or names a file unsafely.
    bool unpackFiles(const std::filesystem::path& packet, const std::filesystem::path& folder,
                     const std::vector<std::string>& header);

    std::string message;
};

} // namespace gw::store

// Packets and exchange tables from elsewhere: a damaged one writes nothing, and nothing ever
// lands outside the folder it is unpacked into.
#include "FuzzInput.h"
#include "core/store/PacketFile.h"
#include "core/store/StoreError.h"
#include "core/store/TableFile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path root
        = std::filesystem::temp_directory_path() / ("gw-packet-fuzz-" + std::to_string(::getpid()));
    const auto inside = root / "inside";
    // Starts every input from an empty folder, so files left by the previous one cannot be blamed
    // on this one.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(inside);
    const auto packet = root / "p.gwr";
    std::ofstream(packet, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    gw::store::PacketFile file;
    bool unpacked = false;
    try {
        // The header is read before unpackFiles() runs; a StoreError from either leaves unpacked
        // false.
        unpacked = file.unpackFiles(packet, inside, file.readPacketHeader(packet));
    } catch (const gw::store::StoreError&) {
    }
    // Only the packet and its target folder belong in root. An entry named ../x would land beside
    // them and make the count 1.
    std::size_t outside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root))
        outside += entry.path() != inside && entry.path() != packet;
    if (outside != 0 || (!unpacked && !std::filesystem::is_empty(inside)))
        std::abort();
    // The same bytes are then read as an exchange table, where a StoreError is an accepted answer.
    try {
        gw::store::readTableFile(packet);
    } catch (const gw::store::StoreError&) {
    }
    return 0;
}

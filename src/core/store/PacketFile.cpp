#include "PacketFile.h"

#include "StoreError.h"
#include "core/text/LineList.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace gw::store {

namespace {

constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
constexpr std::size_t kMaxNameBytes = 255;

std::string readAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw StoreError("cannot read " + file.string());
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

std::uint64_t size(const std::string& text, const std::filesystem::path& packet)
{
    std::uint64_t value = 0;
    const std::string_view digits = text::trimmed(text);
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size() || value > 0xFFFFFFFFull)
        throw StoreError("not a valid packet " + packet.string() + ": bad file size \"" + text + "\"");
    return value;
}

} // namespace

bool PacketFile::packFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& packet)
{
    message.clear();
    for (const auto& file : files) {
        if (!std::filesystem::is_regular_file(file)) {
            message = "文件:" + file.string() + "\r不存在程序将停止打包!";
            return false;
        }
    }
    std::string header = std::to_string(files.size()) + "\r\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        header += std::to_string(std::filesystem::file_size(files[i])) + "\r\n" + files[i].filename().string();
        header += i + 1 == files.size() ? "|\r\n" : "\r\n";
    }
    std::string data = header;
    for (const auto& file : files)
        data += readAll(file);
    std::filesystem::remove(packet);
    std::ofstream out(packet, std::ios::binary);
    out << data;
    if (!out) {
        message = "cannot write " + packet.string();
        return false;
    }
    return true;
}

std::vector<std::string> PacketFile::readPacketHeader(const std::filesystem::path& packet)
{
    std::ifstream in(packet, std::ios::binary);
    if (!in)
        throw StoreError("cannot read " + packet.string());
    std::string head(kMaxHeaderBytes, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto bar = head.find('|');
    if (bar == std::string::npos)
        throw StoreError("not a packet: " + packet.string() + " has no header");
    std::vector<std::string> lines = text::splitLines(std::string_view(head).substr(0, bar));
    lines.push_back(std::to_string(bar + 1));
    return lines;
}

bool PacketFile::unpackFiles(const std::filesystem::path& packet, const std::filesystem::path& folder,
                             const std::vector<std::string>& header)
{
    if (header.size() < 4)
        throw StoreError("not a valid packet " + packet.string() + ": no file in its header");
    const std::size_t count = (header.size() - 2) / 2;
    if (count > kMaxFiles)
        throw StoreError("not a valid packet " + packet.string() + ": more than 256 files");
    const std::string data = readAll(packet);
    std::uint64_t position = size(header.back(), packet) + 2;
    // Check every entry first, so that a damaged packet writes nothing.
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t i = 1; i <= count; ++i) {
        const std::uint64_t length = size(header[2 * i - 1], packet);
        // Only the last component counts, whichever separator the packet's maker used.
        const std::string& written = header[2 * i];
        const auto separator = written.find_last_of("/\\");
        const std::string name = separator == std::string::npos ? written : written.substr(separator + 1);
        // A name the file system would cut at a NUL byte, refuse, or read as something else.
        const bool unusable = name.empty() || name == "." || name == ".." || name.size() > kMaxNameBytes
            || std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        if (unusable)
            throw StoreError("not a valid packet " + packet.string() + ": a file without a usable name");
        if (position > data.size() || length > data.size() - position)
            throw StoreError("not a valid packet " + packet.string() + ": a file runs past its end");
        files.emplace_back(name, data.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(length)));
        position += length;
    }
    for (const auto& [name, bytes] : files) {
        std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out)
            throw StoreError("cannot write " + (folder / name).string());
    }
    return true;
}

} // namespace gw::store

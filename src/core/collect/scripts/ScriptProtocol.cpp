/*
 * Frames string lists as length-prefixed messages on a descriptor: encode builds the bytes,
 * writeAll sends them and read takes them apart again. After read returns false the position
 * inside the stream is unknown, and the descriptor is of no further use for messages.
 */
#include "ScriptProtocol.h"

#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gw::collect::ScriptProtocol {

namespace {

// Lowest byte first: 258 goes out as 02 01 00 00.
void putLength(std::string& out, std::uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

bool readExactly(int fd, char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::read(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is end of input, even in the middle of a value.
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool readLength(int fd, std::uint32_t& n)
{
    unsigned char bytes[4];
    if (!readExactly(fd, reinterpret_cast<char*>(bytes), 4))
        return false;
    // The top byte is widened to unsigned first, because shifting a value of 128 or more by 24
    // would overflow an int.
    n = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
    return true;
}

bool isSocket(int fd)
{
    struct stat info
    {
    };
    return ::fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode);
}

} // namespace

std::string encode(const std::vector<std::string>& fields)
{
    // The fields "ok" and "7" become 15 bytes: the count (4), a length and two bytes (6), a length
    // and one byte (5).
    std::string out;
    putLength(out, static_cast<std::uint32_t>(fields.size()));
    for (const auto& field : fields) {
        putLength(out, static_cast<std::uint32_t>(field.size()));
        out += field;
    }
    return out;
}

bool read(int fd, std::vector<std::string>& fields)
{
    std::uint32_t count = 0;
    if (!readLength(fd, count) || count > 4096)
        return false;
    fields.assign(count, {});
    for (auto& field : fields) {
        std::uint32_t size = 0;
        // Checked before resize, so a garbled length cannot make it allocate more than the limit.
        if (!readLength(fd, size) || size > kMaxFieldBytes)
            return false;
        field.resize(size);
        if (!readExactly(fd, field.data(), size))
            return false;
    }
    return true;
}

bool writeAll(int fd, std::string_view bytes)
{
    // On a socket, a peer that is gone must not raise SIGPIPE in the writer.
    const bool socket = isSocket(fd);
    while (!bytes.empty()) {
        const ssize_t n
            = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) : ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

} // namespace gw::collect::ScriptProtocol

/*
 * Reads and writes whole streams and files as bytes, and turns each detected failure into an
 * exception.
 */
#include "StreamIo.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace gw::cli {

std::string readStandardInput()
{
    std::string data;
    char buffer[65536];
    std::size_t n = 0;
    // fread returns 0 both at the end and on an error; ferror below tells them apart.
    while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
        data.append(buffer, n);
    if (std::ferror(stdin))
        throw std::runtime_error("cannot read standard input");
    return data;
}

void writeStandardOutput(std::string_view bytes)
{
    // Flushing here brings out errors, such as a full disk, that buffering would hide.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
        throw std::runtime_error("cannot write standard output");
}

std::string readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

} // namespace gw::cli

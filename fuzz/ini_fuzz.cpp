// The settings file: reading anything, and values that come back as they were written.
#include "FuzzInput.h"
#include "core/store/IniFile.h"
#include "core/text/Utf8.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path file
        = std::filesystem::temp_directory_path() / ("gw-ini-fuzz-" + std::to_string(::getpid()) + ".ini");
    const auto [value, content] = gw::fuzz::split(gw::fuzz::asText(data, size));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    gw::store::IniFile ini = gw::store::IniFile::load(file);
    ini.readInteger("SysConf", "ThreadMax", 1);
    ini.readString("GWMON", "ScoutList", "");
    // A text value without line breaks (which cannot live in a line) survives save and load
    // twice; the file is UTF-8 text, so other bytes are read as replacement characters.
    const std::string written(value.substr(0, gw::store::IniFile::kMaxValueBytes));
    if (written.find_first_of("\r\n") != std::string::npos || !gw::text::isValidUtf8(written))
        return 0;
    for (int round = 0; round < 2; ++round) {
        ini.write("Fuzz", "Value", round == 0 ? written : ini.readString("Fuzz", "Value", ""));
        ini.save(file);
        ini = gw::store::IniFile::load(file);
        if (ini.readString("Fuzz", "Value", "\x01missing") != written)
            std::abort();
    }
    return 0;
}

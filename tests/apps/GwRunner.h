#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gwtest {

struct RunResult
{
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string quoted(const std::string& arg)
{
    std::string q = "'";
    for (const char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// Runs the real gw executable with the given standard input.
inline RunResult gw(const std::vector<std::string>& args, const std::string& input = "")
{
    const auto dir = std::filesystem::temp_directory_path()
        / ("gw_cli_" + std::to_string(::getpid()) + "_"
           + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command = quoted(GW_EXECUTABLE);
    for (const auto& arg : args)
        command += " " + quoted(arg);
    command += " <" + quoted(dir / "in") + " >" + quoted(dir / "out") + " 2>" + quoted(dir / "err");
    const int raw = std::system(command.c_str());
    RunResult result { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err") };
    std::filesystem::remove_all(dir);
    return result;
}

} // namespace gwtest

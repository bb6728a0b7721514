/*
 * Runs the gw executable for the tests, either to its end with its output collected or in the
 * background under a process id. The first way goes through the shell and temporary files; the
 * second forks and leaves waiting or killing to the caller.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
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
    // Stays -1 unless the command exited by itself.
    int status = -1;
    std::string out;
    std::string err;
};

// A single quote closes the string, adds an escaped quote and opens it again: it's becomes
// 'it'\''s'.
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
    // Needs a running test, since current_test_info() is null outside one. Names of parameterized
    // tests contain a slash, as in "Name/0", so several directory levels may have to be made.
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
    // Both outputs are read here, before the directory is removed.
    RunResult result { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err") };
    std::filesystem::remove_all(dir);
    return result;
}

// Starts gw in the background; the caller kills or waits for it.
inline pid_t startGw(const std::vector<std::string>& args, const std::filesystem::path& output)
{
    const pid_t child = ::fork();
    // Both streams share one file. execv() returns only on failure, and _exit() then ends the
    // child without running the test program's exit handlers.
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        std::vector<char*> argv { const_cast<char*>(GW_EXECUTABLE) };
        for (const auto& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        ::execv(GW_EXECUTABLE, argv.data());
        ::_exit(127);
    }
    return child;
}

} // namespace gwtest

#pragma once
// Runs one of our built command-line tools (under QUADRELLE_BIN_DIR, which
// ctest sets) and captures its exit code and output.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct ToolRun {
    int code = -1;
    std::string out, err;
};

// The built tool's path; empty when QUADRELLE_BIN_DIR is not set or the tool is not built.
inline std::filesystem::path BuiltTool(const std::string& name) {
    const char* bin = std::getenv("QUADRELLE_BIN_DIR");
    if (!bin) return {};
    auto tool = std::filesystem::path(bin) / name;
    return std::filesystem::exists(tool) ? tool : std::filesystem::path{};
}

// Runs tool with args; its standard output and error go through files in scratch.
inline ToolRun RunTool(const std::filesystem::path& tool, std::vector<std::string> args,
                       const std::filesystem::path& scratch) {
    args.insert(args.begin(), tool.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto out = scratch / "tool-out.txt", err = scratch / "tool-err.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ToolRun r;
    if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    };
    r.out = read(out);
    r.err = read(err);
    return r;
}

}  // namespace testing_support

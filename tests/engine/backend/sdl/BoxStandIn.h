#pragma once
// A stand-in for the box program, played by the dialog's title: "answer N"
// presses button N, "fail" shows no box, "hold" stays open (with a process
// of its own, as SDL's box has, whose id it writes to the file "held") until
// the game lets it go. Each box asked is logged, a line in "asked".
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace sdltest {

inline std::filesystem::path WriteBoxStandIn(const std::filesystem::path& dir) {
    static constexpr const char* kScript = R"(#!/bin/sh
dir=$(dirname "$0")
printf '%s\n' "$1" >> "$dir/asked"
case "$1" in
  answer*) echo "${1#answer }" ;;
  fail) exit 1 ;;
  hold) sleep 1000 & echo $! > "$dir/held"; exec cat > /dev/null ;;
esac
)";
    const auto program = dir / "box";
    std::ofstream(program) << kScript;
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    return program;
}

// The titles of the boxes the stand-in in dir was asked for, in order.
inline std::vector<std::string> BoxesAsked(const std::filesystem::path& dir) {
    std::vector<std::string> out;
    std::ifstream in(dir / "asked");
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace sdltest

// quadrelle-save killed at random moments: whatever moment the kill comes
// at, the store still reads, nothing is set aside as unreadable or damaged,
// and every value whose command exited 0 is there.
//
// A moment is a system call: the tool runs under ptrace and is killed with
// SIGKILL at its k-th system-call stop, k drawn at random over a whole run
// (and a little beyond, so some runs finish). What reaches the disk changes
// only at system calls, so these are the moments that matter, and no clock
// decides which one is hit.
//
//   QUADRELLE_CRASH_TRIALS   runs (default 200; 1000 for the full check)
//   QUADRELLE_CRASH_SECONDS  time bound of the whole loop (default 120)
//   QUADRELLE_CRASH_SEED     the random seed (default 20)
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/testing/Harness.h"
#include "game/save/SaveManager.h"
#include "tests/support/GameReset.h"
#include "tests/support/ToolRun.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

struct Outcome {
    bool started = false;  // false: the tool could not be traced
    bool killed = false;
    int code = -1;   // exit code when it was not killed
    long stops = 0;  // system-call stops seen
};

// Runs the tool under ptrace; kills it at system-call stop killAt (never
// when killAt is 0).
Outcome RunTraced(const std::vector<std::string>& args, long killAt) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // LeakSanitizer stops the world with ptrace, which a traced process
    // cannot: in sanitizer builds the traced tool skips its leak check.
    std::string asan = "ASAN_OPTIONS=";
    if (const char* given = std::getenv("ASAN_OPTIONS")) asan += std::string(given) + ":";
    asan += "detect_leaks=0";
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("ASAN_OPTIONS=", 0) != 0) envp.push_back(*e);
    envp.push_back(asan.data());
    envp.push_back(nullptr);
    Outcome out;
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(126);
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSTOPPED(status)) return out;  // exited before exec: no tracing here
    out.started = true;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int deliver = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, pid, nullptr, deliver);
        deliver = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {
            out.code = WEXITSTATUS(status);
            return out;
        }
        if (WIFSIGNALED(status)) return out;
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            deliver = WSTOPSIG(status);  // the tool's own signal goes on to it
            continue;
        }
        if (++out.stops == killAt) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) == pid && !WIFEXITED(status) && !WIFSIGNALED(status)) {
            }
            out.killed = true;
            return out;
        }
    }
}

// Keys the save layer set aside as unreadable ("<key>.unreadable-<hash>").
int UnreadableBackups(const fs::path& database) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs WHERE CAST(key AS TEXT) LIKE '%.unreadable-%'", -1, &st,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            count = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return count;
}

class CrashConsistencyTest : public ::testing::Test {
protected:
    void SetUp() override {
        tool = testing_support::BuiltTool("quadrelle-save").string();
        if (tool.empty()) GTEST_SKIP() << "quadrelle-save is not built";
        testing_support::ResetGameState();
    }
    void TearDown() override { testing_support::ResetGameState(); }

    std::vector<std::string> Set(const std::string& name, const std::string& value) {
        return {tool, "--data-dir", h.DataDir().string(), "set", name, value};
    }

    engine::testing::Harness h;
    std::string tool;
};

TEST_F(CrashConsistencyTest, AKilledSetNeverLosesOrSpoilsTheStore) {
    const long trials = EnvNumber("QUADRELLE_CRASH_TRIALS", 200);
    const auto budget = std::chrono::seconds(EnvNumber("QUADRELLE_CRASH_SECONDS", 120));
    std::mt19937 random(static_cast<unsigned>(EnvNumber("QUADRELLE_CRASH_SEED", 20)));

    // A first value (the run that makes the store), then the length of a
    // whole run on a store that exists, in system-call stops.
    Outcome first = RunTraced(Set("first", "1"), 0);
    if (!first.started) GTEST_SKIP() << "this machine does not let a test trace its child (ptrace)";
    ASSERT_EQ(first.code, 0);
    Outcome whole = RunTraced(Set("first", "1"), 0);
    ASSERT_EQ(whole.code, 0);
    ASSERT_GT(whole.stops, 10);
    std::uniform_int_distribution<long> moment(1, whole.stops + whole.stops / 8);

    // Per name, the values it may hold now: the last one stored for sure,
    // then those of later runs that were killed (each may have landed).
    std::map<std::string, std::vector<std::optional<std::string>>> allowed;
    allowed["first"] = {"1"};
    const auto start = std::chrono::steady_clock::now();
    long done = 0, killed = 0;
    for (; done < trials && std::chrono::steady_clock::now() - start < budget; ++done) {
        // A few names, so that most runs replace a value already there.
        const std::string name = "n" + std::to_string(done % 7);
        const std::string value = "v" + std::to_string(done) + "-" + std::string(done % 50, 'x');
        auto& may = allowed.try_emplace(name, std::vector<std::optional<std::string>>{std::nullopt}).first->second;
        Outcome run = RunTraced(Set(name, value), moment(random));
        ASSERT_TRUE(run.started);
        if (run.killed) {
            ++killed;
            may.push_back(value);
        } else {
            ASSERT_EQ(run.code, 0) << "run " << done << " was not killed, yet failed";
            may = {value};
        }

        // The store reads as the game reads it, whole.
        engine::Prefs::Close();
        SaveManager::ResetForTests();
        engine::Log::Capture log;
        auto& store = SaveManager::Instance();
        store.Init();
        ASSERT_EQ(log.Count(engine::LogLevel::Error), 0u)
            << "after run " << done << " (killed at stop " << run.stops << "): " << log.Entries().front().message;
        ASSERT_TRUE(store.IsReady()) << "after run " << done;
        for (auto& [n, values] : allowed) {
            std::optional<std::string> now;
            if (store.VariableExist(n)) now = store.LoadVariable(n);
            bool ok = std::find(values.begin(), values.end(), now) != values.end();
            ASSERT_TRUE(ok) << "after run " << done << " (killed at stop " << run.stops << "), '" << n << "' holds "
                            << now.value_or("nothing");
            values = {now};  // what is read now stays
        }
        SaveManager::ResetForTests();  // the game ends: it lets the data folder go, so the tool may change it
    }
    engine::Prefs::Close();
    EXPECT_EQ(UnreadableBackups(h.DataDir() / "prefs.sqlite3"), 0);
    for (auto& entry : fs::directory_iterator(h.DataDir()))
        EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos) << entry.path();
    std::printf("%ld runs of %ld (%ld killed), %ld system-call stops in a whole run\n", done, trials, killed,
                whole.stops);
    EXPECT_GT(done, 0);
}

}  // namespace

/*
 * Puts the game's dialogs on screen one at a time, in a separate box program if one can be
 * started, so that the game keeps running, and otherwise in a message box that blocks. Show only
 * queues a dialog, and FrameShown takes the oldest one once no box is open. A started box writes
 * its answer into a pipe, which Poll drains without waiting; at end of file, Finish reaps the
 * process and posts the result. Both routes build the box with BoxFor and fall back on
 * ClosedResult when no usable button comes back, so a dialog taken from the queue gets a result
 * unless the object is destroyed first.
 */
#include "engine/backend/sdl/SdlDialogs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/Dialogs.h"

extern char** environ;

namespace engine {

// The button index or rate result that stands for a dialog closed without an answer. A question
// with a single button gives 0, since index 1 would not exist.
int SdlDialogs::ClosedResult(const Dialog& dialog) {
    switch (dialog.kind) {
        case DialogKind::Question: return dialog.buttons.size() > 1 ? 1 : 0;  // the second, "no" button
        case DialogKind::Message: return 0;
        case DialogKind::Rate: return static_cast<int>(RateResult::Closed);
    }
    return 0;
}

// Breaks text greedily at spaces, so with width 10 "hello big world" becomes "hello big" and
// "world": 5+1+3 fits, 9+1+5 does not. Newlines in the text are kept, runs of spaces shrink to
// one, and a word longer than the width gets a line of its own, unsplit.
std::string SdlDialogs::Wrap(const std::string& text, size_t width) {
    auto length = [](const std::string& s) {
        size_t n = 0;
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so the width counts code points and not
        // bytes.
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    std::string out, line, word;
    size_t lineLength = 0;
    auto endWord = [&] {
        if (word.empty()) return;
        const size_t n = length(word);
        if (lineLength > 0 && lineLength + 1 + n > width) {
            out += line + '\n';
            line.clear();
            lineLength = 0;
        }
        if (lineLength > 0) {
            line += ' ';
            ++lineLength;
        }
        line += word;
        lineLength += n;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            endWord();
            if (c == '\n') {
                out += line + '\n';
                line.clear();
                lineLength = 0;
            }
        } else {
            word += c;
        }
    }
    endWord();
    return out + line;
}

SdlDialogs::SdlDialogs(SDL_Window* parent) : SdlDialogs(parent, BoxProgramBesideThisExecutable()) {}

SdlDialogs::SdlDialogs(SDL_Window* parent, std::filesystem::path boxProgram)
    : parent_(parent), program_(std::move(boxProgram)) {}

// An open box is killed and its dialog gets no result.
SdlDialogs::~SdlDialogs() {
    if (box_) End(*box_);
}

// Gives an empty path when the link cannot be read or no such file exists; Start then refuses and
// dialogs are shown in this process.
std::filesystem::path SdlDialogs::BoxProgramBesideThisExecutable() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    auto program = self.parent_path() / kBoxProgram;
    return std::filesystem::is_regular_file(program, ec) ? program : std::filesystem::path();
}

SdlMessageBox SdlDialogs::BoxFor(const Dialog& dialog) {
    SdlMessageBox box;
    box.title = dialog.title;
    box.message = Wrap(dialog.message, kLineWidth);
    box.buttons = dialog.buttons;
    // Finish checks the answer against this same list, so the added button counts as a valid 0.
    if (box.buttons.empty()) box.buttons.push_back("OK");
    box.returnButton = 0;
    // A rate prompt is not dismissed by a stray Escape.
    box.escapeButton = dialog.kind == DialogKind::Rate ? -1 : ClosedResult(dialog);
    return box;
}

void SdlDialogs::Show(std::shared_ptr<Dialog> dialog) {
    if (dialog) waiting_.push_back(std::move(dialog));
}

void SdlDialogs::FrameShown() {
    if (box_ || waiting_.empty()) return;
    auto dialog = std::move(waiting_.front());
    waiting_.pop_front();
    if (!Start(dialog)) ShowHere(dialog);
}

// Returns false with no process or pipe left behind, so the caller can still show the dialog
// itself.
bool SdlDialogs::Start(const std::shared_ptr<Dialog>& dialog) {
    if (program_.empty()) return false;
    int answer[2], keep[2];
    if (pipe2(answer, O_CLOEXEC) != 0) return false;
    if (pipe2(keep, O_CLOEXEC) != 0) {
        close(answer[0]);
        close(answer[1]);
        return false;
    }
    const std::string program = program_.string();
    std::vector<std::string> arguments = BoxFor(*dialog).Arguments();
    arguments.insert(arguments.begin(), program);
    std::vector<char*> argv;
    // These pointers reach into the strings of arguments, which must stay unchanged until the
    // spawn.
    for (auto& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The copies made by dup2 lose close-on-exec, so the child keeps just these two pipe ends. Its
    // stdin reaches end of file once the game closes keep[1] or exits.
    posix_spawn_file_actions_adddup2(&files, keep[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, answer[1], STDOUT_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A group of its own, so that it goes with any process it makes; no signal blocked.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, program.c_str(), &files, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    // The child's ends must be closed here: while this process held answer[1], reading the answer
    // would never reach end of file.
    close(keep[0]);
    close(answer[1]);
    if (failed) {
        close(answer[0]);
        close(keep[1]);
        Log::Warning("dialogs: cannot start the box program '" + program + "' (" + std::strerror(failed) +
                     "); boxes hold the game until they are answered");
        // With the path empty, later dialogs go straight to ShowHere without another attempt.
        program_.clear();
        return false;
    }
    // Lets Poll return at once while the box is still open.
    fcntl(answer[0], F_SETFL, fcntl(answer[0], F_GETFL) | O_NONBLOCK);
    box_ = OpenBox{dialog, pid, answer[0], keep[1], {}};
    return true;
}

void SdlDialogs::ShowHere(const std::shared_ptr<Dialog>& dialog) {
    auto hit = BoxFor(*dialog).Show(parent_);
    if (!hit) Log::Warning(std::string("dialogs: cannot show a message box: ") + SDL_GetError());
    Dialogs::Post(dialog, hit && *hit >= 0 ? *hit : ClosedResult(*dialog));
}

void SdlDialogs::Poll() {
    if (!box_) return;
    char buffer[64];
    for (;;) {
        const ssize_t n = read(box_->answer, buffer, sizeof buffer);
        if (n > 0) {
            box_->said.append(buffer, static_cast<size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;  // still open
        } else {
            break;  // it has said all it will
        }
    }
    Finish();
}

// Blocks until the box closes its output, but only gathers the text; the next Poll meets end of
// file again and posts the result.
void SdlDialogs::WaitForAnswer() {
    if (!box_) return;
    pollfd p{box_->answer, POLLIN, 0};
    char buffer[64];
    for (;;) {
        if (poll(&p, 1, -1) < 0 && errno != EINTR) return;
        const ssize_t n = read(box_->answer, buffer, sizeof buffer);
        if (n > 0)
            box_->said.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return;
    }
}

void SdlDialogs::Finish() {
    OpenBox box = std::move(*box_);
    // Cleared before the result is posted, so that no box counts as open by then. The local box
    // keeps the dialog alive.
    box_.reset();
    End(box);
    const Dialog& dialog = *box.dialog;
    const int buttons = static_cast<int>(BoxFor(dialog).buttons.size());
    std::string said = box.said;
    while (!said.empty() && (said.back() == '\n' || said.back() == '\r')) said.pop_back();
    int hit = -1;
    auto [end, ec] = std::from_chars(said.data(), said.data() + said.size(), hit);
    // The whole text must be one number: "1\n" gives 1, while "1x" or nothing counts as closed. A
    // number outside the buttons, such as 5 of 2, also gives the closed result, without the
    // warning.
    const bool answered = !said.empty() && ec == std::errc() && end == said.data() + said.size();
    if (!answered) Log::Warning("dialogs: the box program showed no box; the dialog counts as closed");
    Dialogs::Post(box.dialog, answered && hit >= 0 && hit < buttons ? hit : ClosedResult(dialog));
}

// Resets the descriptors and the pid as it goes, so a second call does nothing.
void SdlDialogs::End(OpenBox& box) {
    if (box.keep >= 0) close(box.keep);
    if (box.answer >= 0) close(box.answer);
    box.keep = box.answer = -1;
    if (box.pid <= 0) return;
    // It may already be on its way out; SIGKILL makes sure it (and any box
    // process of SDL's in its group) goes now, so reaping cannot hang.
    if (kill(-box.pid, SIGKILL) != 0) kill(box.pid, SIGKILL);
    while (waitpid(box.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    box.pid = -1;
}

}  // namespace engine

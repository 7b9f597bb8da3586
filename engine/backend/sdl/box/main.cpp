// The box program: shows one message box in a process of its own, so that
// the game goes on drawing behind it and can end while it is open.
//
//   quadrelle-box TITLE MESSAGE RETURN-BUTTON ESCAPE-BUTTON LABEL...
//
// Prints the id of the button pressed (-1: closed without one) and exits 0;
// exits 1 when no box can be shown, 2 on wrong arguments. With a pipe for its
// standard input it lives only while the other end is open: when the game
// closes it, or ends however it ends, the box goes too.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/sdl/SdlMessageBox.h"

namespace {
void EndWithTheCaller() {
    struct stat in {};
    if (fstat(STDIN_FILENO, &in) != 0 || !S_ISFIFO(in.st_mode)) return;
    // SDL may show the box from a process of its own; it is in this group.
    if (getpgrp() != getpid()) setpgid(0, 0);
    std::thread([] {
        char c;
        for (;;) {
            ssize_t n = read(STDIN_FILENO, &c, 1);
            if (n > 0 || (n < 0 && errno == EINTR)) continue;
            break;
        }
        if (getpgrp() == getpid()) kill(0, SIGKILL);
        _exit(1);
    }).detach();
}
}  // namespace

int main(int argc, char** argv) {
    auto box = engine::SdlMessageBox::FromArguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!box) {
        std::fprintf(stderr, "usage: %s TITLE MESSAGE RETURN-BUTTON ESCAPE-BUTTON LABEL...\n", argv[0]);
        return 2;
    }
    EndWithTheCaller();
    auto hit = box->Show(nullptr);
    if (!hit) {
        std::fprintf(stderr, "dialogs: cannot show a message box: %s\n", SDL_GetError());
        return 1;
    }
    std::printf("%d\n", *hit);
    std::fflush(stdout);
    return 0;
}

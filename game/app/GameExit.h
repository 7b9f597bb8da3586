#pragma once
// How the game ends. The quit question's yes and a window being closed end
// it the same way: the save store commits when it is ready (so what was
// marked since the last commit, such as a newly opened world, is kept), the
// screen may sleep again, and the main loop ends after this frame.
struct GameExit {
    // Makes every request to end (engine::Platform::Quit, a closed window)
    // run the game's last word first. The game installs it as it starts.
    static void Install();
    // Ends the game now.
    static void Quit();
};

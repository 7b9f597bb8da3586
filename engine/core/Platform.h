#pragma once
// The device around the game: system language, keeping the screen awake,
// ending the process, opening a URL, and the folders the game uses.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Platform {
public:
    // A language code such as "pt-BR" or "en-US".
    static std::string SystemLanguage();
    static void SetSystemLanguage(const std::string& code);  // tests and --lang

    static void SetKeepScreenAwake(bool on);
    static bool KeepScreenAwake();

    // Asks the main loop to end the process after this frame. The first
    // request (also a window being closed) runs the quit handler at once.
    static void Quit();
    static bool QuitRequested();
    // The game's last word before it ends: runs once, through the guard.
    static void SetQuitHandler(std::function<void()> handler);

    // Puts text on the system clipboard; the last text is kept (tests).
    static void SetClipboardText(const std::string& text);
    static const std::string& ClipboardText();

    static void OpenURL(const std::string& url);
    static const std::vector<std::string>& OpenedURLs();

    // Where the preference database and saved data live.
    static std::filesystem::path DataDir();
    static void SetDataDir(const std::filesystem::path& dir);

    // Screen density for converting millimetres and dp to pixels.
    static float Dpi();
    static void SetDpi(float dpi);
    static constexpr float kDefaultDpi = 160.f;

    // Back to a fresh process's state (tests).
    static void ResetForTests();
};

}  // namespace engine

#pragma once
// Questions and notices drawn by the game itself: a window over a dimmed
// screen, one at a time in the order they were asked, answered by touch or
// click on its buttons, the confirm key (the first button) or the back key
// (a question's second button; closes a notice or a rate prompt). While a
// window is up the screen beneath takes no pointer (the dimmed layer catches
// it) and no key; when it closes, presses are held back for a moment so the
// second click of a double click does not land beneath.
//
// The window is an overlay canvas kept across scene loads; it is made again
// if something destroys it while its question is still open.
#include <deque>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/dialogs/DialogBackend.h"

namespace engine {

class Dialog;
class GameObject;

// The game's look for its windows.
struct DialogLook {
    Color dim{0, 0, 0, 0.62f};
    Color panel = Color::Hex(0x1F2D3A);
    Color title = Color::Hex(0xECF0F1);
    Color text = Color::Hex(0xD5DCDF);
    // The first button (the answer the confirm key gives), and the others.
    Color primary = Color::Hex(0x1E7A46);
    Color primaryText = Color::Hex(0xFFFFFF);
    Color secondary = Color::Hex(0x34495E);
    Color secondaryText = Color::Hex(0xECF0F1);
    float radius = 28;
    int titleSize = 40;
    int messageSize = 30;
    int buttonSize = 32;
};

class InGameDialogs : public DialogBackend {
public:
    // Above every canvas a screen makes.
    static constexpr int kSortingOrder = 32000;
    static constexpr float kWidth = 620;
    static constexpr float kButtonHeight = 104;
    static constexpr float kButtonGap = 24;

    explicit InGameDialogs(DialogLook look = {});
    ~InGameDialogs() override;

    void Show(std::shared_ptr<Dialog> dialog) override;
    void Poll() override;

    // The window on screen, or null.
    GameObject* Window() const;
    // The result the back key gives for a dialog.
    static int BackResult(const Dialog& dialog);

private:
    void Build();
    void Answer(int result);
    void CloseWindow();

    DialogLook look_;
    std::deque<std::shared_ptr<Dialog>> waiting_;
    std::shared_ptr<Dialog> shown_;
    Ref<GameObject> window_;
    // Clicks reach this backend only while it lives.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine

#pragma once
// One native dialog: what was asked, and the completion that receives the
// answer. onComplete may be replaced (even from inside itself) until the
// answer arrives; it runs once, on the main thread, in a frame after the
// one the dialog was shown in.
//
// Results: a question gives 0 (first button) or 1 (second button); a
// message box gives 0; a rate prompt gives a RateResult.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Dialogs;

enum class DialogKind { Question, Message, Rate };

enum class RateResult : int { Rated = 0, RemindLater = 1, Declined = 2, Closed = 3 };

class Dialog {
public:
    DialogKind kind = DialogKind::Message;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  // in the order of their results
    // Rate prompt only: store identifiers.
    std::string appleId;
    std::string googleUrl;

    std::function<void(int result)> onComplete;

    bool IsOpen() const { return open_; }
    // The result it completed with, or -1.
    int Result() const { return result_; }

private:
    friend class Dialogs;
    Dialogs* owner_ = nullptr;
    bool open_ = true;
    int result_ = -1;
    std::uint64_t shownFrame_ = 0;
};

}  // namespace engine

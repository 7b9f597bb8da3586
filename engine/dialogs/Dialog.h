#pragma once
// One dialog: what was asked, and the completion that receives the
// answer. onComplete may be replaced (even from inside itself) until the
// answer arrives; it runs once, on the main thread, in a frame after the
// one the dialog was shown in. A completion bound to an owner is skipped
// once that owner is gone (the dialog still closes with its result).
//
// Results: a question gives 0 (first button) or 1 (second button); a
// message box gives 0; a rate prompt gives a RateResult.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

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
    // Sets onComplete, run only while owner lives (owner: an engine object).
    void OnComplete(const Object& owner, std::function<void(int result)> fn) {
        onComplete = std::move(fn);
        completionOwner_ = owner.weak_from_this();
        completionBound_ = true;
    }

    bool IsOpen() const { return open_; }
    // The result it completed with, or -1.
    int Result() const { return result_; }

private:
    friend class Dialogs;
    Dialogs* owner_ = nullptr;
    std::weak_ptr<const Object> completionOwner_;
    bool completionBound_ = false;
    bool open_ = true;
    int result_ = -1;
    std::uint64_t shownFrame_ = 0;
};

}  // namespace engine

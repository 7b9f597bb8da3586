#pragma once
// The dialog backend without a device: it records every dialog asked and
// answers from a script of results (first in, first out). With the script
// empty a dialog stays open until AnswerOpen() answers it.
#include <deque>
#include <memory>
#include <vector>

#include "engine/dialogs/DialogBackend.h"

namespace engine {

class HeadlessDialogs : public DialogBackend {
public:
    void Show(std::shared_ptr<Dialog> dialog) override;

    void Script(int result) { script_.push_back(result); }
    // Answers the oldest dialog still waiting for an answer; false when none.
    bool AnswerOpen(int result);
    const std::vector<std::shared_ptr<Dialog>>& Asked() const { return asked_; }

private:
    std::deque<int> script_;
    std::vector<std::shared_ptr<Dialog>> asked_;
    std::deque<std::weak_ptr<Dialog>> waiting_;
};

}  // namespace engine

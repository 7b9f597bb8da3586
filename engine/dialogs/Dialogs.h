#pragma once
// Dialogs of the current world: a two-button question, a message box
// and a rate prompt. Each call returns the dialog; its onComplete receives
// the result on the main thread in a later frame (the Input phase). The
// backend is a HeadlessDialogs unless one is installed (a window installs
// InGameDialogs, which draws them).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/DialogBackend.h"

namespace engine {

class HeadlessDialogs;

class Dialogs {
public:
    static Dialogs& Get();
    Dialogs();

    static std::shared_ptr<Dialog> ShowQuestion(const std::string& title, const std::string& message,
                                                const std::string& firstButton, const std::string& secondButton,
                                                std::function<void(int)> onComplete = nullptr);
    static std::shared_ptr<Dialog> ShowMessage(const std::string& title, const std::string& message,
                                               const std::string& button = "OK",
                                               std::function<void(int)> onComplete = nullptr);
    static std::shared_ptr<Dialog> ShowRatePrompt(const std::string& title, const std::string& message,
                                                  const std::string& rateButton, const std::string& laterButton,
                                                  const std::string& declineButton, const std::string& appleId,
                                                  const std::string& googleUrl,
                                                  std::function<void(RateResult)> onComplete = nullptr);

    // The same with the answer bound to an owner: skipped once it is gone.
    static std::shared_ptr<Dialog> ShowQuestion(const Object& owner, const std::string& title,
                                                const std::string& message, const std::string& firstButton,
                                                const std::string& secondButton, std::function<void(int)> onComplete);
    static std::shared_ptr<Dialog> ShowMessage(const Object& owner, const std::string& title,
                                               const std::string& message, const std::string& button,
                                               std::function<void(int)> onComplete);
    static std::shared_ptr<Dialog> ShowRatePrompt(const Object& owner, const std::string& title,
                                                  const std::string& message, const std::string& rateButton,
                                                  const std::string& laterButton, const std::string& declineButton,
                                                  const std::string& appleId, const std::string& googleUrl,
                                                  std::function<void(RateResult)> onComplete);

    // Backends: an answer, from any thread, while the world lives. A dialog
    // is answered once; later answers to it are dropped.
    static void Post(const std::shared_ptr<Dialog>& dialog, int result);

    void InstallBackend(std::unique_ptr<DialogBackend> backend);
    HeadlessDialogs* Headless() const { return headless_; }
    // Delivers posted answers (in the frame's Input phase).
    void Deliver();
    // The window backend has put the frame on screen (see DialogBackend).
    void FrameShown() { backend_->FrameShown(); }
    // A dialog open, or an answer waiting to be delivered.
    bool Busy();

private:
    std::shared_ptr<Dialog> Show(std::shared_ptr<Dialog> d);
    std::unique_ptr<DialogBackend> backend_;
    HeadlessDialogs* headless_ = nullptr;
    std::mutex mutex_;
    std::vector<std::pair<std::shared_ptr<Dialog>, int>> posted_;
    std::vector<std::weak_ptr<Dialog>> open_;
};

}  // namespace engine

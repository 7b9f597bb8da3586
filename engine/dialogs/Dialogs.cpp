/*
 * Turns each request for a dialog into a shared Dialog, hands it to the backend and later runs its
 * completion. Answers come back through Post, which may run on a backend's thread and only queues
 * them under the mutex. Deliver then takes out those whose dialog was shown in an earlier frame,
 * closes each dialog and calls its completion. The overloads with an owner go through the plain
 * ones and bind the completion afterwards, which works because no answer is delivered in the frame
 * of the showing.
 */
#include "engine/dialogs/Dialogs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Platform.h"
#include "engine/core/World.h"
#include "engine/dialogs/HeadlessDialogs.h"

namespace engine {

namespace {
// Passes the dialog's own completion back through OnComplete, which adds the owner check; an empty
// completion stays empty and Deliver skips it.
std::shared_ptr<Dialog> Bound(std::shared_ptr<Dialog> d, const Object& owner) {
    d->OnComplete(owner, std::move(d->onComplete));
    return d;
}
std::function<void(int)> AsInt(std::function<void(RateResult)> fn) {
    // A wrapper around an empty function would itself count as set, pass the check in Deliver and
    // throw when called, so empty stays empty.
    if (!fn) return nullptr;
    return [fn = std::move(fn)](int r) { fn(static_cast<RateResult>(r)); };
}
}  // namespace

Dialogs::Dialogs() {
    auto h = std::make_unique<HeadlessDialogs>();
    // backend_ owns the object; headless_ is a plain pointer to the same one and must change
    // whenever backend_ does.
    headless_ = h.get();
    backend_ = std::move(h);
}

Dialogs& Dialogs::Get() { return World::Current().GetDialogs(); }

void Dialogs::InstallBackend(std::unique_ptr<DialogBackend> backend) {
    // Null is ignored so that backend_ always points to something; Show and Deliver use it
    // unchecked.
    if (!backend) return;
    backend_ = std::move(backend);
    // Becomes null when the new backend is of another type.
    headless_ = dynamic_cast<HeadlessDialogs*>(backend_.get());
}

std::shared_ptr<Dialog> Dialogs::Show(std::shared_ptr<Dialog> d) {
    // The frame and owner_ are set before the backend sees the dialog, since it may call Post at
    // once and Post drops a dialog without an owner_.
    d->shownFrame_ = World::Current().FrameCount();
    d->owner_ = this;
    open_.push_back(d);
    backend_->Show(d);
    return d;
}

std::shared_ptr<Dialog> Dialogs::ShowQuestion(const std::string& title, const std::string& message,
                                              const std::string& firstButton, const std::string& secondButton,
                                              std::function<void(int)> onComplete) {
    auto d = std::make_shared<Dialog>();
    d->kind = DialogKind::Question;
    d->title = title;
    d->message = message;
    // The index of a button is its result, so the order here must hold: first 0, second 1.
    d->buttons = {firstButton, secondButton};
    d->onComplete = std::move(onComplete);
    return Get().Show(d);
}

std::shared_ptr<Dialog> Dialogs::ShowMessage(const std::string& title, const std::string& message,
                                             const std::string& button, std::function<void(int)> onComplete) {
    auto d = std::make_shared<Dialog>();
    d->kind = DialogKind::Message;
    d->title = title;
    d->message = message;
    d->buttons = {button};
    d->onComplete = std::move(onComplete);
    return Get().Show(d);
}

std::shared_ptr<Dialog> Dialogs::ShowRatePrompt(const std::string& title, const std::string& message,
                                                const std::string& rateButton, const std::string& laterButton,
                                                const std::string& declineButton, const std::string& appleId,
                                                const std::string& googleUrl,
                                                std::function<void(RateResult)> onComplete) {
    auto d = std::make_shared<Dialog>();
    d->kind = DialogKind::Rate;
    d->title = title;
    d->message = message;
    // Same order as RateResult: 0 rated, 1 later, 2 declined. Closed (3) has no button.
    d->buttons = {rateButton, laterButton, declineButton};
    d->appleId = appleId;
    d->googleUrl = googleUrl;
    d->onComplete = AsInt(std::move(onComplete));
    return Get().Show(d);
}

std::shared_ptr<Dialog> Dialogs::ShowQuestion(const Object& owner, const std::string& title, const std::string& message,
                                              const std::string& firstButton, const std::string& secondButton,
                                              std::function<void(int)> onComplete) {
    return Bound(ShowQuestion(title, message, firstButton, secondButton, std::move(onComplete)), owner);
}

std::shared_ptr<Dialog> Dialogs::ShowMessage(const Object& owner, const std::string& title, const std::string& message,
                                             const std::string& button, std::function<void(int)> onComplete) {
    return Bound(ShowMessage(title, message, button, std::move(onComplete)), owner);
}

std::shared_ptr<Dialog> Dialogs::ShowRatePrompt(const Object& owner, const std::string& title,
                                                const std::string& message, const std::string& rateButton,
                                                const std::string& laterButton, const std::string& declineButton,
                                                const std::string& appleId, const std::string& googleUrl,
                                                std::function<void(RateResult)> onComplete) {
    return Bound(ShowRatePrompt(title, message, rateButton, laterButton, declineButton, appleId, googleUrl,
                                std::move(onComplete)),
                 owner);
}

void Dialogs::Post(const std::shared_ptr<Dialog>& dialog, int result) {
    // No world lookup here: backends may answer from their own thread.
    if (!dialog || !dialog->owner_) return;
    Dialogs& d = *dialog->owner_;
    // Guards posted_ against Deliver and Busy, which run while other threads may post.
    std::lock_guard lock(d.mutex_);
    d.posted_.push_back({dialog, result});
}

bool Dialogs::Busy() {
    // open_ holds weak pointers, so a dialog that everyone has let go of drops out here just like
    // an answered one.
    std::erase_if(open_, [](const std::weak_ptr<Dialog>& w) {
        auto d = w.lock();
        return !d || !d->IsOpen();
    });
    if (!open_.empty()) return true;
    std::lock_guard lock(mutex_);
    // A second answer to a dialog already closed still counts as busy until Deliver drops it.
    return !posted_.empty();
}

void Dialogs::Deliver() {
    // Polled before the lock is taken, because a backend may call Post from inside Poll and the
    // mutex is not recursive.
    backend_->Poll();
    auto frame = World::Current().FrameCount();
    std::vector<std::pair<std::shared_ptr<Dialog>, int>> due;
    {
        std::lock_guard lock(mutex_);
        std::vector<std::pair<std::shared_ptr<Dialog>, int>> later;
        // A dialog shown in frame 10 and answered in frame 10 goes to later, as 10 < 10 fails; in
        // frame 11 it is due. Both lists keep the order of posting.
        for (auto& p : posted_) (p.first->shownFrame_ < frame ? due : later).push_back(p);
        posted_.swap(later);
    }
    // Runs without the lock, so a completion can show another dialog or post an answer.
    for (auto& answer : due) {
        Dialog& dialog = *answer.first;
        const int result = answer.second;
        if (!dialog.open_) continue;  // answered once only
        // Closed and given its result before the completion runs, so the completion already sees
        // both.
        dialog.open_ = false;
        dialog.result_ = result;
        // The rate button of a rate prompt goes to the store page, as on a phone.
        if (dialog.kind == DialogKind::Rate && result == static_cast<int>(RateResult::Rated) &&
            !dialog.googleUrl.empty())
            Platform::OpenURL(dialog.googleUrl);
        // A copy, because the completion may replace onComplete while it is running.
        auto fn = dialog.onComplete;
        if (!fn) continue;
        // The flag is needed because an empty weak pointer looks the same whether no owner was
        // ever set or the owner has gone.
        if (!dialog.completionBound_) {
            Guard("Dialogs", "dialog completion", [&] { fn(result); });
            continue;
        }
        // The locked pointer keeps the owner in memory for the length of the call; an owner
        // destroyed but still referenced is skipped too.
        auto owner = dialog.completionOwner_.lock();
        if (owner && !owner->IsDestroyed()) Guard(*owner, "dialog completion", [&] { fn(result); });
    }
}

}  // namespace engine

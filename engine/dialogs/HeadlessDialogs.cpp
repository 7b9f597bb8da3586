/*
 * Records each dialog shown and posts its answer through Dialogs::Post(), either at once from the
 * script or later from AnswerOpen().
 */
#include "engine/dialogs/HeadlessDialogs.h"

#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/Dialogs.h"

namespace engine {

void HeadlessDialogs::Show(std::shared_ptr<Dialog> dialog) {
    asked_.push_back(dialog);
    if (!script_.empty()) {
        int r = script_.front();
        script_.pop_front();
        Dialogs::Post(dialog, r);
    } else {
        waiting_.push_back(dialog);
    }
}

bool HeadlessDialogs::AnswerOpen(int result) {
    while (!waiting_.empty()) {
        auto d = waiting_.front().lock();
        waiting_.pop_front();
        // Dialogs that were released or already closed are passed over. Entries leave the queue
        // before their answer is delivered, so two calls in one frame answer two dialogs.
        if (d && d->IsOpen()) {
            Dialogs::Post(d, result);
            return true;
        }
    }
    return false;
}

}  // namespace engine

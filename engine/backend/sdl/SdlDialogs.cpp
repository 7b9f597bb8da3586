#include "engine/backend/sdl/SdlDialogs.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/dialogs/Dialog.h"
#include "engine/dialogs/Dialogs.h"

namespace engine {

int SdlDialogs::ClosedResult(const Dialog& dialog) {
    switch (dialog.kind) {
        case DialogKind::Question: return dialog.buttons.size() > 1 ? 1 : 0;  // the second, "no" button
        case DialogKind::Message: return 0;
        case DialogKind::Rate: return static_cast<int>(RateResult::Closed);
    }
    return 0;
}

std::string SdlDialogs::Wrap(const std::string& text, size_t width) {
    auto length = [](const std::string& s) {
        size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    std::string out, line, word;
    size_t lineLength = 0;
    auto endWord = [&] {
        if (word.empty()) return;
        const size_t n = length(word);
        if (lineLength > 0 && lineLength + 1 + n > width) {
            out += line + '\n';
            line.clear();
            lineLength = 0;
        }
        if (lineLength > 0) {
            line += ' ';
            ++lineLength;
        }
        line += word;
        lineLength += n;
        word.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            endWord();
            if (c == '\n') {
                out += line + '\n';
                line.clear();
                lineLength = 0;
            }
        } else {
            word += c;
        }
    }
    endWord();
    return out + line;
}

void SdlDialogs::Show(std::shared_ptr<Dialog> dialog) {
    if (!dialog) return;
    std::vector<SDL_MessageBoxButtonData> buttons;
    std::vector<std::string> labels = dialog->buttons;
    if (labels.empty()) labels.push_back("OK");
    int closed = ClosedResult(*dialog);
    // SDL lays buttons out in reverse order on some systems; the ids carry the results.
    for (size_t i = 0; i < labels.size(); ++i) {
        SDL_MessageBoxButtonData b{};
        b.buttonid = static_cast<int>(i);
        b.text = labels[i].c_str();
        if (i == 0) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (static_cast<int>(i) == closed && dialog->kind != DialogKind::Rate)
            b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        buttons.push_back(b);
    }
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = parent_;
    data.title = dialog->title.c_str();
    const std::string message = Wrap(dialog->message, kLineWidth);
    data.message = message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int hit = -1;
    if (SDL_ShowMessageBox(&data, &hit) != 0) {
        Log::Warning(std::string("dialogs: cannot show a message box: ") + SDL_GetError());
        hit = -1;
    }
    Dialogs::Post(dialog, hit >= 0 ? hit : closed);
}

}  // namespace engine

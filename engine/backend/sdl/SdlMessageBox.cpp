/*
 * Shows one message box through SDL, or turns it into a list of strings and back so that another
 * process can show it. The list holds the title, the message, the Return and Escape buttons as
 * numbers, then the button texts. Button ids are indexes in both forms, so a result means the same
 * on either side.
 */
#include "engine/backend/sdl/SdlMessageBox.h"

#include <charconv>

namespace engine {

namespace {
std::optional<int> Number(const std::string& text) {
    int n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number: "12" gives 12, while "12x" and an empty text give nothing.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return n;
}
}  // namespace

std::optional<int> SdlMessageBox::Show(SDL_Window* parent) const {
    std::vector<SDL_MessageBoxButtonData> data;
    for (size_t i = 0; i < buttons.size(); ++i) {
        SDL_MessageBoxButtonData b{};
        // SDL lays buttons out in reverse order on some systems; the ids carry the results.
        b.buttonid = static_cast<int>(i);
        // SDL gets pointers into this object's strings, which have to stay unchanged until the box
        // is answered.
        b.text = buttons[i].c_str();
        // An index of -1 matches no id, so that key gets no button.
        if (b.buttonid == returnButton) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
        if (b.buttonid == escapeButton) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        data.push_back(b);
    }
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_INFORMATION;
    box.window = parent;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = static_cast<int>(data.size());
    box.buttons = data.data();
    int hit = -1;
    if (SDL_ShowMessageBox(&box, &hit) != 0) return std::nullopt;
    return hit < 0 ? -1 : hit;
}

std::vector<std::string> SdlMessageBox::Arguments() const {
    std::vector<std::string> out = {title, message, std::to_string(returnButton), std::to_string(escapeButton)};
    out.insert(out.end(), buttons.begin(), buttons.end());
    return out;
}

std::optional<SdlMessageBox> SdlMessageBox::FromArguments(const std::vector<std::string>& arguments) {
    // Four fixed entries plus one button. The program's own name must already be removed, since
    // entry 0 is read as the title.
    if (arguments.size() < 5) return std::nullopt;  // a box has a button at least
    auto returnButton = Number(arguments[2]);
    auto escapeButton = Number(arguments[3]);
    if (!returnButton || !escapeButton) return std::nullopt;
    SdlMessageBox box;
    box.title = arguments[0];
    box.message = arguments[1];
    box.returnButton = *returnButton;
    box.escapeButton = *escapeButton;
    box.buttons.assign(arguments.begin() + 4, arguments.end());
    return box;
}

}  // namespace engine

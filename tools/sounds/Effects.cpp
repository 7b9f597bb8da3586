// The effects: short, soft and in one family (the same few instruments), so
// that none startles and every one says what happened.
#include <cmath>

#include "tools/sounds/Sounds.h"

namespace sounds {

using namespace synth;

namespace {

Buffer Click() {  // 0: a button or a level on the map
    Buffer b;
    Noise n(11);
    Blip({b}, 0, 0.05, 1500, 1100, 0.6f, Wave::Sine, 0.001, 0.03);
    NoiseBurst({b}, 0, 0.012, 0.15f, 0.5, n);
    return b;
}

Buffer Turn() {  // 1: a piece turns (a wooden tick and a short whirr)
    Buffer b;
    Noise n(12);
    Blip({b}, 0, 0.13, 520, 760, 0.55f, Wave::Triangle, 0.003, 0.05);
    NoiseBurst({b}, 0, 0.05, 0.3f, 0.25, n);
    Blip({b}, 0.09, 0.06, 980, 1040, 0.18f, Wave::Sine, 0.002, 0.03);
    return b;
}

Buffer Pick() {  // 2: a dragged piece lifts
    Buffer b;
    Blip({b}, 0, 0.1, 330, 520, 0.6f, Wave::Sine, 0.004, 0.05);
    Blip({b}, 0, 0.1, 660, 1040, 0.12f, Wave::Sine, 0.004, 0.05);
    return b;
}

Buffer Place() {  // 3: a dragged piece lands
    Buffer b;
    Noise n(13);
    Blip({b}, 0, 0.13, 280, 160, 0.7f, Wave::Sine, 0.002, 0.06);
    NoiseBurst({b}, 0, 0.035, 0.35f, 0.35, n);
    return b;
}

Buffer Swish() {  // 4: a flicked piece slides
    Buffer b;
    Noise n(14);
    NoiseBurst({b}, 0, 0.26, 0.7f, 0.09, n, 2);
    Blip({b}, 0, 0.24, 900, 380, 0.12f, Wave::Sine, 0.01, 0.08);
    return b;
}

Buffer Hop() {  // 5: a stepped piece jumps
    Buffer b;
    Blip({b}, 0, 0.07, 440, 660, 0.5f, Wave::Triangle, 0.002, 0.03);
    Blip({b}, 0.055, 0.08, 660, 880, 0.45f, Wave::Triangle, 0.002, 0.04);
    return b;
}

// 6, 7, 8: a win with one to three stars: a rising arpeggio of bells, one
// note more for each star, the third ending on a full chord and a sparkle.
Buffer Win(int stars) {
    Buffer b;
    const int notes[] = {72, 76, 79, 84, 88, 91};
    int count = 2 + stars;
    for (int i = 0; i < count; ++i) Bell({b}, i * 0.11, 0.9, NoteHz(notes[i]), 0.5f);
    double end = count * 0.11;
    Tone({b}, end, 0.35, NoteHz(60), NoteHz(60), 0.22f, Wave::Triangle, {0.01, 0.2, 0.6, 0.4});
    if (stars == 3) {
        for (int m : {72, 76, 79}) Tone({b}, end, 0.5, NoteHz(m), NoteHz(m), 0.12f, Wave::Organ, {0.01, 0.2, 0.7, 0.6});
        for (int i = 0; i < 6; ++i) Bell({b}, end + 0.05 + i * 0.06, 0.3, NoteHz(96 + (i % 3) * 3), 0.12f);
    }
    return b;
}

Buffer Chime() {  // 9: two linked sides (a soft two-note chime)
    Buffer b;
    Bell({b}, 0, 0.5, NoteHz(84), 0.5f);
    Bell({b}, 0.07, 0.6, NoteHz(91), 0.35f);
    return b;
}

Buffer Lose() {  // 10: out of moves (a gentle falling line, not a buzzer)
    Buffer b;
    const int fall[] = {67, 63, 60, 55};
    for (int i = 0; i < 4; ++i)
        Tone({b}, i * 0.17, 0.18, NoteHz(fall[i]), NoteHz(fall[i]) * 0.985, 0.45f, Wave::Triangle,
             {0.01, 0.1, 0.7, 0.2});
    Tone({b}, 0.68, 0.4, NoteHz(43), NoteHz(43), 0.3f, Wave::Sine, {0.02, 0.2, 0.6, 0.4});
    return b;
}

}  // namespace

Buffer Effect(int slot) {
    switch (slot) {
        case 0: return Click();
        case 1: return Turn();
        case 2: return Pick();
        case 3: return Place();
        case 4: return Swish();
        case 5: return Hop();
        case 6: return Win(1);
        case 7: return Win(2);
        case 8: return Win(3);
        case 9: return Chime();
        case 10: return Lose();
        default: return {};
    }
}

Buffer Locked() {  // a locked level is tapped (a dull double knock)
    Buffer b;
    Noise n(16);
    Blip({b}, 0, 0.07, 190, 150, 0.7f, Wave::Triangle, 0.002, 0.05);
    Blip({b}, 0.09, 0.08, 170, 130, 0.6f, Wave::Triangle, 0.002, 0.06);
    NoiseBurst({b}, 0, 0.03, 0.2f, 0.4, n);
    return b;
}

Buffer WorldOpen() {  // a new world opens (a rising fanfare)
    Buffer b;
    const int rise[] = {67, 72, 76, 79, 84};
    for (int i = 0; i < 5; ++i) Bell({b}, i * 0.11, 0.8, NoteHz(rise[i]), 0.45f);
    for (int m : {72, 76, 79, 84}) Tone({b}, 0.55, 0.6, NoteHz(m), NoteHz(m), 0.1f, Wave::Organ, {0.02, 0.2, 0.7, 0.6});
    Bell({b}, 0.6, 1.0, NoteHz(88), 0.35f);
    return b;
}

Buffer SandboxBlip() {
    Buffer b;
    Blip({b}, 0, 0.14, 880, 1540, 0.55f, Wave::Sine, 0.004, 0.06);
    return b;
}

}  // namespace sounds

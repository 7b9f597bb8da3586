// quadrelle-sounds: makes the game's sound effects and music loops as WAV
// files (mono, 16-bit, 22050 Hz). Everything is synthesised here, so the
// sounds are ours and the output is the same on every run.
//
//   quadrelle-sounds [--out DIR]     (default: the source tree's resources/)
//
// Effects are brought to one loudness (the largest RMS over 50 ms), so none
// is much louder than another; the music sits below them.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sounds/Sounds.h"

namespace {

// Effects: the largest RMS over 50 ms, about -13 dBFS. Music: the RMS of the
// whole loop, about -24 dBFS, so it stays behind the effects.
constexpr double kEffectLoudness = 0.22;
constexpr double kMusicRms = 0.065;

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes Quadrelle's sound effects and music as WAV files"};
    std::string out = QUADRELLE_RESOURCE_DIR;
    app.add_option("--out", out, "Resources folder to write into");
    CLI11_PARSE(app, argc, argv);
    std::filesystem::path root(out);

    struct Item {
        std::string path;
        synth::Buffer buffer;
        bool music;
    };
    std::vector<Item> items;
    for (int slot = 0; slot <= 10; ++slot)
        items.push_back({"Audio/Sfx/sfx_" + std::to_string(slot) + ".wav", sounds::Effect(slot), false});
    items.push_back({"Audio/Sandbox/Blip.wav", sounds::SandboxBlip(), false});
    items.push_back({"Audio/Select/Locked.wav", sounds::Locked(), false});
    items.push_back({"Audio/Select/WorldOpen.wav", sounds::WorldOpen(), false});
    for (int n = 1; n <= sounds::MusicCount(); ++n)
        items.push_back({"Cenario/Musicas/Musica" + std::to_string(n) + ".wav", sounds::Music(n), true});

    for (auto& item : items) {
        if (item.music)
            synth::NormalizeRms(item.buffer, kMusicRms);
        else
            synth::Normalize(item.buffer, kEffectLoudness);
        if (!synth::WriteWav(root / item.path, item.buffer)) {
            std::fprintf(stderr, "quadrelle-sounds: cannot write %s\n", (root / item.path).c_str());
            return 1;
        }
        std::printf("%s\n", item.path.c_str());
    }
    return 0;
}

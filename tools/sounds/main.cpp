// quadrelle-sounds: makes the game's sound effects as WAV files (mono,
// 16-bit, 22050 Hz), and, for listening, the music the game makes as it
// runs. Everything is synthesised here, so the sounds are ours and the
// output is the same on every run.
//
//   quadrelle-sounds [--out DIR]     the effects (default: the source tree's resources/)
//   quadrelle-sounds --music DIR     the music tracks, Musica<N>.wav (not shipped:
//                                    the game makes them itself)
//
// Effects are brought to one loudness (the largest RMS over 50 ms), so none
// is much louder than another; the music sits below them.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "game/music/WorldMusic.h"
#include "tools/sounds/Sounds.h"

namespace {

// Effects: the largest RMS over 50 ms, about -13 dBFS.
constexpr double kEffectLoudness = 0.22;

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes Quadrelle's sound effects as WAV files, or its music for listening"};
    std::string out = QUADRELLE_RESOURCE_DIR;
    std::string musicDir;
    app.add_option("--out", out, "Resources folder to write the effects into");
    app.add_option("--music", musicDir, "Folder to write the music tracks into (instead of the effects)");
    CLI11_PARSE(app, argc, argv);

    struct Item {
        std::filesystem::path file;
        synth::Buffer buffer;
    };
    std::vector<Item> items;
    if (!musicDir.empty()) {
        for (int n = 1; n <= music::TrackCount(); ++n)
            items.push_back(
                {std::filesystem::path(musicDir) / ("Musica" + std::to_string(n) + ".wav"), music::Render(n)});
    } else {
        std::filesystem::path root(out);
        for (int slot = 0; slot <= 10; ++slot)
            items.push_back({root / ("Audio/Sfx/sfx_" + std::to_string(slot) + ".wav"), sounds::Effect(slot)});
        items.push_back({root / "Audio/Sandbox/Blip.wav", sounds::SandboxBlip()});
        items.push_back({root / "Audio/Select/Locked.wav", sounds::Locked()});
        items.push_back({root / "Audio/Select/WorldOpen.wav", sounds::WorldOpen()});
        for (auto& item : items) synth::Normalize(item.buffer, kEffectLoudness);
    }
    for (auto& item : items) {
        if (!synth::WriteWav(item.file, item.buffer)) {
            std::fprintf(stderr, "quadrelle-sounds: cannot write %s\n", item.file.c_str());
            return 1;
        }
        std::printf("%s\n", item.file.c_str());
    }
    return 0;
}

// The Sandbox and a level preview drawn offscreen, compared with pictures
// kept in golden/ at an eighth of the size (90 x 160), with a small
// tolerance for the renderer's and the font library's rounding.
//
// After an intended change of the look, write new pictures with
//   QUADRELLE_UPDATE_GOLDEN=1 build/default/test_game_scenes --gtest_filter='GoldenImage*'
// and look at them before committing.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/app/LaunchOptions.h"
#include "tests/game/scenes/GameSdlWorld.h"

using namespace sdltest;

namespace {

namespace fs = std::filesystem;

constexpr int kShrink = 8;  // 720 x 1280 -> 90 x 160
constexpr int kW = 720 / kShrink, kH = 1280 / kShrink;

struct Picture {
    std::vector<std::uint8_t> rgb;  // kW x kH, rows from the top
};

// Each pixel the mean of its kShrink x kShrink block.
Picture Shrink(const Frame& f) {
    Picture p;
    p.rgb.resize(static_cast<size_t>(kW) * kH * 3);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kShrink; ++dy)
                for (int dx = 0; dx < kShrink; ++dx) {
                    Rgb c = f.At(x * kShrink + dx, y * kShrink + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                }
            for (int k = 0; k < 3; ++k)
                p.rgb[(static_cast<size_t>(y) * kW + x) * 3 + k] =
                    static_cast<std::uint8_t>((sum[k] + kShrink * kShrink / 2) / (kShrink * kShrink));
        }
    return p;
}

bool Save(const fs::path& file, Picture& p) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(p.rgb.data(), kW, kH, 24, kW * 3, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool Load(const fs::path& file, Picture& p) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    bool ok = s->w == kW && s->h == kH;
    if (ok) {
        p.rgb.resize(static_cast<size_t>(kW) * kH * 3);
        for (int y = 0; y < kH; ++y)
            std::memcpy(&p.rgb[static_cast<size_t>(y) * kW * 3], static_cast<std::uint8_t*>(s->pixels) + y * s->pitch,
                        kW * 3);
    }
    SDL_FreeSurface(s);
    return ok;
}

// Compares with the golden picture of that name, or writes it when asked to.
void ExpectLooksLike(const std::string& name, const Frame& frame) {
    fs::path golden = fs::path(__FILE__).parent_path() / "golden" / (name + ".png");
    Picture now = Shrink(frame);
    const char* update = std::getenv("QUADRELLE_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(Save(golden, now)) << golden;
        GTEST_SKIP() << "wrote " << golden;
    }
    Picture want;
    ASSERT_TRUE(Load(golden, want)) << "no golden picture " << golden;
    double total = 0;
    int off = 0;
    for (size_t i = 0; i < now.rgb.size(); i += 3) {
        int worst = 0;
        for (int k = 0; k < 3; ++k) {
            int d = std::abs(int(now.rgb[i + k]) - int(want.rgb[i + k]));
            total += d;
            worst = std::max(worst, d);
        }
        if (worst > 24) ++off;
    }
    double mean = total / static_cast<double>(now.rgb.size());
    const int pixels = kW * kH;
    bool same = mean <= 1.5 && off <= pixels / 200;
    if (!same) {
        fs::path actual = fs::temp_directory_path() / (name + "-actual.png");
        Save(actual, now);
        ADD_FAILURE() << name << " differs from " << golden << ": mean difference " << mean << ", " << off << " of "
                      << pixels << " pixels off by more than 24; this run's picture: " << actual;
    }
}

TEST(GoldenImageTest, Sandbox) {
    GameSdlWorld sdl;
    sdl.Load("Sandbox");
    sdl.Step(30);
    ExpectLooksLike("sandbox", sdl.Read());
}

TEST(GoldenImageTest, LevelPreview) {
    GameSdlWorld sdl;
    LaunchOptions::Current().level = "1-4";
    sdl.Load("Preview");
    sdl.Step(30);
    ExpectLooksLike("preview-1-4", sdl.Read());
    LaunchOptions::Current().level.clear();
}

}  // namespace

// The board as a player sees it, drawn offscreen and read back: every side
// code must still read when the screen is turned to grey.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "game/board/BoardGeometry.h"
#include "game/board/CodeLook.h"
#include "game/board/Grid.h"
#include "game/content/GameLevel.h"
#include "game/scenes/BoardTemplates.h"
#include "game/scenes/SceneKit.h"
#include "tests/game/scenes/GameSdlWorld.h"

using namespace sdltest;

namespace {

constexpr float kPixelsPerUnit = 1280.f / 36.f;
// The middle of a tab, clear of its rounded ends and its rim.
constexpr int kCropW = 60, kCropH = 22;

// Grey as a grayscale screenshot makes it: luma of the stored sRGB values.
double Grey(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }
double GreyOf(engine::Color c) { return Grey({int(c.r * 255 + 0.5f), int(c.g * 255 + 0.5f), int(c.b * 255 + 0.5f)}); }
double LinearGrey(double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Which pixels of a tab's crop belong to its mark, seen in grey.
using Mask = std::vector<bool>;

class BoardScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixed pieces in the first nine cells, piece k showing code k on its top side.
        engine::SceneManager::Register("CodeChart", [](engine::Scene&) {
            SceneKit::AddMainCamera();
            SceneKit::AddSfxManager();
            auto* board = engine::Instantiate(engine::Resources::LoadTemplate(BoardTemplates::kBoard));
            board->SetName("Board");
        });
        sdl.Load("CodeChart");
        sdl.Step();
        GameLevel level;
        CellTexts texts;
        for (auto& row : texts) row.fill("0");
        for (int k = 1; k <= CodeLooks::kCount; ++k) texts[(k - 1) / 4][(k - 1) % 4] = "0-0-0-0-" + std::to_string(k);
        level.Grid = texts;
        engine::GameObject::Find("Board")->GetComponent<Grid>()->Initialize(level);
        sdl.Step(3);
        frame = sdl.Read();
        ASSERT_EQ(frame.rgba.size(), 720u * 1280u * 4u);
    }

    // The top-left pixel of code k's crop.
    static std::array<int, 2> CropAt(int k) {
        auto centre = BoardGeometry::CellCentre((k - 1) / 4, (k - 1) % 4);
        float x = 360 + centre.x * kPixelsPerUnit;
        float y = 640 - (centre.y + 1.8f) * kPixelsPerUnit;
        return {int(std::lround(x)) - kCropW / 2, int(std::lround(y)) - kCropH / 2};
    }

    Mask MarkOf(const CodeLook& look, double& tabGrey, double& markGrey) const {
        auto [x0, y0] = CropAt(look.code);
        double expectTab = GreyOf(look.tab), expectMark = GreyOf(look.mark);
        double cut = (expectTab + expectMark) / 2;
        Mask mask;
        double tabSum = 0, markSum = 0;
        int tabs = 0, marks = 0;
        for (int y = y0; y < y0 + kCropH; ++y)
            for (int x = x0; x < x0 + kCropW; ++x) {
                double g = Grey(frame.At(x, y));
                bool mark = (g > cut) == (expectMark > expectTab);
                mask.push_back(mark);
                // Solid pixels only, for the contrast: anti-aliased edges lie between.
                if (std::fabs(g - expectTab) < 12) tabSum += g, ++tabs;
                if (std::fabs(g - expectMark) < 12) markSum += g, ++marks;
            }
        tabGrey = tabs ? tabSum / tabs : -1;
        markGrey = marks ? markSum / marks : -1;
        return mask;
    }

    GameSdlWorld sdl;
    Frame frame;
};

TEST_F(BoardScreenshotTest, EveryCodeReadsInGreyAlone) {
    const auto& table = CodeLooks::Table();
    std::vector<Mask> masks;
    for (const CodeLook& look : table) {
        double tab = 0, mark = 0;
        masks.push_back(MarkOf(look, tab, mark));
        int lit = 0;
        for (bool b : masks.back()) lit += b;
        EXPECT_GT(lit, 60) << look.name << ": the mark hardly shows";
        ASSERT_GE(tab, 0) << look.name << ": no pixel of the tab's colour";
        ASSERT_GE(mark, 0) << look.name << ": no pixel of the mark's colour";
        double hi = std::max(LinearGrey(tab), LinearGrey(mark)), lo = std::min(LinearGrey(tab), LinearGrey(mark));
        // Grey keeps less of the contrast than colour does; 3:1 is what a
        // graphic needs to be made out.
        EXPECT_GE((hi + 0.05) / (lo + 0.05), 3.0) << look.name << ": grey " << tab << " against " << mark;
    }
    // Two marks differ in at least a fifth of the pixels either covers (a
    // dot and a rhombus differ in a quarter; a square and a rounded square
    // would in less than a tenth).
    const size_t area = kCropW * kCropH;
    for (size_t i = 0; i < masks.size(); ++i)
        for (size_t j = i + 1; j < masks.size(); ++j) {
            size_t differ = 0, either = 0;
            for (size_t p = 0; p < area; ++p) {
                differ += masks[i][p] != masks[j][p];
                either += masks[i][p] || masks[j][p];
            }
            double apart = static_cast<double>(differ) / static_cast<double>(either);
            EXPECT_GE(apart, 0.2) << table[i].name << " and " << table[j].name << " look alike in grey";
        }
}

}  // namespace

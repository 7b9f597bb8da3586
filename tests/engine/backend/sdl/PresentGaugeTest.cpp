// Whether a present waits for the display is told by the time presents in
// motion take, not by what the renderer reports.
#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/sdl/PresentGauge.h"

namespace {

using engine::PresentGauge;

TEST(PresentGaugeTest, TheTimePresentsTakeTellsWhetherTheyWait) {
    constexpr double kRefresh = 1.0 / 60;
    struct Case {
        const char* what;
        bool reportsVsync;
        std::vector<double> presentsMs;
        bool waits;
    };
    const std::vector<double> copies(8, 0.8), waits(8, 9.0);
    std::vector<double> copiesAndStalls = copies;
    copiesAndStalls[2] = copiesAndStalls[5] = copiesAndStalls[6] = 11.0;  // a busy machine
    std::vector<double> waitsThenCopies = waits;
    waitsThenCopies.insert(waitsThenCopies.end(), copies.begin(), copies.end());  // hidden, say
    for (const auto& c : {
             Case{"a software renderer's reported vsync: copies", true, copies, false},
             Case{"a real vsync", true, waits, true},
             Case{"no vsync reported, however long", false, waits, false},
             Case{"a few stalls among copies", true, copiesAndStalls, false},
             Case{"too few presents measured yet", true, std::vector<double>(7, 9.0), false},
             Case{"it stopped waiting", true, waitsThenCopies, false},
         }) {
        SCOPED_TRACE(c.what);
        PresentGauge gauge(c.reportsVsync);
        for (double ms : c.presentsMs) gauge.Sample(ms / 1000.0, kRefresh);
        EXPECT_EQ(gauge.Waits(), c.waits);
    }
}

}  // namespace

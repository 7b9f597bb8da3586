// The game manager plays each screen's music as the game makes it: at once
// where tracks are made at once, in the first frame after it is done where a
// worker makes it, and nothing lands anywhere when the manager is gone first.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/HeadlessMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "game/app/GameManager.h"
#include "game/music/MusicLibrary.h"
#include "game/music/WorldMusic.h"
#include "game/scenes/SceneKit.h"

namespace {

// Begins each test with a manager made for track 0, a number ChangeMusic refuses, so nothing has
// started until the test asks for music. The library is shared by the whole process, so its worker
// is switched off on the way in and out.
class GameMusicTest : public ::testing::Test {
protected:
    GameMusicTest() {
        // Without the worker a track is made inside the request itself and is ready when
        // ChangeMusic returns.
        MusicLibrary::Instance().SetWorker(false);
        engine::SceneManager::Register("MusicUnderTest", [](engine::Scene&) { SceneKit::AddGameManager(0); });
        h.LoadScene("MusicUnderTest");
        h.Step();
    }
    ~GameMusicTest() override {
        // A track still being made has to finish here, or it would turn up in the library during
        // the next test.
        MusicLibrary::Instance().WaitIdle();
        MusicLibrary::Instance().SetWorker(false);
    }
    // Looked up on each call, since a test may destroy the manager and add another. It must not be
    // called while there is none.
    engine::AudioSource* Player() { return GameManager::Instance()->MusicPlayer(); }
    std::vector<engine::MixerEvent> Starts() { return engine::AudioSystem::Get().Headless()->Starts(); }

    engine::testing::Harness h;
};

TEST_F(GameMusicTest, EachWorldPlaysItsOwnTrackFromMemoryAndTheSameTrackGoesOn) {
    for (int world : {1, 2, 4}) {
        SCOPED_TRACE(world);
        ASSERT_TRUE(GameManager::ChangeMusic(music::WorldTrack(world)));
        ASSERT_NE(Player()->clip(), nullptr);
        // The clip names run one ahead of the worlds: world 1 plays Musica2 and world 4 plays
        // Musica5.
        EXPECT_EQ(Player()->clip()->Name(), "Cenario/Musicas/Musica" + std::to_string(world + 1));
        EXPECT_TRUE(Player()->IsPlaying());
        EXPECT_TRUE(Player()->loop());
        ASSERT_FALSE(Starts().empty());
        const engine::MixerEvent start = Starts().back();
        EXPECT_TRUE(start.inMemory);
        EXPECT_TRUE(start.loop);
        EXPECT_GE(Player()->clip()->Length(), 90.f);
        // The memory holds 22050 samples a second at two bytes each, so a track of 90 seconds is
        // 1984500 samples or 3969000 bytes. Rounding comes before doubling, because the length is
        // a float and the product may fall just beside a whole number.
        EXPECT_EQ(start.pcmBytes, static_cast<size_t>(std::lround(Player()->clip()->Length() * 22050)) * 2);
    }
    // Asked again (the level select after the menu): it goes on, not again from the start.
    const size_t before = Starts().size();
    GameManager::ChangeMusic(music::WorldTrack(4));
    EXPECT_EQ(Starts().size(), before);
    // Track numbers run from 1 to TrackCount, and the neighbours on both sides are refused.
    EXPECT_FALSE(GameManager::ChangeMusic(0));
    EXPECT_FALSE(GameManager::ChangeMusic(music::TrackCount() + 1));
}

TEST_F(GameMusicTest, AWorkersTrackStartsInTheFrameAfterItIsDoneWithSilenceBefore) {
    // Tracks kept from an earlier test would be ready at once and leave nothing to wait for.
    MusicLibrary::Instance().Clear();
    MusicLibrary::Instance().SetWorker(true);
    ASSERT_TRUE(GameManager::ChangeMusic(music::kMenuTrack));
    // The manager waits for one track only, so this request replaces the one for the menu track.
    ASSERT_TRUE(GameManager::ChangeMusic(music::WorldTrack(2)));
    EXPECT_FALSE(Player()->IsPlaying()) << "silent while it is being made";
    EXPECT_EQ(GameManager::Instance()->WaitingForTrack(), music::WorldTrack(2));
    EXPECT_TRUE(h.world().Pending().Any()) << "the frames go on while the music is waited for";
    // This only sees the tracks finished. The manager takes its track up in a frame of its own, so
    // the step after it is needed before anything plays.
    MusicLibrary::Instance().WaitIdle();
    h.Step();
    ASSERT_TRUE(Player()->IsPlaying());
    EXPECT_EQ(Player()->clip()->Name(), music::TrackName(music::WorldTrack(2))) << "the last asked, not the first";
    EXPECT_EQ(GameManager::Instance()->WaitingForTrack(), 0);
    // A single start shows that the menu track, though made as well, was never played.
    EXPECT_EQ(Starts().size(), 1u);
}

TEST_F(GameMusicTest, AManagerGoneBeforeItsTrackIsDoneLeavesNothingBehind) {
    MusicLibrary::Instance().Clear();
    MusicLibrary::Instance().SetWorker(true);
    ASSERT_TRUE(GameManager::ChangeMusic(music::WorldTrack(3)));
    engine::DestroyImmediate(&GameManager::Instance()->gameObject());
    // Frames run both before and after the worker is waited for, so the result finds no manager
    // whichever side it arrives on.
    h.Step(3);
    MusicLibrary::Instance().WaitIdle();
    h.Step(3);
    EXPECT_TRUE(Starts().empty());
    // The track made meanwhile is kept for the next manager, which plays it at once.
    EXPECT_EQ(MusicLibrary::Instance().Kept(), std::vector<int>{music::WorldTrack(3)});
    // The worker is still on, yet no step is needed, because a kept track does not have to be made
    // again.
    SceneKit::AddGameManager(music::WorldTrack(3));
    EXPECT_TRUE(Player()->IsPlaying());
}

TEST(MusicLibrary, KeepsTheTwoTracksLastAskedFor) {
    MusicLibrary library;
    // After 1 and 2 both are kept. Asking for 1 again makes it the most recent, so 3 pushes out 2,
    // and the list reads 3, 1 with the newest first.
    for (int n : {1, 2, 1, 3}) ASSERT_NE(library.Request(n), nullptr);
    EXPECT_EQ(library.Kept(), (std::vector<int>{3, 1}));
    EXPECT_EQ(library.Ready(2), nullptr) << "let go";
    auto again = library.Request(1);
    EXPECT_EQ(again, library.Ready(1)) << "the same clip while kept";
    EXPECT_EQ(library.Request(0), nullptr);
}

TEST(MusicLibrary, ALibraryEndedMidTrackWaitsForItsWorkersSafely) {
    auto library = std::make_unique<MusicLibrary>();
    library->SetWorker(true);
    // With the worker on, null is also the answer for a track under way; Making tells that from a
    // refusal.
    EXPECT_EQ(library->Request(5), nullptr);
    EXPECT_TRUE(library->Making(5));
    library.reset();  // cancels and joins; the worker's result lands nowhere
}

}  // namespace

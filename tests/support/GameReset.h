#pragma once
// The game keeps some state for the whole process: the level manager and its
// scene loader, the save store, the achievement manager, the game service,
// the launch options and the registered scene builders. Every test of an executable that links the game starts
// and ends with all of it as a first use finds it: GameReset.cpp resets it
// around each test, whatever the test's fixture does. A fixture calls
// ResetGameState itself too where its stand-ins must go before its harness
// does (a fake service that records into the fixture, say).

namespace testing_support {

// Every part of the game's process-wide state back to its first-use form.
void ResetGameState();

// A new run of the game over the same data folder: the catalogue, the level
// being loaded and the save store's memory are dropped; what the test put in
// (a game service, an achievement configuration) stays.
void RestartGame();

}  // namespace testing_support

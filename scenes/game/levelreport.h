#pragma once
// What a run reports of the solo level it played, for the runner's summary line: the
// level, its result, kills, headshots, player deaths, and the saved cash when the level
// started and after its result was paid.
namespace scenes {

// Once per frame: notes the level's start and its result as they happen.
void WatchLevel();
// True once a level of this run has shown its result page.
bool LevelResultShown();
// True once a level (or a match) of this run has begun.
bool LevelBegun();
// Forgets the run's level (a new run).
void ResetLevelReport();

}  // namespace scenes

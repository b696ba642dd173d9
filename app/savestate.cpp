/*
 * Copies the game's state into a GameSnapshot and back. The two functions mirror each other, so a
 * field added to one must be added to the other, or a restored game runs on with a mixed state.
 */
#include "app/savestate.h"

#include "app/frame_loop.h"
#include "app/game_globals.h"
#include "scenes/scene_steps.h"

#include <cstring>

void SaveGame(GameSnapshot& s)
{
    s.player = Player;
    s.runKind = CurrentRunKind;
    s.stageBeforePractice = StageBeforePractice;
    s.pad = PadHold;
    // A value is known only by its place in GameGlobals, and entries from MaxSavedGlobals on would
    // be left out without a word.
    for (int i = 0; i < GameGlobalCount && i < MaxSavedGlobals; i++) s.globals[i] = *GameGlobals[i].value;
    std::memcpy(s.stageMap, StageMap, sizeof StageMap);
    std::memcpy(s.stones, StonePool, sizeof StonePool);
    std::memcpy(s.objects, ObjectPool, sizeof ObjectPool);
    std::memcpy(s.enemies, EnemyPool, sizeof EnemyPool);
    KitSaveState(s.kit);
}

void RestoreGame(const GameSnapshot& s)
{
    Player = s.player;
    CurrentRunKind = s.runKind;
    StageBeforePractice = s.stageBeforePractice;
    PadHold = s.pad;
    for (int i = 0; i < GameGlobalCount && i < MaxSavedGlobals; i++) *GameGlobals[i].value = s.globals[i];
    std::memcpy(StageMap, s.stageMap, sizeof StageMap);
    std::memcpy(StonePool, s.stones, sizeof StonePool);
    std::memcpy(ObjectPool, s.objects, sizeof ObjectPool);
    std::memcpy(EnemyPool, s.enemies, sizeof EnemyPool);
    KitRestoreState(s.kit);
}

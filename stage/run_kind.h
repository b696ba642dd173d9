// What kind of run is being played: a whole game from the title or the
// practice of one stage, and the assist switches a player may turn on for
// help. The steps read it where it changes the game (nothing hurts an
// invincible heroine, no life is taken off while lives are infinite), so it
// is part of the run: a recording carries it in its header
// (tools/sim/replay.h) and every replay sets it before its first frame. The
// game speed is the window's pace alone and changes no frame of the game,
// but a run played slower is marked as assisted all the same.
#pragma once

#include <cstdint>

// A run from the title, not a practice.
constexpr int32_t WholeGame = -1;
// The stages a practice can start, counted world * 4 + stage: 1-1 .. 3-4 and
// the closing room, 4-1.
constexpr int32_t PracticeStageCount = 13;
// The game speed the assist offers, in percent of 60 frames a second.
constexpr int32_t FullSpeedPercent = 100;
constexpr int32_t SlowestSpeedPercent = 50;
constexpr int32_t SpeedPercentStep = 10;

struct RunKind {
    int32_t practiceStage = WholeGame;             // world * 4 + stage of the stage practised
    int32_t assistSpeedPercent = FullSpeedPercent; // 50 to 100 in steps of 10
    bool invincible = false;                       // nothing hurts her, and a pit costs no life
    bool infiniteLives = false;                    // a lost life is never taken off
    bool operator==(const RunKind&) const = default;
};

// The kind of the run the frame loop plays: a plain whole game unless the
// window's options and practice list, or a replay's header, say otherwise.
extern RunKind CurrentRunKind;

// Any assist switch on: such a run is shown and ranked apart.
inline bool RunIsAssisted(const RunKind& k)
{
    return k.assistSpeedPercent != FullSpeedPercent || k.invincible || k.infiniteLives;
}
// An invincible heroine loses a life only to a pit, and keeps it: she is
// sent back to the stage's start or checkpoint as a lost life sends her.
inline bool RunKeepsLives(const RunKind& k) { return k.infiniteLives || k.invincible; }
inline bool RunIsPractice(const RunKind& k) { return k.practiceStage != WholeGame; }
// 50, 60 .. 100.
inline bool IsAssistSpeed(int32_t percent)
{
    return percent >= SlowestSpeedPercent && percent <= FullSpeedPercent && percent % SpeedPercentStep == 0;
}

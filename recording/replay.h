// Replay files: recorded controls, one bit mask per frame.
//
//   # comments
//   seed 7          optional: the random seed
//   stage 1-2       optional: start at the intro card of world 1, stage 2
//   practice 2-3    optional: a practice of stage 2-3, from its intro card
//   assist speed 70          optional, each: the game at 70 % of its speed,
//   assist invincible        nothing hurting her, no life ever taken off
//   assist infinite-lives    (on, unless followed by off); before the first
//                   frame the run's kind from its start, later a change
//                   carried out before the next frame, as a practice chosen
//                   on the title or a switch changed in the options is
//   version 1.0.0   optional: the game that recorded it (none before 1.0.0
//                   wrote it)
//   30 R            30 frames holding right
//   1 RJ            one frame of right and jump
//   12 -            12 frames with nothing held
//   menu restart    a choice of the pause menu that changes the game, carried
//   menu title      out before the next frame: Restart stage, Quit to title
//   end scene 98    optional, any number: where the run ended when it was
//                   recorded (frame, scene, world, stage, score, x, y)
//
// Keys: U D L R J X S (up, down, left, right, jump, run, start).
#pragma once

#include "stage/run_kind.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One `end` line: a field of the state the run ended in, and its line.
struct EndLine {
    std::string name;
    double value = 0.0;
    int line = 0;
};

// No replay is longer than a day of play; a bigger count is a typo. The
// recorder in the window stops there too, so every recording reads back.
constexpr uint64_t MaxReplayFrames = 60ull * 60 * 60 * 24;
// A replay file is read whole, up to a size no real replay comes near (a day
// of play changing keys every frame is some 40 MiB).
constexpr size_t MaxReplayBytes = 64u << 20;

// A `menu` line: the choice (scenes/scene_steps.h, RunChoice) and the frame,
// counted from 1, it is carried out before.
struct MenuLine {
    uint64_t beforeFrame = 1;
    int choice = 0;
};

// A `practice` or `assist` line after the first frame: the kind of run from
// the frame, counted from 1, it is carried out before.
struct KindLine {
    uint64_t beforeFrame = 1;
    RunKind kind;                // the switches from then on
    bool startsPractice = false; // a practice of kind.practiceStage begins
};

struct Replay {
    bool hasSeed = false;
    uint32_t seed = 1;
    bool hasStage = false;
    int world = 0;
    int stage = 0;
    RunKind kind;                    // a plain whole game when the header says nothing
    std::vector<KindLine> kindLines; // in the order of the file
    std::string version;             // "" when the recording names none
    std::vector<uint32_t> frames;    // the pad bits of frame 1, 2, ...
    std::vector<EndLine> ends;       // in the order of the file
    std::vector<MenuLine> menus;     // in the order of the file
};

// Parses a replay; on a malformed line, returns false with "line N: why".
bool ParseReplay(const std::string& text, Replay& out, std::string& error);
// Reads and parses the replay file at path; a file that cannot be read gives
// the system's reason, and one above MaxReplayBytes "larger than 64 MiB".
bool ReadReplayFile(const std::string& path, Replay& out, std::string& error);
// The header lines of a run's kind (practice, assist), each ending in a
// newline; "" for a plain whole game, so its recording reads as before.
std::string RunKindHeaderText(const RunKind& kind);
// The lines of a change between two frames: the switches that differ, and
// the practice that starts.
std::string RunKindChangeText(const RunKind& before, const RunKind& now, bool practiceStarts);
// "W-S" with W and S single digits as the game numbers them from 1.
bool ParseStageName(const std::string& text, int& world, int& stage);
// A version as a recording writes it: digits and dots, up to 15 of them.
bool IsVersionText(const std::string& text);
// The pad bits of one key letter, 0 for a letter that is no key.
uint32_t KeyBits(char key);

// The names an `end` line may give, in the order a recording writes them.
extern const char* const EndFieldNames[7];
// The words of the `menu` lines, by RunChoice; "" for none.
const char* MenuLineWord(int choice);
// The choice a replay's `menu` lines carry out before frame (from 1): the
// last of them for that frame, 0 for none.
int MenuChoiceBefore(const std::vector<MenuLine>& menus, uint64_t frame);

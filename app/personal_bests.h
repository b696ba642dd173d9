// The player's personal bests: each stage's and the whole game's, in frames,
// each beside the recording that made it, and a stage's with where she was
// on every one of its frames, for the ghost.
//
// They live in a folder of their own beside the best score (never in it: the
// best-score file stays its 4 bytes), "bests/" for runs played as made and
// "bests-assisted/" for runs with any help on, so the two never mix:
//
//     bests/1-1.best       the stage's best (1-1 .. 3-4)
//     bests/1-1.run.txt    the recording that made it
//     bests/game.best      the whole game's best, from the title's press
//     bests/game.run.txt   to the closing room, and its recording
//
// A .best file is text, a line each:
//
//     # KOBLE PIPSA, a personal best ...     comment lines, anywhere
//     best 1-1                               what it is the best of, as its name says
//     frames 2238                            frames at 60 a second: the truth
//     time 0:37.30                           the same as minutes:seconds.hundredths, for people
//     ghost 1024 312 5 1                     a stage's frames, each: x, y, picture, facing
//
// A ghost line is where she stood after each of the stage's frames: her x and
// y in the stage (whole pixels), her picture (0 to 3 small, 4 to 15 big, -1
// not shown) and which way she faced (1 right, 0 left). A stage's best holds
// one for every frame or none; the game's holds none. A file that breaks any
// of this is left out whole, said in the log, and written over by the next
// best.
//
// Both files are replaced whole (platform/replace_file.h), the recording
// first, so a crash leaves the old best or the new one, never half of one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GhostPoint {
    int32_t x;
    int32_t y;
    int32_t picture; // HeroSmallTiles 0..3, HeroBigTiles 4..15, -1 not drawn
    int32_t facing;  // 1 right, 0 left
};

struct PersonalBest {
    bool kept = false; // false: none yet, or the file was left out
    long frames = 0;
    std::vector<GhostPoint> ghost;
};

// A stage as the status line names it, "1-1" .. "3-4", or "game".
std::string BestName(int32_t world, int32_t stage);
constexpr const char* GameBestName = "game";

// The folder the bests of a run of this kind go in, inside folder (where
// the best score is kept): runs with help apart from the others.
std::string BestsFolder(const std::string& folder, bool assisted);

// The file's text, and back. Reading gives kept = false and why in `why`
// for anything it cannot take: another best's name, no frames, a ghost line
// out of range or out of count.
std::string BestText(const std::string& name, const PersonalBest& best);
PersonalBest ReadBestText(const std::string& text, const std::string& name, std::string& why);

// The best called name in bests (a folder BestsFolder gave). A missing file
// is no best; a broken one is said on stderr and is none.
PersonalBest ReadBest(const std::string& bests, const std::string& name);
// Keeps best and the recording that made it: 0, or the errno of what
// failed, said on stderr (the old best then stands).
int WriteBest(const std::string& bests, const std::string& name, const PersonalBest& best,
              const std::string& recording);
// True when frames beat best: fewer frames, or none kept.
bool BeatsBest(long frames, const PersonalBest& best);

// The recorded runs of tests/replays, each played whole through the headless
// game's real frame loop from a fresh start of the game.
#pragma once

#include "app/frame_loop.h"
#include "platform/kit.h"
#include "recording/replay.h"
#include "tests/support/replay_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// The file names of every recorded run, in order.
inline std::vector<std::string> RecordedRunNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SOURCE_DIR) + "/tests/replays"))
        if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Plays the recorded run of that file name, seeded as it was recorded, and
// hands afterFrame each frame's number (from 1) once the frame has run.
template <typename AfterFrame>
void PlayRecordedRun(const std::string& name, AfterFrame afterFrame)
{
    Replay replay;
    std::string error;
    ASSERT_TRUE(ReadReplayFile(std::string(SOURCE_DIR) + "/tests/replays/" + name, replay, error))
        << name << ": " << error;
    ASSERT_EQ(StartGame(), 0);
    KitSeedRandom(replay.seed);
    for (size_t frame = 1; frame <= replay.frames.size(); frame++) {
        RunReplayFrame(replay, frame);
        afterFrame(frame);
    }
    StopGame();
}

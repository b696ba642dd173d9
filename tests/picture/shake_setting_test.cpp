// The player's shake setting moves the picture and nothing else: a recorded
// run played with the shake reduced or off runs frame for frame as with it
// full, while the shaken frames are drawn nearer the picture at rest.
#include "app/player_settings.h"
#include "platform/kit_tables.h"
#include "scenes/scene.h"
#include "stage/stage_globals.h"
#include "stage/stage_map.h"
#include "tests/support/recorded_runs.h"
#include "tools/sim/report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The sim's dump of the game's state after the frame.
std::string StateNow(size_t frame)
{
    char* text = nullptr;
    size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    WriteDump(out, (int)frame, SceneId);
    std::fclose(out);
    std::string dump(text, size);
    std::free(text);
    return dump;
}

// Where the frame drew its first tile of the map: the shake's mark.
double FirstTileY()
{
    for (int32_t i = 0; i < Frame.count; i++)
        if (Frame.calls[i].op == OpDraw && Frame.calls[i].handle != StageBackground) return Frame.calls[i].y;
    return 0;
}

TEST(ShakeSetting, ReducedOrOffTheGameRunsTheSameAndOnlyTheDrawingMoves)
{
    const char* run = "stage-1-1.txt";
    std::vector<std::string> full;
    std::vector<double> fullY;
    std::vector<int> shakes;
    Settings = PlayerSettings{};
    ApplySettings();
    // Each run begins where the last one ended (the globals a fresh start
    // leaves alone): a first run brings the game to that end for all of them.
    PlayRecordedRun(run, [](size_t) {});
    PlayRecordedRun(run, [&](size_t frame) {
        full.push_back(StateNow(frame));
        fullY.push_back(FirstTileY());
        shakes.push_back(QuakeOffset);
    });
    const long shaken = std::count_if(shakes.begin(), shakes.end(), [](int q) { return q != 0; });
    ASSERT_GT(shaken, 20);
    for (int shake : {ShakeReduced, ShakeOff}) {
        Settings.shake = shake;
        ApplySettings();
        long differing = 0, movedRight = 0;
        PlayRecordedRun(run, [&](size_t frame) {
            if (StateNow(frame) != full[frame - 1]) differing++;
            const int q = shakes[frame - 1];
            const double expected = fullY[frame - 1] - q + (shake == ShakeReduced ? q / 2 : 0);
            if (q != 0 && FirstTileY() == expected) movedRight++;
        });
        EXPECT_EQ(differing, 0) << ShakeWords[shake];
        EXPECT_EQ(movedRight, shaken) << ShakeWords[shake];
    }
    Settings = PlayerSettings{};
    ApplySettings();
}

} // namespace

// How long one frame of the game takes without a window: the title, and a
// stage being played with the heroine running right and jumping.
#include "app/frame_loop.h"
#include "app/scene.h"
#include "hud/hud.h"
#include "platform/headless/headless.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

// The pictures and sounds live in the game folder beside the executables.
void EnterGameFolder()
{
    static const bool entered = chdir(GAME_FOLDER) == 0;
    (void)entered;
}

void TitleFrame(benchmark::State& state)
{
    EnterGameFolder();
    StartGame();
    HeadlessPadBits = 0;
    for (int f = 0; f < 3; f++) RunFrame();
    for (auto _ : state) RunFrame();
    StopGame();
}
BENCHMARK(TitleFrame);

void PlayFrame(benchmark::State& state)
{
    EnterGameFolder();
    StartGame();
    HeadlessPadBits = 0;
    RunFrame();
    IntroClock = 0;
    SceneId = WorldIntro;
    while (SceneId != Play) RunFrame();
    long frame = 0;
    for (auto _ : state) {
        // Run right, with a jump every second; a lost life or a finished
        // stage simply goes round through the intro card again.
        HeadlessPadBits = 0x24 | (frame % 60 < 20 ? 0x10 : 0);
        RunFrame();
        frame++;
    }
    StopGame();
}
BENCHMARK(PlayFrame);

} // namespace

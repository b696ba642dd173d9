// How long painting one picture takes: the game's own painter and SDL's
// software renderer on the same frame records, a frame of 1-1 with the
// camera scrolling and a frame of the dark room's boss fight.
#include "app/frame_loop.h"
#include "hud/hud.h"
#include "platform/headless/headless.h"
#include "platform/kit.h"
#include "platform/kit_tables.h"
#include "platform/paint.h"
#include "platform/raster.h"
#include "recording/replay.h"
#include "scenes/scene.h"
#include "tests/support/replay_frame.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Plays a recorded run up to the frame asked for and leaves its record.
void PlayTo(const char* name, size_t last)
{
    static const bool entered = chdir(GAME_FOLDER) == 0;
    (void)entered;
    Replay replay;
    std::string error;
    ReadReplayFile(std::string(SOURCE_FOLDER) + "/tests/replays/" + name, replay, error);
    StartGame();
    KitSeedRandom(replay.seed);
    for (size_t frame = 1; frame <= last && frame <= replay.frames.size(); frame++) {
        RunReplayFrame(replay, frame);
    }
}

void Painter(benchmark::State& state, const char* name, size_t frame)
{
    PlayTo(name, frame);
    std::vector<uint32_t> picture(ScreenWidth * ScreenHeight);
    for (auto _ : state) {
        PaintFrame(picture.data(), ScreenWidth * 4);
        benchmark::DoNotOptimize(picture.data());
    }
    StopGame();
}

void Renderer(benchmark::State& state, const char* name, size_t frame)
{
    PlayTo(name, frame);
    std::vector<uint32_t> picture(ScreenWidth * ScreenHeight);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(picture.data(), ScreenWidth, ScreenHeight, 32, ScreenWidth * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    for (auto _ : state) {
        RasterFrame(r);
        SDL_RenderPresent(r);
        benchmark::DoNotOptimize(picture.data());
    }
    RasterRelease();
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    StopGame();
}

BENCHMARK_CAPTURE(Painter, Scrolling_1_1, "stage-1-1.txt", 700);
BENCHMARK_CAPTURE(Renderer, Scrolling_1_1, "stage-1-1.txt", 700);
BENCHMARK_CAPTURE(Painter, DarkBossFight, "boss-2-4.txt", 900);
BENCHMARK_CAPTURE(Renderer, DarkBossFight, "boss-2-4.txt", 900);

} // namespace

// The memory block autosplitters read, found as one of them finds it: the
// running game's memory searched for the block's magic value through
// /proc/PID/mem, while the game plays a recorded run in its window. What the
// block says matches where the sim has the run at that frame.
#include "app/autosplit_block.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Where the block's magic lies in a process's writable memory; every place.
std::vector<uint64_t> FindMagic(pid_t pid, std::ifstream& memory)
{
    // Spelled out here in pieces, so this test's own copy is never one piece.
    const std::string magic = std::string("KOBLEPIPSA") + "-SPLIT";
    std::vector<uint64_t> found;
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line)) {
        unsigned long long from = 0, to = 0;
        char perms[5] = "";
        if (std::sscanf(line.c_str(), "%llx-%llx %4s", &from, &to, perms) != 3 || perms[0] != 'r' || perms[1] != 'w')
            continue;
        if (to - from > (256ull << 20)) continue;
        std::string bytes(to - from, '\0');
        memory.clear();
        memory.seekg((std::streamoff)from);
        if (!memory.read(bytes.data(), (std::streamsize)bytes.size())) continue;
        for (size_t at = bytes.find(magic); at != std::string::npos; at = bytes.find(magic, at + 1))
            found.push_back(from + at);
    }
    return found;
}

AutosplitBlock ReadBlock(std::ifstream& memory, uint64_t at)
{
    AutosplitBlock block{};
    memory.clear();
    memory.seekg((std::streamoff)at);
    memory.read((char*)&block, sizeof block);
    return block;
}

// The sim's scene lines of a run: {frame, scene, world, stage}.
struct SceneLine {
    long frame;
    int scene, world, stage;
};

std::vector<SceneLine> SimScenes(const std::string& run)
{
    const SimResult sim = RunSim("--scenes --input " + run);
    EXPECT_EQ(sim.status, 0) << sim.out;
    std::vector<SceneLine> lines;
    const std::regex line(R"re(\{"frame":(\d+),"scene":(\d+),"world":(\d+),"stage":(\d+))re");
    for (std::sregex_iterator m(sim.out.begin(), sim.out.end(), line), end; m != end; ++m)
        lines.push_back({std::stol((*m)[1]), std::stoi((*m)[2]), std::stoi((*m)[3]), std::stoi((*m)[4])});
    return lines;
}

TEST(AutosplitBlock, FoundByItsMagicInTheRunningGameAndTrueToItsFrame)
{
    const std::string run = ReplayPath("pause-menu.txt");
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string binary = std::string(GAME_DIR) + "/koble-pipsa";
        execl(binary.c_str(), binary.c_str(), "--replay", run.c_str(), (char*)nullptr);
        _exit(127);
    }
    const std::vector<SceneLine> scenes = SimScenes(run);
    ASSERT_FALSE(scenes.empty());
    std::vector<AutosplitBlock> seen;
    std::vector<uint64_t> found;
    // Two looks, a second of play apart, each with the game stopped.
    for (int look = 0; look < 2; look++) {
        std::this_thread::sleep_for(std::chrono::seconds(look == 0 ? 4 : 1));
        if (kill(game, SIGSTOP) != 0) break;
        waitpid(game, nullptr, WUNTRACED);
        // Opened only now: a process's memory file opened before it started
        // the game would show the memory it had before, the test's own.
        std::ifstream memory("/proc/" + std::to_string(game) + "/mem", std::ios::binary);
        found = FindMagic(game, memory);
        if (found.size() == 1) {
            // Stopped while it wrote the block (its sequence odd), the game
            // is let on a moment and looked at again, as a reader would.
            AutosplitBlock b = ReadBlock(memory, found[0]);
            for (int again = 0; again < 20 && b.sequence % 2 != 0; again++) {
                kill(game, SIGCONT);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                kill(game, SIGSTOP);
                waitpid(game, nullptr, WUNTRACED);
                b = ReadBlock(memory, found[0]);
            }
            seen.push_back(b);
        }
        kill(game, SIGCONT);
        if (found.size() != 1) break;
    }
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);

    ASSERT_EQ(seen.size(), 2u) << "the block, and no other copy of its magic: found " << found.size();
    for (const AutosplitBlock& b : seen) {
        EXPECT_EQ(b.version, 1u);
        EXPECT_EQ(b.size, 64u);
        EXPECT_EQ(b.sequence % 2, 0u) << "whole: the game is not stopped in the middle of writing it";
        // The scene the sim has the run in at that frame.
        const SceneLine* at = nullptr;
        for (const SceneLine& s : scenes)
            if (s.frame <= (long)b.frames) at = &s;
        ASSERT_NE(at, nullptr) << b.frames;
        EXPECT_EQ(b.scene, at->scene) << "frame " << b.frames;
        EXPECT_EQ(b.world, at->world) << "frame " << b.frames;
        EXPECT_EQ(b.stage, at->stage) << "frame " << b.frames;
        EXPECT_LE(b.gameFrames, (int64_t)b.frames);
    }
    EXPECT_GT(seen[1].frames, seen[0].frames + 20) << "it follows the game frame by frame";
}

} // namespace

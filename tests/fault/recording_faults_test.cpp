// Recording a run on a machine that lets it down: a disk that fills up and
// frees again, a disk that stays full, and a run longer than any replay may
// be. The file holds whole lines only, every gap is said, and what is
// written reads back as the run that was played.
#include "recording/run_tape.h"
#include "tests/fault/run_game.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace {

// What the code under test writes to stderr while `body` runs.
template <class Body>
std::string Said(const fs::path& folder, Body body)
{
    const fs::path file = folder / "said.txt";
    std::fflush(stderr);
    const int saved = dup(2);
    std::FILE* capture = std::fopen(file.c_str(), "w");
    dup2(fileno(capture), 2);
    body();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::fclose(capture);
    return ReadAll(file);
}

// Fills the disk holding `folder` to the last block.
void FillDisk(const fs::path& filler)
{
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size())) out.flush();
}

// The controls of frame f: a change every frame, so every frame is a line.
uint32_t ControlsOf(long f) { return f % 2 ? KeyBits('R') : KeyBits('J'); }

Replay ReadBack(const fs::path& file)
{
    Replay replay;
    std::string error;
    EXPECT_TRUE(ReadReplayFile(file, replay, error)) << error;
    return replay;
}

TEST(RecordingFaults, AFullDiskIsSaidOnceAndTheFileKeepsWholeLinesWithNoHole)
{
    const struct {
        const char* name;
        bool spaceComesBack;
    } cases[] = {{"space comes back mid-run", true}, {"the disk stays full", false}};
    for (const auto& c : cases) {
        const fs::path disk = FreshFolder("record-disk");
        if (mount("koble-pipsa-record", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
            fs::remove_all(disk);
            GTEST_SKIP() << "cannot mount a small disk here: " << std::strerror(errno);
        }
        const fs::path file = disk / "run.txt";
        constexpr long Frames = 6000; // some 24 KiB of lines: more than the slack of a block
        const std::string said = Said(disk.parent_path(), [&] {
            RunTape tape;
            std::string error;
            ASSERT_TRUE(StartRecording(tape, file.c_str(), 7, error)) << error;
            for (long f = 0; f < Frames; f++) {
                if (f == 100) FillDisk(disk / "filler");
                if (f == 4000 && c.spaceComesBack) fs::remove(disk / "filler");
                TapeFrame(tape, ControlsOf(f));
            }
            FinishRecording(tape);
        });
        const std::string text = ReadAll(file);
        ASSERT_FALSE(text.empty()) << c.name;
        EXPECT_EQ(text.back(), '\n') << c.name << ": the file ends in half a line";
        EXPECT_EQ(Count(said, "cannot write: No space left on device"), 1u) << c.name << ": " << said;
        const Replay back = ReadBack(file);
        EXPECT_EQ(back.seed, 7u) << c.name;
        for (size_t f = 0; f < back.frames.size(); f++)
            ASSERT_EQ(back.frames[f], ControlsOf((long)f))
                << c.name << ": frame " << f + 1 << " is not what was played";
        if (c.spaceComesBack) {
            EXPECT_EQ(back.frames.size(), (size_t)Frames) << c.name << ": a hole where the disk was full";
            ASSERT_EQ(back.ends.size(), 7u) << c.name;
            EXPECT_EQ(back.ends[0].value, Frames) << c.name;
            EXPECT_EQ(Count(said, "the whole run is in the file after all"), 1u) << c.name << ": " << said;
        } else {
            EXPECT_LT(back.frames.size(), (size_t)Frames) << c.name;
            EXPECT_TRUE(back.ends.empty()) << c.name;
            EXPECT_EQ(Count(said, "holds the run up to frame " + std::to_string(back.frames.size()) + " only"), 1u)
                << c.name << ": " << said;
        }
        umount(disk.c_str());
        fs::remove_all(disk);
    }
}

// A day of play is the longest replay the sim and the window read: the
// recording stops there with its end lines, and reads back whole.
TEST(RecordingFaults, ARunLongerThanADayIsRecordedUpToTheLimitTheReadersKeep)
{
    const fs::path folder = FreshFolder("record-day");
    const fs::path file = folder / "day.txt";
    constexpr long Past = 500;
    const std::string said = Said(folder, [&] {
        RunTape tape;
        std::string error;
        ASSERT_TRUE(StartRecording(tape, file.c_str(), 3, error)) << error;
        for (long f = 0; f < (long)MaxReplayFrames + Past; f++) TapeFrame(tape, f / 1000 % 2 ? KeyBits('L') : 0);
        FinishRecording(tape);
    });
    const Replay back = ReadBack(file);
    EXPECT_EQ(back.frames.size(), (size_t)MaxReplayFrames);
    ASSERT_EQ(back.ends.size(), 7u);
    EXPECT_EQ(back.ends[0].value, (double)MaxReplayFrames);
    EXPECT_EQ(Count(said, "the recording stops at a day of play"), 1u) << said;
    fs::remove_all(folder);
}

} // namespace

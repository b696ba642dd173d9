// The best-score file: what reading yields from every shape of file, what
// writing leaves behind, and that no failure loses the old best score.
#include "app/top_score.h"
#include "stage/player_state.h"
#include "tests/support/own_home.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

namespace {

// Gives each test a score folder of its own and points TopScoreFile into it, so ReadTopScore and
// WriteTopScore work on a file the test can fill, inspect and spoil. Store and Stored go round the
// code under test and handle the raw bytes themselves, so a mistake shared by reading and writing
// would still show.
class TopScoreFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directory(folder);
        // Open to the unprivileged user the read-only case runs as.
        chmod(folder.c_str(), 0755);
        file = folder + "/SaveData.dat";
        TopScoreFile = file.c_str();
    }
    // Code that runs after this test must not go on using a path inside its folder.
    void TearDown() override { TopScoreFile = "SaveData.dat"; }

    // Empty bytes still make a file, of length zero, which is a different case from no file at
    // all. A failed ASSERT here leaves only this helper, not the test that called it.
    void Store(const Bytes& bytes) const
    {
        std::FILE* out = std::fopen(file.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
    // No value means there is no file; an empty list means a file without bytes. The byte is read
    // into an int so that 0xFF is not mistaken for EOF.
    std::optional<Bytes> Stored() const
    {
        std::FILE* in = std::fopen(file.c_str(), "rb");
        if (!in) return std::nullopt;
        Bytes bytes;
        for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) bytes.push_back((unsigned char)c);
        std::fclose(in);
        return bytes;
    }
    // Nothing but the best-score file may be left in the folder.
    std::vector<std::string> Strays() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            if (e.path().filename() != "SaveData.dat") names.push_back(e.path().filename().string());
        return names;
    }

    const std::string folder = (ThisTest().root / "score").string();
    std::string file;
};

// Low byte first: 0xF4 + 0x01 * 256 = 244 + 256 = 500.
const Bytes Score500 = {0xF4, 0x01, 0x00, 0x00};

// Bytes past the fourth are ignored and missing high ones count as zero, so 34 12 reads as 0x1234.
// The four bytes are signed, F4 FF FF FF being -12, and no upper limit is put on them: 40 42 0F 00
// gives 1000000.
TEST_F(TopScoreFileTest, ReadingTakesTheFirstFourBytesLowFirstAndZeroForMissingOnes)
{
    struct Case {
        const char* name;
        std::optional<Bytes> stored;
        int32_t read;
    } const cases[] = {
        {"no file", std::nullopt, 0},
        {"500", Score500, 500},
        {"negative", Bytes{0xF4, 0xFF, 0xFF, 0xFF}, -12},
        {"above 999999", Bytes{0x40, 0x42, 0x0F, 0x00}, 1000000},
        {"longer file", Bytes{0xF4, 0x01, 0x00, 0x00, 0xAA, 0xBB, 0xCC}, 500},
        {"two bytes", Bytes{0x34, 0x12}, 0x1234},
        {"empty file", Bytes{}, 0},
    };
    for (const Case& c : cases) {
        // The file of the case before must go, or "no file" would read that one.
        fs::remove(file);
        if (c.stored) Store(*c.stored);
        PlayerState p{};
        // A filler that no case expects, so a read that left the record alone when the file is
        // missing or empty would fail rather than pass by luck.
        p.topScore = 0x5A5A5A5A;
        ReadTopScore(p);
        EXPECT_EQ(p.topScore, c.read) << c.name;
    }
}

// The comparison is with the record's topScore, not with what the file holds: bytes 1 2 3 4 would
// read as 67305985, yet 12 replaces them because the record says -12. The file is written even
// when the score is worse, as 300 against 500 shows.
TEST_F(TopScoreFileTest, WritingKeepsTheBetterScoreAndLeavesExactlyFourBytes)
{
    struct Case {
        const char* name;
        std::optional<Bytes> stored;
        int32_t score, topScore;
        int32_t kept;
        Bytes written;
    } const cases[] = {
        {"better score", Score500, 700, 500, 700, {0xBC, 0x02, 0x00, 0x00}},
        {"worse score writes the best again", Score500, 300, 500, 500, Score500},
        {"no file yet", std::nullopt, 0, 0, 0, {0, 0, 0, 0}},
        {"longer file is cut to four", Bytes{1, 2, 3, 4, 5, 6, 7, 8}, 12, -12, 12, {12, 0, 0, 0}},
        {"negative best stays", std::nullopt, -20, -12, -12, {0xF4, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        fs::remove(file);
        if (c.stored) Store(*c.stored);
        PlayerState p{};
        p.score = c.score;
        p.topScore = c.topScore;
        WriteTopScore(p);
        EXPECT_EQ(p.topScore, c.kept) << c.name;
        EXPECT_EQ(p.score, c.score) << c.name;
        EXPECT_EQ(Stored(), c.written) << c.name;
        // Checked after every case, since a temporary file left from the replacing would stay in
        // the player's folder.
        EXPECT_EQ(Strays(), std::vector<std::string>{}) << c.name;
        PlayerState again{};
        ReadTopScore(again);
        EXPECT_EQ(again.topScore, c.kept) << c.name;
    }
}

// Runs body in a child process as an unprivileged user (root writes into
// read-only folders); the child's exit code is body's result.
int RunAsNobody(int (*body)())
{
    // The child inherits TopScoreFile, but its changes to memory are lost to the parent, so only
    // the exit code brings a result back. It is a plain function pointer, so a lambda passed here
    // cannot capture anything.
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first, because a process that has given up root may no longer change it.
        // 100 means the rights could not be dropped, and 101 below that the child did not exit
        // normally; neither can pass for success. _exit keeps the child from running the test
        // program's own exit work.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST_F(TopScoreFileTest, AFolderThatCannotBeWrittenKeepsTheOldFileAndTheNewBestInTheRecord)
{
    Store(Score500);
    // Replacing a file needs write permission on its folder, not on the file, so it is the folder
    // that is closed.
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    // 0: the record took the better score and the write went by without harm.
    const int result = RunAsNobody([]() {
        PlayerState p{};
        p.score = 900;
        p.topScore = 500;
        WriteTopScore(p);
        return p.topScore == 900 ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Stored(), Score500);
    EXPECT_EQ(Strays(), std::vector<std::string>{});

    // The second way to fail is a folder that does not exist. The write must not create it, and
    // the record still takes the 900.
    const std::string missing = folder + "/no-such-folder/SaveData.dat";
    TopScoreFile = missing.c_str();
    PlayerState p{};
    p.score = 900;
    WriteTopScore(p);
    EXPECT_EQ(p.topScore, 900);
    EXPECT_FALSE(fs::exists(folder + "/no-such-folder"));
}

// The whole of stderr is compared, so a second line or a missing line end fails too. The directory
// made below takes the score file's own name, which makes the first case fail at putting the file
// in place, while the second has no folder to write in.
TEST_F(TopScoreFileTest, AScoreThatCannotBeKeptIsNamedOnStderrInOneLine)
{
    struct Case {
        const char* name;
        std::string file;
        const char* reason;
    } const cases[] = {
        {"a folder in its place", folder + "/SaveData.dat", "Is a directory"},
        {"a folder that is not there", folder + "/gone/SaveData.dat", "No such file or directory"},
    };
    fs::create_directory(folder + "/SaveData.dat");
    for (const Case& c : cases) {
        TopScoreFile = c.file.c_str();
        PlayerState p{};
        p.score = 900;
        testing::internal::CaptureStderr();
        WriteTopScore(p);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, "KOBLE PIPSA: cannot keep the best score in " + c.file + ": " + c.reason + "\n") << c.name;
        EXPECT_EQ(p.topScore, 900) << c.name;
    }
    // The failed write must neither remove nor replace what stood in its way.
    EXPECT_TRUE(fs::is_directory(folder + "/SaveData.dat"));
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        EXPECT_NE(e.path().extension(), ".new") << e.path();

    // A written score says nothing.
    fs::remove(folder + "/SaveData.dat");
    TopScoreFile = file.c_str();
    PlayerState p{};
    testing::internal::CaptureStderr();
    WriteTopScore(p);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// A child writes scores without pause and is killed at a different moment in each round. Whatever
// the moment, the file must be there with four bytes that make a score really written.
TEST_F(TopScoreFileTest, AWriteKilledAnywhereLeavesAWholeScoreBehind)
{
    Store(Score500);
    for (int round = 0; round < 40; round++) {
        const pid_t child = fork();
        if (child == 0) {
            for (int32_t score = 1000;; score++) {
                // A fresh record has a best of 0, so every score from 1000 up is better and gets
                // written. The loop has no end of its own; only the kill below stops the child.
                PlayerState p{};
                p.score = score;
                WriteTopScore(p);
            }
        }
        // Waits from 300 to 1650 microseconds in steps of 150, then over again, so that the kills
        // fall at varied points of a write.
        usleep(300 + 150 * (round % 10));
        kill(child, SIGKILL);
        // Waiting until the child is gone means nothing can still be writing while the file is
        // examined, and leaves no zombie behind.
        waitpid(child, nullptr, 0);
        const std::optional<Bytes> stored = Stored();
        ASSERT_TRUE(stored.has_value()) << "round " << round;
        ASSERT_EQ(stored->size(), 4u) << "round " << round;
        PlayerState p{};
        ReadTopScore(p);
        // 500 is right when no write has finished yet. There is no comparison with the round
        // before, because each child starts again at 1000 and the score may go down.
        ASSERT_TRUE(p.topScore == 500 || p.topScore >= 1000) << "round " << round << ": " << p.topScore;
    }
    // A half-written leftover of a killed write neither shows nor gets in the way.
    std::FILE* leftover = std::fopen(TopScoreTempFile().c_str(), "wb");
    ASSERT_NE(leftover, nullptr);
    // One byte is too short for a score, as a write cut off early would leave it.
    std::fputc(0x77, leftover);
    std::fclose(leftover);
    Store(Score500);
    PlayerState p{};
    ReadTopScore(p);
    EXPECT_EQ(p.topScore, 500);
    // The read above set the record's best to 500, so 800 counts as better and is written with the
    // leftover still in place. Afterwards the folder must hold the score file alone.
    p.score = 800;
    WriteTopScore(p);
    PlayerState again{};
    ReadTopScore(again);
    EXPECT_EQ(again.topScore, 800);
    EXPECT_EQ(Strays(), std::vector<std::string>{});
}

} // namespace

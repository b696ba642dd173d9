// The game's files gone wrong, played through the sim (the same loading and
// the same best-score file as the window): every picture missing or broken,
// and every shape of best-score file, a full disk and a kill in the write.
#include "app/top_score.h"
#include "stage/player_state.h"
#include "tests/fault/run_game.h"

#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

#include <random>
#include <regex>

namespace {

// The number 500 as four bytes, lowest first: 0xF4 + 1 * 256. The length is given because the
// constructor would otherwise stop at the first zero byte and keep only two.
const std::string Score500("\xF4\x01\x00\x00", 4);

// What one run of the sim leaves behind: its exit status, what it wrote on stderr, and the dump it
// printed on standard output.
struct SimRun {
    int status;
    std::string errors;
    std::string out;
};

// Runs the sim to its end and collects its output. The words in before come first on the command
// line, so a program such as strace starts the sim as its child; args follow the sim's own name,
// and the dump of the last frame is asked for after them.
SimRun RunSim(const std::vector<std::string>& args, bool asNobody = false, std::vector<std::string> before = {})
{
    const fs::path logs = FreshFolder("sim");
    // The shell that opens the dump file may run as another user, who needs leave to create files
    // in this folder.
    fs::permissions(logs, fs::perms::all);
    Launch l{before, GAME_DIR, {}, {}, asNobody, logs / "stderr.txt"};
    l.argv.push_back(std::string(GAME_DIR) + "/koble-pipsa-sim");
    l.argv.insert(l.argv.end(), args.begin(), args.end());
    l.argv.push_back("--dump");
    l.argv.push_back("last");
    // The dump goes to a file; Start sends standard output nowhere.
    const fs::path dump = logs / "dump.txt";
    // The first word after the script becomes $0 and the others $@, so each argument reaches the
    // program whole, without being quoted again. With exec the program takes the shell's place,
    // and a signal that kills it is not hidden behind a shell that lives on.
    std::vector<std::string> shell = {"/bin/sh", "-c", "exec \"$0\" \"$@\" > " + dump.string()};
    shell.insert(shell.end(), l.argv.begin(), l.argv.end());
    l.argv = shell;
    const int status = WaitFor(Start(l), 120);
    // Both files are read into strings here, before their folder is deleted.
    SimRun r{status, ReadAll(l.errors), ReadAll(dump)};
    fs::remove_all(logs);
    return r;
}

// Takes the best score out of a dump, with its minus sign if it has one. A dump without the field
// gives -999, which no case below expects, so a missing field fails the comparison and cannot pass
// for a score of 0.
int TopScoreIn(const std::string& dump)
{
    std::smatch m;
    return std::regex_search(dump, m, std::regex("\"topScore\":(-?\\d+)")) ? std::stoi(m[1]) : -999;
}

// The fixed seed gives the same bytes in each run, so a failure can be repeated. The cast keeps
// the low 8 bits of each number drawn.
std::string RandomBytes(size_t size)
{
    std::mt19937 chance(11);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = (char)chance();
    return bytes;
}

TEST(FileFaults, EveryPictureMissingOrBrokenIsNamedOnceAndTheGameGoesOn)
{
    // Each way to spoil a picture and the reason the loader must give. The empty reason of the
    // cut-short picture leaves the wording open: only the start of the line, up to the picture's
    // name, is compared.
    const struct {
        const char* name;
        void (*spoil)(const fs::path& picture);
        const char* reason;
    } kinds[] = {
        {"missing", [](const fs::path& p) { fs::remove(p); }, "No such file or directory"},
        {"empty", [](const fs::path& p) { fs::resize_file(p, 0); }, "not a PNG picture"},
        {"cut short", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }, ""},
        {"random bytes", [](const fs::path& p) { WriteAll(p, RandomBytes(fs::file_size(p))); }, "not a PNG picture"},
        {"a folder",
         [](const fs::path& p) {
             // The file has to go first, since a folder cannot be created under a name a file
             // still holds.
             fs::remove(p);
             fs::create_directory(p);
         },
         "Is a directory"},
    };
    std::vector<std::string> pictures;
    for (const auto& e : fs::directory_iterator(fs::path(GAME_DIR) / "image")) pictures.push_back(e.path().filename());
    // Guards the loops below: with no pictures found they would check nothing, and the test would
    // pass.
    ASSERT_GE(pictures.size(), 12u);
    for (const std::string& picture : pictures) {
        for (const auto& kind : kinds) {
            const fs::path folder = FreshFolder("pictures");
            // Pictures are copied because one of them is about to be spoiled. The sounds are left
            // alone, so a link to their folder will do.
            fs::copy(fs::path(GAME_DIR) / "image", folder / "image");
            fs::create_directory_symlink(fs::path(GAME_DIR) / "sound", folder / "sound");
            kind.spoil(folder / "image" / picture);
            const std::string shot = (folder / "shot.png").string();
            const SimRun r = RunSim(
                {"--game-dir", folder.string(), "--stage", "1-1", "--frames", "150", "--screenshot", "150:" + shot});
            const std::string what = picture + " " + kind.name;
            EXPECT_EQ(r.status, 0) << what << ": " << r.errors;
            const std::string line = "KOBLE PIPSA: cannot load image/" + picture + ": " + kind.reason;
            // Counted twice in different ways: the full message must come once, and the picture's
            // name must not turn up in any other line either. A loader that complained again on
            // each frame would fail, as 150 frames are played.
            EXPECT_EQ(Count(r.errors, line), 1u) << what << ": " << r.errors;
            EXPECT_EQ(Count(r.errors, "image/" + picture), 1u) << what << ": " << r.errors;
            EXPECT_NE(r.out.find("\"scene\":100"), std::string::npos) << what << ": the game did not play on";
            // The shot is taken at frame 150, the last one, so the file shows that drawing went on
            // to the end without the picture.
            EXPECT_TRUE(fs::exists(shot)) << what;
            fs::remove_all(folder);
        }
    }
}

// The game-over replay: the best-score file is read at start, and written
// after GAME OVER. Its score is 0, below every stored score but a negative one.
TEST(FileFaults, EveryShapeOfBestScoreFileIsReadAsItIsAndNoScoreIsLost)
{
    const std::string replay = std::string(SOURCE_DIR) + "/tests/replays/game-over.txt";
    // The cases about permissions need root twice over: only root can start the sim as another
    // user, and root itself would read and write past the permission bits.
    const bool root = geteuid() == 0;
    const bool canKill = fs::exists("/usr/bin/strace");
    // One state of the best-score file, with what the sim must read from it, leave in it and say
    // about it. The array after holds four bytes, zeros among them, so it is read by length and
    // not as a C string.
    struct Case {
        const char* name;
        void (*prepare)(const fs::path& folder, const fs::path& file);
        bool asNobody;
        int read;                             // the best score the title shows
        const char* after;                    // the file's bytes after the game, nullptr when it is not a file
        const char* says;                     // the one line on stderr, "" for none
        std::vector<std::string> before = {}; // a program the sim runs under
    };
    // Missing bytes count as zero and further ones are dropped: F4 01 02 reads as 0x0201F4, which
    // is 131572, and the file ends up four bytes long either way. F4 FF FF FF is -12, so the
    // game's score of 0 beats it and four zeros are stored.
    const std::vector<Case> cases = {
        {"0 bytes", [](const fs::path&, const fs::path& f) { WriteAll(f, ""); }, false, 0, "\0\0\0\0", ""},
        {"3 bytes", [](const fs::path&, const fs::path& f) { WriteAll(f, "\xF4\x01\x02"); }, false, 0x0201F4,
         "\xF4\x01\x02\0", ""},
        {"4 bytes", [](const fs::path&, const fs::path& f) { WriteAll(f, Score500); }, false, 500, "\xF4\x01\0\0", ""},
        {"5 bytes", [](const fs::path&, const fs::path& f) { WriteAll(f, Score500 + "\x07"); }, false, 500,
         "\xF4\x01\0\0", ""},
        {"1,000,000 bytes",
         [](const fs::path&, const fs::path& f) { WriteAll(f, Score500 + std::string(999996, 'x')); }, false, 500,
         "\xF4\x01\0\0", ""},
        {"negative", [](const fs::path&, const fs::path& f) { WriteAll(f, "\xF4\xFF\xFF\xFF"); }, false, -12,
         "\0\0\0\0", ""},
        {"a folder", [](const fs::path&, const fs::path& f) { fs::create_directory(f); }, false, 0, nullptr,
         "cannot keep the best score in "},
        {"unreadable",
         [](const fs::path&, const fs::path& f) {
             WriteAll(f, Score500);
             fs::permissions(f, fs::perms::none);
         },
         true, 0, "\xF4\x01\0\0", ": Permission denied\n"},
        {"read-only game folder",
         [](const fs::path& d, const fs::path& f) {
             // The file stays readable, so 500 is read, but its folder takes no new file. The
             // write goes through a new file that is then renamed, so it fails and the old score
             // remains.
             WriteAll(f, Score500);
             fs::permissions(d, fs::perms::owner_write, fs::perm_options::remove);
         },
         true, 500, "\xF4\x01\0\0", ": Permission denied\n"},
        {"killed before the new file reaches the disk",
         [](const fs::path&, const fs::path& f) { WriteAll(f, Score500); },
         false,
         500,
         "\xF4\x01\0\0",
         "",
         {"/usr/bin/strace", "-f", "-o", "/dev/null", "-e", "inject=fsync:signal=KILL"}},
        {"killed before the new file takes the old one's place",
         [](const fs::path&, const fs::path& f) { WriteAll(f, Score500); },
         false,
         500,
         "\xF4\x01\0\0",
         "",
         {"/usr/bin/strace", "-f", "-o", "/dev/null", "-e", "inject=rename:signal=KILL"}},
    };
    for (const Case& c : cases) {
        // Passes over this one case and says so. GTEST_SKIP would leave the whole test and drop
        // the cases after it.
        if ((c.asNobody && !root) || (!c.before.empty() && !canKill)) {
            std::printf("skipped: %s (needs %s)\n", c.name, c.asNobody ? "root" : "strace");
            continue;
        }
        const fs::path folder = FreshFolder("best-score");
        const fs::path file = folder / "SaveData.dat";
        c.prepare(folder, file);
        // Three frames are enough to show the score read at start. This run goes without strace,
        // since only the full game below is meant to be killed.
        const SimRun start = RunSim({"--save", file.string(), "--frames", "3"}, c.asNobody);
        EXPECT_EQ(start.status, 0) << c.name << ": " << start.errors;
        EXPECT_EQ(TopScoreIn(start.out), c.read) << c.name;
        const SimRun game = RunSim({"--input", replay, "--save", file.string()}, c.asNobody, c.before);
        if (c.before.empty()) {
            EXPECT_EQ(game.status, 0) << c.name << ": " << game.errors;
            EXPECT_NE(game.out.find("\"scene\":10"), std::string::npos) << c.name << ": not back at the title";
        } else {
            // Shows that the kill did happen. Had the sim never reached fsync or rename, it would
            // have ended with 0, and the untouched file would prove nothing.
            EXPECT_EQ(game.status, 128 + SIGKILL) << c.name << ": " << game.errors;
        }
        if (c.says[0]) {
            EXPECT_EQ(Count(game.errors, c.says), 1u) << c.name << ": " << game.errors;
        } else {
            EXPECT_EQ(game.errors, "") << c.name;
        }
        if (c.after) {
            // The unreadable case left the file with no permissions at all; the check and the next
            // run need to read it.
            fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
            // The comparison covers the length too, so a leftover fifth byte would fail.
            EXPECT_EQ(ReadAll(file), std::string(c.after, 4)) << c.name;
            // And the next run reads it.
            EXPECT_EQ(TopScoreIn(RunSim({"--save", file.string(), "--frames", "3"}).out),
                      (int)((unsigned char)c.after[0] | (unsigned char)c.after[1] << 8 |
                            (unsigned char)c.after[2] << 16 | (unsigned char)c.after[3] << 24))
                << c.name;
        } else {
            EXPECT_TRUE(fs::is_directory(file)) << c.name;
        }
        // Gives back the write permission the read-only case took away, without which the folder's
        // owner could not delete the file inside.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
    }
}

// A disk that fills up: a small memory disk of its own, filled to the brim
// before the game ends.
TEST(FileFaults, AFullDiskKeepsTheOldBestScore)
{
    const fs::path disk = FreshFolder("full-disk");
    // Mounting needs rights an ordinary user lacks, so there the test is skipped.
    if (mount("koble-pipsa-full", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
        fs::remove_all(disk);
        GTEST_SKIP() << "cannot mount a small disk here: " << std::strerror(errno);
    }
    const fs::path file = disk / "SaveData.dat";
    // Stored while there is still room; what the test asks is whether these bytes outlive a write
    // that fails.
    WriteAll(file, Score500);
    {
        // Writes blocks until one fails for lack of room. The braces close the file before the
        // game starts.
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {}
    }
    const SimRun game =
        RunSim({"--input", std::string(SOURCE_DIR) + "/tests/replays/game-over.txt", "--save", file.string()});
    EXPECT_EQ(game.status, 0) << game.errors;
    EXPECT_EQ(Count(game.errors,
                    "KOBLE PIPSA: cannot keep the best score in " + file.string() + ": No space left on device\n"),
              1u)
        << game.errors;
    EXPECT_EQ(ReadAll(file), Score500);
    // The new file that could not be finished must be gone as well, not only the old one kept.
    EXPECT_FALSE(HoldsLeftover(disk));
    // Unmounted first, because a folder that still has a disk mounted on it cannot be removed.
    umount(disk.c_str());
    fs::remove_all(disk);
}

// A best score kept deep in folders with long names: the path is more than
// any fixed buffer of a thousand characters holds, and the write still
// keeps it.
TEST(FileFaults, ABestScorePathOfMoreThanAThousandCharactersIsKept)
{
    const fs::path top = FreshFolder("long-path");
    // Each round adds a slash and 200 letters, 201 characters, until there are at least 1100. A
    // single name stays below the 255 bytes Linux file systems commonly allow; only the whole path
    // is long.
    fs::path folder = top;
    while (folder.string().size() < 1100) folder /= std::string(200, 'd');
    fs::create_directories(folder);
    const std::string file = (folder / "SaveData.dat").string();
    ASSERT_GT(file.size(), 1117u);
    // TopScoreFile now points into the string file and is good only as long as that string lives
    // unchanged. It is therefore set back to the plain name before the test ends, which also keeps
    // later tests in this program away from the long path.
    TopScoreFile = file.c_str();
    PlayerState p{};
    p.score = 500;
    // WriteTopScore is called in this process, without the sim, so its messages are caught here;
    // an empty capture means it reported no failure.
    testing::internal::CaptureStderr();
    WriteTopScore(p);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(ReadAll(file), Score500);
    EXPECT_FALSE(HoldsLeftover(folder));
    TopScoreFile = "SaveData.dat";
    fs::remove_all(top);
}

} // namespace

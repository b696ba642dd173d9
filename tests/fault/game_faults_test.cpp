// The real game on a player's machine that has gone wrong: it plays on, or
// ends as designed, says what is wrong in one line, and loses nothing.
#include "tests/fault/run_game.h"

#include <gtest/gtest.h>

#include <random>

namespace {

const std::string Score500("\xF4\x01\x00\x00", 4);

std::vector<std::string> WindowEnvironment(const fs::path& runtime)
{
    return {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + runtime.string()};
}

std::string RandomBytes(size_t size)
{
    std::mt19937 chance(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = (char)chance();
    return bytes;
}

struct GameCase {
    const char* name;
    void (*prepare)(const fs::path& folder, Launch& l);
    int endWith;      // the signal that ends it, 0 when it must end by itself
    int status;       // the exit status it ends with
    const char* says; // a line it must write to stderr exactly once, "" for none
};

const GameCase GameCases[] = {
    {"no audio device", [](const fs::path&, Launch& l) { l.set.push_back("SDL_AUDIODRIVER=no-such-device"); }, SIGTERM,
     0, "KOBLE PIPSA: no sound ("},
    {"no sound folder",
     [](const fs::path& f, Launch&) {
         fs::remove(f / "sound");
         fs::remove(f / "Sound");
     },
     SIGTERM, 0, ""},
    {"chip.png cut short", [](const fs::path& f, Launch&) { fs::resize_file(f / "image/chip.png", 1000); }, SIGTERM, 0,
     "KOBLE PIPSA: cannot load image/chip.png: "},
    {"title.png random bytes", [](const fs::path& f, Launch&) { WriteAll(f / "image/title.png", RandomBytes(3670)); },
     SIGTERM, 0, "KOBLE PIPSA: cannot load image/title.png: not a PNG picture\n"},
    {"back1.png a folder",
     [](const fs::path& f, Launch&) {
         fs::remove(f / "image/back1.png");
         fs::create_directory(f / "image/back1.png");
     },
     SIGTERM, 0, "KOBLE PIPSA: cannot load image/back1.png: Is a directory\n"},
    {"read-only game folder",
     [](const fs::path& f, Launch& l) {
         fs::permissions(f, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                         fs::perm_options::remove);
         l.asNobody = true;
     },
     SIGTERM, 0, ""},
    {"closed by SIGTERM", [](const fs::path&, Launch&) {}, SIGTERM, 0, ""},
    {"closed by SIGINT", [](const fs::path&, Launch&) {}, SIGINT, 0, ""},
    {"no display",
     [](const fs::path&, Launch& l) {
         l.unset = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
         l.set.erase(l.set.begin());
     },
     0, 255, "KOBLE PIPSA: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)\n"},
    {"a display that is not there",
     [](const fs::path&, Launch& l) {
         l.unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
         l.set.erase(l.set.begin());
         l.set.push_back("DISPLAY=:1234");
     },
     0, 255, "KOBLE PIPSA: cannot reach the display DISPLAY=:1234 ("},
};

TEST(GameFaults, TheGamePlaysOnOrEndsAsDesignedAndKeepsTheBestScore)
{
    for (const GameCase& c : GameCases) {
        const fs::path folder = GameFolder("fault");
        const fs::path runtime = FreshFolder("runtime");
        // Open to a copy played as another user, so that its lock is its own.
        fs::permissions(runtime, fs::perms::all);
        WriteAll(folder / "SaveData.dat", Score500);
        Launch l{
            {(folder / "koble-pipsa").string()}, folder, WindowEnvironment(runtime), {}, false, runtime / "stderr.txt"};
        c.prepare(folder, l);
        const pid_t game = Start(l);
        if (c.endWith != 0) {
            EXPECT_TRUE(StaysUp(game, 1.5)) << c.name << ": " << ReadAll(l.errors);
            kill(game, c.endWith);
        }
        EXPECT_EQ(WaitFor(game, 10), c.status) << c.name << ": " << ReadAll(l.errors);
        const std::string said = ReadAll(l.errors);
        if (c.says[0]) {
            EXPECT_EQ(Count(said, c.says), 1u) << c.name << ": " << said;
        }
        EXPECT_EQ(said.find("Sanitizer"), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(ReadAll(folder / "SaveData.dat"), Score500) << c.name;
        EXPECT_FALSE(HoldsLeftover(folder)) << c.name;
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder);
        fs::remove_all(runtime);
    }
}

// The box that says why the game cannot start is shown by another program
// (zenity here): killed while the box is up, the game takes the box with it.
TEST(GameFaults, TheBoxOfAGameThatCannotStartGoesWithTheGame)
{
    const fs::path folder = GameFolder("box");
    const fs::path runtime = FreshFolder("runtime");
    const fs::path programs = FreshFolder("programs");
    const fs::path boxPid = runtime / "box.pid";
    // A box that stays until it is ended, saying where it runs.
    WriteAll(programs / "zenity", "#!/bin/sh\necho $$ > " + boxPid.string() + "\nexec sleep 600\n");
    fs::permissions(programs / "zenity", fs::perms::owner_all);
    Launch l{{(folder / "koble-pipsa").string()},
             folder,
             {"XDG_RUNTIME_DIR=" + runtime.string(), "SDL_AUDIODRIVER=dummy", "DISPLAY=:1234",
              "PATH=" + programs.string() + ":" + std::getenv("PATH")},
             {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
             false,
             runtime / "stderr.txt"};
    const pid_t game = Start(l);
    pid_t box = 0;
    for (int wait = 0; wait < 200 && box <= 0; wait++) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        box = (pid_t)std::atoi(ReadAll(boxPid).c_str());
    }
    ASSERT_GT(box, 0) << "no box was shown: " << ReadAll(l.errors);
    kill(game, SIGKILL);
    EXPECT_EQ(WaitFor(game, 10), 128 + SIGKILL);
    // Gone, or a zombie waiting to be reaped by whoever took it in.
    bool boxGone = false;
    for (int wait = 0; wait < 100 && !boxGone; wait++) {
        const std::string stat = ReadAll("/proc/" + std::to_string(box) + "/stat");
        const size_t state = stat.rfind(')');
        boxGone = state == std::string::npos || stat.compare(state + 1, 3, " Z ") == 0;
        if (!boxGone) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!boxGone) kill(box, SIGKILL);
    EXPECT_TRUE(boxGone) << "the box stayed on the screen after the game was killed";
    fs::remove_all(folder);
    fs::remove_all(runtime);
    fs::remove_all(programs);
}

// One copy for each user: the lock lives beside the best score, where only
// this user can reach it, whatever the second copy's environment says of
// runtime folders; without a folder of its own, in the runtime folder or
// in /tmp.
TEST(GameFaults, ASecondCopyOfTheSameUserEndsWith255)
{
    const fs::path home = FreshFolder("home");
    const fs::path runtime = FreshFolder("runtime");
    const fs::path otherRuntime = FreshFolder("runtime");
    const fs::path theirRuntime = FreshFolder("runtime");
    fs::permissions(theirRuntime, fs::perms::all);
    // The copies played as another user keep their lock in /tmp, in a folder
    // named after the user: a user of this test's own, so that no nobody's
    // copy on the machine, nor this test in a run beside this one, holds it.
    const int user = 60000 + getpid() % 5000;
    const fs::path userLocks = "/tmp/koble-pipsa-" + std::to_string(user);
    const bool hadUserLocks = fs::exists(userLocks);
    const struct {
        const char* name;
        std::vector<std::string> first, second; // the environment of each copy
        bool asNobody;
    } cases[] = {
        {"a runtime folder", {"XDG_RUNTIME_DIR=" + runtime.string()}, {"XDG_RUNTIME_DIR=" + runtime.string()}, false},
        {"no runtime folder", {"HOME=" + home.string()}, {"HOME=" + home.string()}, false},
        {"the runtime folder changed",
         {"XDG_RUNTIME_DIR=" + runtime.string()},
         {"XDG_RUNTIME_DIR=" + otherRuntime.string()},
         false},
        {"the runtime folder unset", {"XDG_RUNTIME_DIR=" + runtime.string()}, {}, false},
        {"a runtime folder not there",
         {"XDG_RUNTIME_DIR=" + runtime.string()},
         {"XDG_RUNTIME_DIR=/nonexistent"},
         false},
        {"a relative runtime folder", {"XDG_RUNTIME_DIR=" + runtime.string()}, {"XDG_RUNTIME_DIR=relative"}, false},
        {"no runtime folder and no home", {"HOME=/nonexistent"}, {"HOME=/nonexistent"}, true},
        {"a read-only game folder and the runtime folder unset",
         {"HOME=/nonexistent"},
         {"HOME=/nonexistent", "XDG_RUNTIME_DIR=" + runtime.string()},
         true},
    };
    const fs::path folder = GameFolder("second");
    for (const auto& c : cases) {
        auto launch = [&](const std::vector<std::string>& own, const char* errors) {
            std::vector<std::string> set = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
            set.insert(set.end(), own.begin(), own.end());
            Launch l{{(folder / "koble-pipsa").string()},   folder,     set,
                     {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME"}, c.asNobody, home / errors};
            l.user = user;
            return l;
        };
        const Launch first = launch(c.first, "first.txt");
        const Launch second = launch(c.second, "second.txt");
        const pid_t one = Start(first);
        ASSERT_TRUE(StaysUp(one, 1.5)) << c.name << ": " << ReadAll(first.errors);
        EXPECT_EQ(WaitFor(Start(second), 10), 255) << c.name;
        EXPECT_EQ(Count(ReadAll(second.errors), "KOBLE PIPSA: already running\n"), 1u) << c.name;
        EXPECT_TRUE(StaysUp(one, 0.1)) << c.name << ": the second copy disturbed the first";
        // Another user's copy is no reason to refuse this one.
        if (!c.asNobody) {
            Launch other = second;
            other.asNobody = true;
            other.set.push_back("HOME=/nonexistent");
            // A runtime folder of its own, away from the locks the cases
            // played as this user keep in /tmp.
            other.set.push_back("XDG_RUNTIME_DIR=" + theirRuntime.string());
            const pid_t theirs = Start(other);
            EXPECT_TRUE(StaysUp(theirs, 1.5)) << c.name << ": " << ReadAll(other.errors);
            kill(theirs, SIGTERM);
            EXPECT_EQ(WaitFor(theirs, 10), 0) << c.name;
        }
        kill(one, SIGTERM);
        EXPECT_EQ(WaitFor(one, 10), 0) << c.name;
    }
    fs::remove_all(folder);
    fs::remove_all(home);
    fs::remove_all(runtime);
    fs::remove_all(otherRuntime);
    fs::remove_all(theirRuntime);
    if (!hadUserLocks) fs::remove_all(userLocks);
}

// A home folder that is no place for the game's files: the game plays, says
// once that the best score lasts the run, and makes no folder in the working
// folder or at the root.
TEST(GameFaults, ARelativeOrMissingHomeIsNeverTheWorkingFolderOrTheRoot)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to play as another user";
    const struct {
        const char* name;
        std::vector<std::string> set;
        std::vector<std::string> unset;
        int user;
        const char* says;
    } cases[] = {
        {"a relative home", {"HOME=relhome"}, {}, 65534, "the best score cannot be kept (/nonexistent/"},
        {"no home and no user entry", {}, {"HOME"}, 54321, "the best score cannot be kept (no home folder"},
    };
    for (const auto& c : cases) {
        const fs::path work = FreshFolder("home-faults");
        fs::permissions(work, fs::perms::all);
        const fs::path runtime = FreshFolder("runtime");
        fs::permissions(runtime, fs::perms::all);
        Launch l{{std::string(GAME_DIR) + "/koble-pipsa"},
                 work,
                 WindowEnvironment(runtime),
                 c.unset,
                 true,
                 runtime / "stderr.txt"};
        l.set.insert(l.set.end(), c.set.begin(), c.set.end());
        l.unset.insert(l.unset.end(), {"XDG_DATA_HOME", "XDG_CONFIG_HOME"});
        l.user = c.user;
        const bool rootHadLocal = fs::exists("/.local") || fs::exists("/.config");
        const pid_t game = Start(l);
        EXPECT_TRUE(StaysUp(game, 1.5)) << c.name << ": " << ReadAll(l.errors);
        kill(game, SIGTERM);
        EXPECT_EQ(WaitFor(game, 10), 0) << c.name;
        const std::string said = ReadAll(l.errors);
        EXPECT_EQ(Count(said, c.says), 1u) << c.name << ": " << said;
        EXPECT_TRUE(fs::is_empty(work)) << c.name << ": folders made in the working folder";
        if (!rootHadLocal) {
            EXPECT_FALSE(fs::exists("/.local") || fs::exists("/.config")) << c.name;
        }
        fs::remove_all(work);
        fs::remove_all(runtime);
    }
}

} // namespace

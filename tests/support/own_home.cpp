// Every test binary's main: GoogleTest's, with each test given its own
// folders as it starts, and the folders taken away as it ends.
#include "tests/support/own_home.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Ties an environment variable to the OwnHome field that holds its folder and to the folder's name
// under the root, so that one table serves both setting up and putting back.
struct Variable {
    const char* name;
    fs::path OwnHome::*folder;
    const char* folderName;
};

const Variable Variables[] = {
    {"HOME", &OwnHome::home, "home"},
    {"XDG_CONFIG_HOME", &OwnHome::config, "config"},
    {"XDG_DATA_HOME", &OwnHome::data, "data"},
    {"XDG_STATE_HOME", &OwnHome::state, "state"},
    {"XDG_CACHE_HOME", &OwnHome::cache, "cache"},
    {"XDG_RUNTIME_DIR", &OwnHome::runtime, "runtime"},
    {"TMPDIR", &OwnHome::temp, "tmp"},
};
constexpr int VariableCount = sizeof Variables / sizeof Variables[0];

// Filled while a test runs and blank between tests.
OwnHome Current;
// Lies in step with Variables, entry for entry. An empty entry means the variable was not set at
// all, which is not the same as set to nothing.
std::optional<std::string> Before[VariableCount];
fs::path FolderBefore;

// Ends the whole test binary, since going on without the folders would let tests write into the
// user's own.
[[noreturn]] void GiveUp(const char* what, const fs::path& path, const std::error_code& err)
{
    std::fprintf(stderr, "cannot %s %s: %s\n", what, path.c_str(), err.message().c_str());
    std::exit(1);
}

void Check(const char* what, const fs::path& path, const std::error_code& err)
{
    if (err) GiveUp(what, path, err);
}

// The folder and its own folders made writable again, so that a test that
// took the write permission away from one can still be cleaned up after.
void MakeWritable(const fs::path& folder)
{
    // The folder itself comes first, because it can't be listed without its permissions. Links are
    // passed over: is_directory follows them, and the built game's own folders would be changed
    // through them.
    std::error_code err;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, err);
    for (fs::directory_iterator e(folder, err), end; !err && e != end; e.increment(err))
        if (e->is_directory(err) && !e->is_symlink(err)) MakeWritable(e->path());
}

void MakeOwnHome()
{
    std::error_code err;
    // Asked before TMPDIR is pointed into the new root further down.
    const fs::path temp = fs::temp_directory_path(err);
    Check("find the temporary folder", "TMPDIR", err);
    std::string pattern = (temp / "koble-pipsa-test-XXXXXX").string();
    // mkdtemp writes the name it made over the X's, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) GiveUp("make", pattern, std::error_code(errno, std::generic_category()));
    Current = OwnHome{};
    Current.root = pattern;
    // Tests that run the game as another user start it in here.
    fs::permissions(Current.root,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    err);
    Check("open", Current.root, err);
    for (int i = 0; i < VariableCount; i++) {
        const Variable& v = Variables[i];
        fs::path& folder = Current.*v.folder;
        folder = Current.root / v.folderName;
        fs::create_directory(folder, err);
        Check("make", folder, err);
        const char* value = std::getenv(v.name);
        Before[i] = value ? std::optional<std::string>(value) : std::nullopt;
        setenv(v.name, folder.c_str(), 1);
    }
    // This sets the permissions outright, taking away what group and others were given when the
    // folder was made.
    fs::permissions(Current.runtime, fs::perms::owner_all, err);
    Check("close", Current.runtime, err);
    // The sticky bit lets every user make files here but not remove another's.
    fs::permissions(Current.temp, fs::perms::all | fs::perms::sticky_bit, err);
    Check("open", Current.temp, err);
    // Only folders are linked, so loose files beside them can't be reached by a relative name.
    for (const fs::directory_entry& e : fs::directory_iterator(GAME_DIR)) {
        if (!e.is_directory()) continue;
        fs::create_directory_symlink(e.path(), Current.root / e.path().filename(), err);
        Check("link", e.path(), err);
    }
    FolderBefore = fs::current_path();
    fs::current_path(Current.root, err);
    Check("enter", Current.root, err);
}

void RemoveOwnHome()
{
    std::error_code err;
    // Out of the root before it is removed; the variables go back next, so the following test
    // finds the usual temporary folder.
    fs::current_path(FolderBefore, err);
    for (int i = 0; i < VariableCount; i++) {
        if (Before[i]) setenv(Variables[i].name, Before[i]->c_str(), 1);
        else unsetenv(Variables[i].name);
    }
    MakeWritable(Current.root);
    // Removes the links to the game's folders, not what they point to. A failure is reported but
    // does not fail the test.
    fs::remove_all(Current.root, err);
    if (err) std::fprintf(stderr, "cannot remove %s: %s\n", Current.root.c_str(), err.message().c_str());
    Current = OwnHome{};
}

class OwnHomeForEveryTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { MakeOwnHome(); }
    void OnTestEnd(const testing::TestInfo&) override { RemoveOwnHome(); }
};

} // namespace

// The same object for every test, with its contents replaced, so a path needed after the test must
// be copied.
const OwnHome& ThisTest() { return Current; }

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // GoogleTest owns the listener from here on and deletes it.
    testing::UnitTest::GetInstance()->listeners().Append(new OwnHomeForEveryTest);
    return RUN_ALL_TESTS();
}

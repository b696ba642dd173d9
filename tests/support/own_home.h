// Every test runs in a folder of its own, made as it starts and removed as it
// ends: the home, the XDG folders and the temporary folder of the test, of
// the kit it starts and of every game or sim it runs, so that no test reads
// or writes a player's settings, best score or one-copy lock, nor a file of
// another test running beside it. Every test binary's main sets this up.
#pragma once

#include <filesystem>

struct OwnHome {
    // The working folder: the built game's pictures and sounds linked in, so
    // a best-score file or anything else written by a relative name is the
    // test's own.
    std::filesystem::path root;
    std::filesystem::path home;    // HOME
    std::filesystem::path config;  // XDG_CONFIG_HOME
    std::filesystem::path data;    // XDG_DATA_HOME
    std::filesystem::path state;   // XDG_STATE_HOME
    std::filesystem::path cache;   // XDG_CACHE_HOME
    std::filesystem::path runtime; // XDG_RUNTIME_DIR, for this user alone
    std::filesystem::path temp;    // TMPDIR, open to every user like /tmp
};

// The folders of the test that is running.
const OwnHome& ThisTest();

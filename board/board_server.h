// The board's HTTP service: taking runs, playing each before it counts, and
// showing the boards.
#pragma once

#include "board/database.h"
#include "board/verifier.h"

#include <string>

struct BoardSettings {
    std::string host = "127.0.0.1";
    int port = 8088;
    int perMinute = 12;     // submissions a minute from one address, 0 for no limit
    int threads = 16;       // requests served at once
    int clientSeconds = 10; // the most a client may take to send or read
    std::string playDir;    // the game's web page, served under /play/ when given
};

// Serves until the process is stopped; false with why when it cannot listen.
bool ServeBoard(const BoardSettings& settings, Database& db, Verifier& verifier, std::string& error);

// The board's runs: every run submitted, verified or not, and the ranks of
// the verified ones, one row for each category a run completes. A run and
// its ranks are written in one transaction, so the store never holds half
// a run; a run is answered as taken only once that has been committed.
#pragma once

#include "board/database.h"

#include <string>
#include <vector>

struct StoredRun {
    long long id = 0;
    std::string name;
    long long submitted = 0; // seconds since 1970, UTC
    std::string version;
    std::string verdict; // "verified" or "does not replay"
    long long frames = 0;
    long long score = 0;
    std::string reached;    // "1-1" .. "4-1", "" when it reached no stage
    std::string difference; // where it parted, "" for a verified run
};

// An assisted run (slower, invincible or with infinite lives) is ranked
// apart, in the same categories with this before their names.
constexpr const char* AssistedCategory = "assisted-";

struct RunRank {
    std::string category; // "game-score", "game-time", "stage-1-1" .. "stage-3-4", or assisted-...
    long long figure;     // the score, or the time in frames
};

// One place on a board.
struct RankedRun {
    long long id;
    std::string name;
    long long submitted;
    long long figure;
};

// Makes the tables when missing.
bool PrepareStore(Database& db, std::string& error);
// The run whose content has this digest, if any.
bool FindRun(Database& db, const std::string& digest, StoredRun& run, bool& found, std::string& error);
// Adds the run and its ranks. A run with the same digest added meanwhile
// (by another board) is given back instead, with added false.
bool AddRun(Database& db, const std::string& digest, const std::string& body, const std::vector<RunRank>& ranks,
            StoredRun& run, bool& added, std::string& error);
// The ranks a stored run earned.
bool RunRanks(Database& db, long long id, std::vector<RunRank>& ranks, std::string& error);
// The best `limit` of a category, best first: most points first for the
// score, fewest frames first for the times; the earlier run first on a tie.
bool RankRuns(Database& db, const std::string& category, int limit, std::vector<RankedRun>& ranked, std::string& error);
// The latest runs, verified or not.
bool LatestRuns(Database& db, int limit, std::vector<StoredRun>& runs, std::string& error);
// The recording as it was submitted.
bool RunFile(Database& db, long long id, std::string& body, bool& found, std::string& error);
// Whether the database takes a write now: a row of its own rewritten, which
// a full disk or a read-only server refuses as it would a run.
bool StoreTakesRuns(Database& db, std::string& error);

// Whether the category is one the board keeps, and whether more is better in it.
bool IsCategory(const std::string& category);
bool HighestFirst(const std::string& category);
// Every category in the order the page shows them, the assisted ones last.
std::vector<std::string> Categories();

// The board's page and its JSON, written out by hand: plain HTML that reads
// without a script, every name escaped.
#pragma once

#include "board/run_store.h"

#include <string>
#include <vector>

// One category's board, best first.
struct CategoryBoard {
    std::string category;
    std::vector<RankedRun> ranked;
};

// The text with &, <, >, " and ' as entities.
std::string HtmlEscaped(const std::string& text);
// A JSON string with its quotes.
std::string JsonString(const std::string& text);
// "10:34.31" for a time category, the points for the score.
std::string FigureText(const std::string& category, long long figure);

// The whole page: every category's board and the latest runs. `play`
// tells whether the board serves the game's page under /play/, and then each run
// has a "watch" link that plays it there.
std::string BoardPage(const std::vector<CategoryBoard>& boards, const std::vector<StoredRun>& latest, bool play);
// GET /runs?category=...: the places as JSON.
std::string RankingJson(const CategoryBoard& board);
// A submission's answer.
std::string RunJson(const StoredRun& run, const std::vector<RunRank>& ranks, long long partedAt);

/*
 * Builds the text the board answers with: one HTML page for people, and JSON for a ranking or a
 * single run. Each builder appends to one string from the records it is handed and keeps nothing
 * between calls, so they can be called in any order. Rankings are taken in the order given, and
 * places are simply counted along them. Names, verdicts and other words stored with a run go
 * through HtmlEscaped or JsonString on their way in, while FigureText words a score or time alike
 * for the page and the ranking.
 */
#include "board/board_page.h"

#include "app/run_clock.h"

#include <cstdio>
#include <ctime>

namespace {

// Takes seconds since 1970 and shows them in UTC, whatever the server's own time zone; 0 gives
// 1970-01-01 00:00 UTC, 20 characters. gmtime_r fills a local record, so requests served at once
// do not share one.
std::string DateText(long long seconds)
{
    const std::time_t when = (std::time_t)seconds;
    std::tm utc{};
    gmtime_r(&when, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
    return text;
}

// An assisted category loses its prefix and goes through again, so assisted-stage-1-2 becomes
// "Assisted: Stage 1-2, time". What is neither assisted nor a whole game must be stage-W-S:
// substr(6) drops "stage-" without checking it, and throws on a shorter text.
std::string Heading(const std::string& category)
{
    const std::string apart = AssistedCategory;
    if (category.rfind(apart, 0) == 0) return "Assisted: " + Heading(category.substr(apart.size()));
    if (category == "game-score") return "Whole game, score";
    if (category == "game-time") return "Whole game, time";
    return "Stage " + category.substr(6) + ", time";
}

// The figure class is for the score and time cells: digits of equal width, set to the right, stand
// under each other by place value.
constexpr const char* PageStyle =
    "body{font-family:sans-serif;margin:2em;background:#101820;color:#e8e8e8}"
    "table{border-collapse:collapse;margin-bottom:1.5em}td,th{padding:.2em .8em;text-align:left}"
    "th{border-bottom:1px solid #888}a{color:#8cf}.figure{font-variant-numeric:tabular-nums;text-align:right}";

// A run's file, and the game's page playing it where the board serves one.
std::string RunLinks(long long id, bool play)
{
    // The same path is the link to the file and the value handed to the play page. It is built
    // from a number, so it needs no escaping.
    const std::string file = "/runs/" + std::to_string(id) + "/file";
    std::string links = "<a href=\"" + file + "\">file</a>";
    if (play) links += " <a href=\"/play/?run=" + file + "\">watch</a>";
    return links;
}

} // namespace

// Goes over the input once, so the ampersand of a replacement is never escaped again. Both kinds
// of quote are replaced too, which lets the result stand inside an attribute value. Bytes of UTF-8
// letters pass unchanged.
std::string HtmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

// Returns the text with its surrounding quotes, so callers must not add their own.
std::string JsonString(const std::string& text)
{
    std::string out = "\"";
    // Unsigned matters: as a signed char, a byte of a UTF-8 letter would be negative, pass the
    // test for control characters and come out as a broken escape.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += (char)c;
        } else if (c < 0x20 || c == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += (char)c;
        }
    }
    return out + "\"";
}

// A category ranked highest first holds scores, shown as plain numbers; the others hold frame
// counts, shown as game time.
std::string FigureText(const std::string& category, long long figure)
{
    if (HighestFirst(category)) return std::to_string(figure);
    char time[24];
    FormatGameTime((long)figure, time, sizeof time);
    return time;
}

// The play flag governs both the watch link of each run and the link to the game at the foot of
// the page.
std::string BoardPage(const std::vector<CategoryBoard>& boards, const std::vector<StoredRun>& latest, bool play)
{
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<title>KOBLE PIPSA board</title><style>";
    page += PageStyle;
    page += "</style></head><body>\n<h1>KOBLE PIPSA board</h1>\n"
            "<p>Every run here was played again by the board in the game's own code, frame by frame, before it "
            "counted. Times are game frames at 60 a second. Runs played with the game's assist (slower, "
            "invincible or with infinite lives) are ranked apart, under Assisted.</p>\n";
    for (const CategoryBoard& board : boards) {
        // The assisted boards show once they hold a run.
        if (board.ranked.empty() && board.category.rfind(AssistedCategory, 0) == 0) continue;
        // The category is also the heading's id, so a link can lead straight to one board.
        page += "<h2 id=\"" + board.category + "\">" + Heading(board.category) + "</h2>\n";
        if (board.ranked.empty()) {
            page += "<p>No verified run yet.</p>\n";
            continue;
        }
        page += "<table><tr><th>#</th><th>Player</th><th>" +
                std::string(HighestFirst(board.category) ? "Score" : "Time") + "</th><th>Date</th><th>Run</th></tr>\n";
        // Runs with equal figures still get places of their own, in the order they were handed
        // over.
        int place = 0;
        for (const RankedRun& run : board.ranked) {
            page += "<tr><td>" + std::to_string(++place) + "</td><td>" + HtmlEscaped(run.name) +
                    "</td><td class=\"figure\" title=\"" + std::to_string(run.figure) + " frames\">" +
                    FigureText(board.category, run.figure) + "</td><td>" + DateText(run.submitted) + "</td><td>" +
                    RunLinks(run.id, play) + "</td></tr>\n";
        }
        page += "</table>\n";
    }
    page += "<h2 id=\"latest\">Latest runs</h2>\n<table><tr><th>Player</th><th>Verdict</th><th>Score</th>"
            "<th>Frames</th><th>Reached</th><th>Date</th><th>Run</th></tr>\n";
    // Runs of any verdict are listed here, unlike the boards above, and frames stay a bare count.
    for (const StoredRun& run : latest) {
        page += "<tr><td>" + HtmlEscaped(run.name) + "</td><td>" + HtmlEscaped(run.verdict) + "</td><td>" +
                std::to_string(run.score) + "</td><td>" + std::to_string(run.frames) + "</td><td>" +
                HtmlEscaped(run.reached) + "</td><td>" + DateText(run.submitted) + "</td><td>" +
                RunLinks(run.id, play) + "</td></tr>\n";
    }
    page += "</table>\n";
    if (play) page += "<p><a href=\"/play/\">Play the game in this page</a></p>\n";
    page += "</body></html>\n";
    return page;
}

std::string RankingJson(const CategoryBoard& board)
{
    std::string json = "{\"category\":" + JsonString(board.category) + ",\"runs\":[";
    int place = 0;
    for (const RankedRun& run : board.ranked) {
        // place is still 0 before the first run, so it also tells whether a comma is due. An empty
        // board gives an empty runs array.
        if (place > 0) json += ",";
        json += "{\"place\":" + std::to_string(++place) + ",\"id\":" + std::to_string(run.id) +
                ",\"name\":" + JsonString(run.name) + ",\"figure\":" + std::to_string(run.figure) +
                ",\"shown\":" + JsonString(FigureText(board.category, run.figure)) +
                ",\"submitted\":" + std::to_string(run.submitted) + "}";
    }
    return json + "]}\n";
}

std::string RunJson(const StoredRun& run, const std::vector<RunRank>& ranks, long long partedAt)
{
    std::string json = "{\"id\":" + std::to_string(run.id) + ",\"verdict\":" + JsonString(run.verdict) +
                       ",\"name\":" + JsonString(run.name) + ",\"version\":" + JsonString(run.version) +
                       ",\"score\":" + std::to_string(run.score) + ",\"frames\":" + std::to_string(run.frames) +
                       ",\"reached\":" + JsonString(run.reached);
    // A verified run has no such keys at all, and partedAt is then ignored; readers should look at
    // the verdict first.
    if (run.verdict != "verified")
        json += ",\"parted_at_frame\":" + std::to_string(partedAt) + ",\"difference\":" + JsonString(run.difference);
    json += ",\"categories\":{";
    for (size_t i = 0; i < ranks.size(); i++) {
        if (i > 0) json += ",";
        // The categories form an object keyed by name, so a category must appear only once in
        // ranks. With no ranks the object is empty.
        json += JsonString(ranks[i].category) + ":" + std::to_string(ranks[i].figure);
    }
    return json + "}}\n";
}

// The board on the loopback with a real SQLite file: the recorded runs
// submitted, played and ranked with the sim's figures; tampered runs
// refused or kept unranked with the reason; names escaped on the page.
#include "tests/board/board_process.h"
#include "tests/support/own_home.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace {

// A text field of a JSON answer, or an empty string when it is missing, so a missing field and an
// empty one look alike. The match ends at the first quote and escapes are not undone, which is
// enough for plain words such as a verdict.
std::string JsonText(const std::string& json, const std::string& name)
{
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + name + "\":\"([^\"]*)\""))) return "";
    return m[1];
}

// What the sim says of a run: its splits as categories, and for a whole
// game its score as the closing room's card came up.
std::map<std::string, long long> SimCategories(const std::string& path)
{
    std::map<std::string, long long> categories;
    const SimResult scenes = RunSim("--scenes --input " + path);
    std::smatch closing;
    // Scene 98 in world 3, stage 0 is the closing room's card. The search takes the first such
    // line, so the score is the one at the moment the card came up and not a later one.
    if (std::regex_search(scenes.out, closing,
                          std::regex("\"scene\":98,\"world\":3,\"stage\":0,\"lives\":\\d+,\"score\":(\\d+)")))
        categories["game-score"] = std::stoll(closing[1]);
    // The sim plays the file a second time for its splits, which come as lines like "stage 1-1
    // 2238" and "game 38059".
    const SimResult run = RunSim("--splits --input " + path);
    std::istringstream lines(run.out);
    std::string word, name, frames;
    while (lines >> word) {
        if (word == "stage") {
            lines >> name >> frames;
            categories["stage-" + name] = std::stoll(frames);
        } else if (word == "game") {
            lines >> frames;
            categories["game-time"] = std::stoll(frames);
        }
        // Drops the rest of the line, whatever its first word was, so the next read starts at the
        // beginning of a line. The word is overwritten here and is no longer needed.
        std::getline(lines, word);
    }
    // A score counts for a whole game alone. A run that shows the closing room without having a
    // game time loses its score again, as the board is expected to leave it out too.
    if (categories.count("game-time") == 0) categories.erase("game-score");
    return categories;
}

// The categories of a board's answer in the same form as SimCategories gives them, so the two maps
// can be compared whole. An answer without the field and one with an empty list both give an empty
// map.
std::map<std::string, long long> AnswerCategories(const std::string& json)
{
    std::map<std::string, long long> categories;
    const size_t at = json.find("\"categories\":{");
    if (at == std::string::npos) return categories;
    // The opening text is 14 characters long and the list holds no nested object, so the first
    // closing brace ends it. From "categories":{"stage-1-1":2238} this keeps "stage-1-1":2238.
    const std::string inner = json.substr(at + 14, json.find('}', at) - at - 14);
    const std::regex pair("\"([a-z0-9-]+)\":(\\d+)");
    for (std::sregex_iterator it(inner.begin(), inner.end(), pair), end; it != end; ++it)
        categories[(*it)[1]] = std::stoll((*it)[2]);
    return categories;
}

// Sent in this order, which the ranking below depends on: the run of 1-1 goes in before the whole
// game, so it is the earlier of two equal times.
const char* const RecordedRuns[] = {
    "stage-1-1.txt", "stage-1-2.txt", "stage-1-3.txt",           "boss-1-4.txt",  "stage-2-1.txt", "stage-2-2.txt",
    "stage-2-3.txt", "boss-2-4.txt",  "stage-3-1.txt",           "stage-3-2.txt", "stage-3-3.txt", "boss-3-4.txt",
    "stage-4-1.txt", "game-over.txt", "heroine_first_steps.txt", "full-game.txt",
};

TEST(Board, TheRecordedRunsAreVerifiedAndRankedWithTheSimsFigures)
{
    BoardProcess board;
    ASSERT_TRUE(board.Start({"--database", Temp("runs.sqlite"), "--per-minute", "0"}, Temp("board.log")))
        << ReadWhole(Temp("board.log"));
    httplib::Client client = board.Client();
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);

    std::map<std::string, long long> ids;
    for (const char* file : RecordedRuns) {
        const std::string path = ReplayPath(file);
        const std::string body = ReadWhole(path);
        // The file name becomes part of the player's name, so a run can be found again on the page
        // and in the log further down.
        auto res = Submit(client, std::string("player ") + file, body);
        ASSERT_TRUE(res) << file;
        EXPECT_EQ(res->status, 201) << file << ": " << res->body;
        EXPECT_EQ(JsonText(res->body, "verdict"), "verified") << file << ": " << res->body;
        const std::string ends = ReadWhole(path);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(ends, m, std::regex("end frame (\\d+)")));
        // The end line is read from the recording itself, so the board's frame count is checked
        // against the file and not against another answer.
        EXPECT_EQ(JsonNumber(res->body, "frames"), std::stoll(m[1])) << file;
        // Compares the full maps, so a category too many fails just as a missing one or a wrong
        // figure does.
        EXPECT_EQ(AnswerCategories(res->body), SimCategories(path)) << file << ": " << res->body;
        ids[file] = JsonNumber(res->body, "id");

        // The same run again is the same run, whatever its comments say.
        auto again = Submit(client, "someone else", "# sent twice\n" + body);
        ASSERT_TRUE(again);
        // 200 says the run was already there, where a new one gets 201. The added comment line and
        // the other name change what is sent but not the run that is played.
        EXPECT_EQ(again->status, 200) << file;
        EXPECT_EQ(JsonNumber(again->body, "id"), ids[file]) << file;
        EXPECT_EQ(AnswerCategories(again->body), SimCategories(path)) << file;

        auto file_ = client.Get(("/runs/" + std::to_string(ids[file]) + "/file").c_str());
        ASSERT_TRUE(file_);
        // Read after the second submission, so this also shows that the commented copy did not
        // replace the file first sent.
        EXPECT_EQ(file_->body, body) << file << ": the file comes back byte for byte";
    }
    // The whole game: its score at the closing room, its time from the press.
    auto full = Submit(client, "x", ReadWhole(ReplayPath("full-game.txt")));
    ASSERT_TRUE(full);
    // These figures come from the answer to a repeat sent under the name x. The first sender's
    // name stays with the run, as the page shows further down.
    EXPECT_EQ(JsonNumber(full->body, "score"), 21670);
    EXPECT_EQ(JsonText(full->body, "reached"), "4-1");

    // 1-1 is finished by its own run and inside the whole game, in the same
    // 2238 frames: the earlier submission first.
    auto stage = client.Get("/runs?category=stage-1-1");
    ASSERT_TRUE(stage);
    EXPECT_EQ(stage->status, 200);
    // Takes place, number and figure from each entry and passes over the name, which these checks
    // do not compare.
    const std::regex place("\"place\":(\\d+),\"id\":(\\d+),\"name\":\"[^\"]*\",\"figure\":(\\d+)");
    std::vector<std::tuple<long long, long long, long long>> places;
    for (std::sregex_iterator it(stage->body.begin(), stage->body.end(), place), end; it != end; ++it)
        places.emplace_back(std::stoll((*it)[1]), std::stoll((*it)[2]), std::stoll((*it)[3]));
    ASSERT_EQ(places.size(), 2u) << stage->body;
    EXPECT_EQ(places[0], std::make_tuple(1LL, ids["stage-1-1.txt"], 2238LL));
    EXPECT_EQ(places[1], std::make_tuple(2LL, ids["full-game.txt"], 2238LL));
    auto score = client.Get("/runs?category=game-score");
    ASSERT_TRUE(score);
    EXPECT_NE(score->body.find("\"figure\":21670,\"shown\":\"21670\""), std::string::npos) << score->body;
    auto time = client.Get("/runs?category=game-time");
    ASSERT_TRUE(time);
    // At 60 frames a second, 38059 frames are 634.3166 seconds, or 10 minutes and 34.3166 seconds.
    // The hundredths are cut and not rounded, which gives 10:34.31 and not 10:34.32.
    EXPECT_NE(time->body.find("\"figure\":38059,\"shown\":\"10:34.31\""), std::string::npos) << time->body;

    // The board kept them: started again on the same file, it shows them.
    board.Stop();
    BoardProcess again;
    // The same database file with a log of its own, so the first board's log is still there to be
    // read below. This board is asked for pages and sent no runs, so it needs no option for the
    // limit.
    ASSERT_TRUE(again.Start({"--database", Temp("runs.sqlite")}, Temp("board2.log")));
    httplib::Client second = again.Client();
    auto page = second.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_NE(page->body.find("10:34.31"), std::string::npos);
    EXPECT_NE(page->body.find("player full-game.txt"), std::string::npos);
    const std::string log = ReadWhole(Temp("board.log"));
    EXPECT_NE(log.find("by \"player stage-2-2.txt\" from 127.0.0.1: verified, score 4590"), std::string::npos) << log;
}

// The text with its first `from` turned into `to`.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    // An EXPECT, because an ASSERT cannot be used in a function that returns a value. When the
    // text is not found the test fails but goes on with the input unchanged.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// A run of `seconds` seconds, each a jump and 59 frames without a key, with its end line.
std::string JumpEverySecond(int seconds)
{
    std::string run = "seed 1\n";
    // One frame with the key and 59 without make 60 frames, one second, which is why the end line
    // counts seconds * 60.
    for (int i = 0; i < seconds; i++) run += "1 J\n59 -\n";
    return run + "end frame " + std::to_string(seconds * 60) + "\n";
}

TEST(Board, TamperedRunsAreRefusedOrKeptUnrankedWithTheReason)
{
    BoardProcess board;
    // Small budgets bring the limits within a test's reach: a million frames, one second of
    // playing, and two seconds of waiting for a client that has stopped sending.
    ASSERT_TRUE(board.Start({"--database", Temp("runs.sqlite"), "--per-minute", "0", "--frame-budget", "1000000",
                             "--time-budget", "1", "--client-timeout", "2"},
                            Temp("board.log")))
        << ReadWhole(Temp("board.log"));
    httplib::Client client = board.Client();
    const std::string original = ReadWhole(ReplayPath("stage-1-1.txt"));
    // The rows fall into three kinds. A run that plays but ends differently is kept with 201, a
    // recording the board will not judge gets 422, and input that is no usable recording gets 400.
    // The long rows aim at one limit each: 1000001 frames are one over the frame budget, while
    // 16666 seconds make 999960 frames, just under it, so that the time budget is what stops them.
    const struct {
        const char* what;
        std::string body;
        int status;
        const char* answer; // part of the answer
    } cases[] = {
        {"one frame of a jump without the jump key", Replace(original, "\n12 RJX\n", "\n1 RX\n11 RJX\n"), 201,
         "\"difference\":\"line 105: the recording ended with scene 98, this run ends with scene 100\""},
        {"a score raised in its end lines", Replace(original, "end score 1850", "end score 9850"), 201,
         "\"difference\":\"line 107: the recording ended with score 9850, this run ends with score 1850\""},
        {"a stage's goal claimed early", Replace(original, "end frame 2841", "end frame 2000"), 201,
         "\"verdict\":\"does not replay\""},
        {"another version", "version 0.9.1\n" + original, 422,
         "this board plays runs of version 1.0.0; the run was recorded with version 0.9.1"},
        {"garbage",
         "\x7f"
         "ELF\x02\x01\x01",
         400, "not a recording: line 1: "},
        {"no end lines", "stage 1-1\n200 R\n", 422, "no end lines"},
        {"no frames", "seed 1\nend frame 0\n", 400, "it holds no frame"},
        {"longer than the board plays", "seed 1\n1000001 -\nend frame 1000001\n", 422,
         "longer than this board plays (1000000 frames)"},
        // A jump a second from the title, through lost lives and GAME OVER and back, for a million frames: play
        // costs the game many seconds on any machine (the title alone it can wait out at a million frames a second).
        {"longer than the board's time", JumpEverySecond(16666), 422, "took longer than 1 s to play"},
    };
    // The same board takes every row in turn, so each case also shows that the one before it left
    // the board working.
    for (const auto& c : cases) {
        auto res = Submit(client, "tamperer", c.body);
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, c.status) << c.what << ": " << res->body;
        EXPECT_NE(res->body.find(c.answer), std::string::npos) << c.what << ": " << res->body;
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json") << c.what;
        if (c.status == 201) {
            // The empty list is matched with both braces, so one category of any name would fail
            // the check.
            EXPECT_NE(res->body.find("\"categories\":{}"), std::string::npos) << c.what << ": never ranked";
            // The disagreement is with the end lines, so the board places it at the run's full
            // frame count and not at a frame on the way.
            EXPECT_EQ(JsonNumber(res->body, "parted_at_frame"), JsonNumber(res->body, "frames")) << c.what;
        }
    }
    // 70 MB announced: refused on its head alone, before the board reads a
    // byte of it (a body sent on would race the board's closing).
    const std::string big = RawRequest(board.port, "POST /runs?name=big HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                   "Content-Length: 73400320\r\nConnection: close\r\n\r\n");
    // rfind with position 0 looks at the start alone, so this asks whether the answer begins with
    // the status line. The announced 73400320 bytes are 70 MiB, over the 64 MiB allowed.
    EXPECT_EQ(big.rfind("HTTP/1.1 413", 0), 0u) << big.substr(0, 200);
    EXPECT_NE(big.find("{\"error\":\"a recording is at most 64 MiB, a day of play\"}"), std::string::npos) << big;
    // A slow client that stops sending is let go.
    const std::string slow = RawRequest(board.port, "POST /runs?name=slow HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                                    "Content-Length: 100\r\n\r\n1 R\n");
    // The head promises 100 bytes and 4 are sent. The board gives up after its 2 seconds, well
    // inside the 10 that RawRequest waits. The check leaves open whether it answers with an error
    // or just closes, as long as the run is not accepted.
    EXPECT_EQ(slow.find("201"), std::string::npos) << slow;
    // Asked after the whole table has been sent: three of its runs were kept, and still none may
    // appear in a ranking.
    for (const char* category : {"stage-1-1", "game-score", "game-time"}) {
        auto ranked = client.Get((std::string("/runs?category=") + category).c_str());
        ASSERT_TRUE(ranked);
        EXPECT_EQ(ranked->body.find("\"id\""), std::string::npos) << category << ": " << ranked->body;
    }
}

// The same frames of 1-1, plain, invincible and slower: three runs, the
// assisted ones ranked apart, flagged on the page and in the JSON by their
// categories, never beside the plain run.
TEST(Board, AssistedRunsAreRankedApart)
{
    BoardProcess board;
    ASSERT_TRUE(board.Start({"--database", Temp("runs.sqlite"), "--per-minute", "0"}, Temp("board.log")))
        << ReadWhole(Temp("board.log"));
    httplib::Client client = board.Client();
    const std::string plain = ReadWhole(ReplayPath("stage-1-1.txt"));
    // The assist lines go in after the stage line or between key lines and change no key, so the
    // four runs differ in their assists alone.
    const struct {
        const char* name;
        std::string body;
        const char* category;
    } runs[] = {
        {"plain", plain, "stage-1-1"},
        {"invincible", Replace(plain, "stage 1-1\n", "stage 1-1\nassist invincible\n"), "assisted-stage-1-1"},
        {"slower", Replace(plain, "stage 1-1\n", "stage 1-1\nassist speed 70\n"), "assisted-stage-1-1"},
        // Turned on part-way, and off again before the goal: assisted all the same.
        {"invincible a while", Replace(plain, "\n26 RX\n", "\nassist invincible\n26 RX\nassist invincible off\n"),
         "assisted-stage-1-1"},
    };
    std::set<long long> ids;
    for (const auto& r : runs) {
        auto res = Submit(client, r.name, r.body);
        ASSERT_TRUE(res) << r.name;
        EXPECT_EQ(res->status, 201) << r.name << ": a run of its own, " << res->body;
        EXPECT_EQ(JsonText(res->body, "verdict"), "verified") << r.name << ": " << res->body;
        // One category and no other, so an assisted run may not show up in the plain one as well.
        // The slower run has the same 2238, since the figure counts frames of the game and not
        // time on a clock.
        const std::map<std::string, long long> ranked = {{r.category, 2238}};
        EXPECT_EQ(AnswerCategories(res->body), ranked) << r.name << ": " << res->body;
        ids.insert(JsonNumber(res->body, "id"));
    }
    // Four numbers for the same keys: the assists are part of what makes a run its own, unlike a
    // comment or a name.
    EXPECT_EQ(ids.size(), 4u);
    auto plainBoard = client.Get("/runs?category=stage-1-1");
    auto assistedBoard = client.Get("/runs?category=assisted-stage-1-1");
    ASSERT_TRUE(plainBoard && assistedBoard);
    // The closing quote belongs to the search here and below. Without it, "invincible" would also
    // match the entry named "invincible a while".
    EXPECT_NE(plainBoard->body.find("\"name\":\"plain\""), std::string::npos) << plainBoard->body;
    EXPECT_EQ(plainBoard->body.find("\"name\":\"invincible\""), std::string::npos) << plainBoard->body;
    EXPECT_EQ(plainBoard->body.find("\"name\":\"slower\""), std::string::npos) << plainBoard->body;
    EXPECT_EQ(assistedBoard->body.find("\"name\":\"plain\""), std::string::npos) << assistedBoard->body;
    EXPECT_NE(assistedBoard->body.find("\"name\":\"invincible\""), std::string::npos) << assistedBoard->body;
    EXPECT_NE(assistedBoard->body.find("\"name\":\"slower\""), std::string::npos) << assistedBoard->body;
    auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("<h2 id=\"assisted-stage-1-1\">Assisted: Stage 1-1, time</h2>"), std::string::npos);
    EXPECT_EQ(page->body.find("id=\"assisted-stage-1-2\""), std::string::npos) << "an empty assisted board is left out";
}

TEST(Board, NamesAreCheckedAndEscapedOnThePage)
{
    BoardProcess board;
    ASSERT_TRUE(board.Start({"--database", Temp("runs.sqlite"), "--per-minute", "0"}, Temp("board.log")));
    httplib::Client client = board.Client();
    // One run serves for all the names. The last name gets 201 and not 200, which shows that none
    // of the refused submissions before it left the run behind.
    const std::string run = ReadWhole(ReplayPath("boss-1-4.txt"));
    const struct {
        std::string name;
        int status;
    } names[] = {
        {"", 400},
        {std::string(33, 'a'), 400},
        {"tab\there", 400},
        {"bad \xff byte", 400},
        {"overlong \xc0\xaf", 400},
        {"\xe2\x80\xa8", 400},
        {"ピプサ", 201},
    };
    for (const auto& n : names) {
        auto res = Submit(client, n.name, run);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, n.status) << n.name << ": " << res->body;
    }
    const std::string markup = "<script>alert('x')</script>&";
    // Another recording is needed here: the one above is already stored, and a repeat would get
    // 200 and keep its first name.
    auto res = Submit(client, markup, ReadWhole(ReplayPath("boss-2-4.txt")));
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 201) << res->body;
    auto page = client.Get("/");
    ASSERT_TRUE(page);
    // Looks at the whole page, so the check holds as long as the page has no plain script tag of
    // its own. The next one makes sure the name is there in its escaped form and was not simply
    // dropped.
    EXPECT_EQ(page->body.find("<script>"), std::string::npos);
    EXPECT_NE(page->body.find("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;&amp;"), std::string::npos);
    EXPECT_NE(page->body.find("ピプサ"), std::string::npos);

    // A category the board does not have, or none at all, is a bad request and gets 400. A run or
    // a path that does not exist gets 404. Number 1 is the first run this test managed to store.
    const struct {
        const char* path;
        int status;
    } reads[] = {
        {"/runs?category=stage-4-1", 400},
        {"/runs?category=x%27%20OR%201=1", 400},
        {"/runs", 400},
        {"/runs/99999/file", 404},
        {"/runs/1/file", 200},
        {"/nowhere", 404},
    };
    for (const auto& r : reads) {
        auto got = client.Get(r.path);
        ASSERT_TRUE(got) << r.path;
        EXPECT_EQ(got->status, r.status) << r.path << ": " << got->body;
    }
}

TEST(Board, AnAddressSendsAtMostItsRunsAMinute)
{
    BoardProcess board;
    ASSERT_TRUE(board.Start({"--database", Temp("runs.sqlite"), "--per-minute", "3"}, Temp("board.log")));
    httplib::Client client = board.Client();
    // The same run is sent each time, so the test shows that the limit counts submissions and not
    // new runs.
    const std::string run = ReadWhole(ReplayPath("boss-1-4.txt"));
    std::vector<int> statuses;
    for (int i = 0; i < 5; i++) {
        auto res = Submit(client, "eager", run);
        ASSERT_TRUE(res);
        statuses.push_back(res->status);
    }
    // Three are let through, the first as new and two as repeats, and the fourth and fifth get
    // 429. The five have to arrive within one minute for this to hold.
    EXPECT_EQ(statuses, (std::vector<int>{201, 200, 200, 429, 429}));
    // Reading is never limited.
    auto page = client.Get("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
}

// Serving the game's page, the board links each run to the page playing it;
// without the page, no run has a link that leads nowhere.
TEST(Board, EachRunHasAWatchLinkOnlyWhenTheBoardServesTheGamesPage)
{
    const std::filesystem::path site = ThisTest().temp / "site";
    std::filesystem::create_directories(site);
    std::ofstream(site / "index.html") << "<!doctype html><title>the game's page</title>\n";
    const std::string run = ReadWhole(ReplayPath("boss-1-4.txt"));
    for (const bool play : {true, false}) {
        SCOPED_TRACE(play ? "with the page" : "without it");
        BoardProcess board;
        // Each pass has its own database, so the run is new both times and gets 201. The board of
        // the first pass is stopped at the end of the loop body, before the second one starts.
        std::vector<std::string> options = {"--database", Temp(play ? "play.sqlite" : "bare.sqlite")};
        if (play) options.insert(options.end(), {"--play-dir", site.string()});
        ASSERT_TRUE(board.Start(options, Temp("board.log")));
        httplib::Client client = board.Client();
        auto sent = Submit(client, "watched", run);
        ASSERT_TRUE(sent);
        ASSERT_EQ(sent->status, 201) << sent->body;
        const std::string watch = "/play/?run=/runs/" + std::to_string(JsonNumber(sent->body, "id")) + "/file";
        auto page = client.Get("/");
        ASSERT_TRUE(page);
        const std::string link = "<a href=\"" + watch + "\">watch</a>";
        // Counts the exact link, with this run's number and the words around it, so a link to
        // another run or another address would not be counted.
        size_t links = 0;
        for (size_t at = page->body.find(link); at != std::string::npos; at = page->body.find(link, at + 1)) links++;
        // Stage 1-4's board and the latest runs.
        EXPECT_EQ(links, play ? 2u : 0u) << page->body;
        if (!play) {
            // Looks for the word alone, since without the page no watch link may remain, whatever
            // its address.
            EXPECT_EQ(page->body.find(">watch<"), std::string::npos) << page->body;
        }
        // Follows the link as a browser would. The part after the question mark does not choose
        // the file, so the board answers with index.html when it has the folder.
        auto opened = client.Get(watch);
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->status, play ? 200 : 404);
        if (play) {
            EXPECT_NE(opened->body.find("the game's page"), std::string::npos);
        }
    }
}

// The game sends a run only when asked, to the board it is given.
TEST(Board, TheGameSendsARunOnlyWhenAskedAndSaysWhatTheBoardFound)
{
    BoardProcess board;
    ASSERT_TRUE(board.Start({"--database", Temp("runs.sqlite"), "--per-minute", "0"}, Temp("board.log")));
    const std::string game = std::string(GAME_DIR) + "/koble-pipsa";
    const std::string run = ReplayPath("stage-1-1.txt");
    const std::string address = "http://127.0.0.1:" + std::to_string(board.port);

    // This case and the next have to run before board.ini is written, because that file supplies
    // both the address and the name. Exit status 2 stands for a submission the game did not even
    // try.
    const SimResult nowhere = RunCommand(game + " --submit " + run);
    EXPECT_EQ(nowhere.status, 2) << nowhere.out;
    EXPECT_NE(nowhere.out.find("no board to send to"), std::string::npos) << nowhere.out;
    const SimResult nameless = RunCommand(game + " --submit " + run + " --board " + address);
    EXPECT_EQ(nameless.status, 2) << nameless.out;
    EXPECT_NE(nameless.out.find("give your name"), std::string::npos) << nameless.out;
    EXPECT_EQ(ReadWhole(Temp("board.log")).find(": verified"), std::string::npos) << "nothing was sent";

    const std::filesystem::path settings = ThisTest().config / "koble-pipsa";
    std::filesystem::create_directories(settings);
    std::ofstream(settings / "board.ini") << "# where my runs go\naddress = " << address << "\nname = Ana\n";
    // Neither the board nor the name is given here, so both must come from the settings file just
    // written.
    const SimResult sent = RunCommand(game + " --submit " + run);
    EXPECT_EQ(sent.status, 0) << sent.out;
    // The 2841 frames are the whole recording, which goes on into 1-2 after the goal. The 2238
    // checked next are the part that finishes 1-1.
    EXPECT_NE(sent.out.find("The board played the run: verified, run 1, score 1850, 2841 frames, reached 1-2"),
              std::string::npos)
        << sent.out;
    EXPECT_NE(sent.out.find("\"categories\":{\"stage-1-1\":2238}"), std::string::npos) << sent.out;
    EXPECT_NE(ReadWhole(Temp("board.log")).find("run 1 by \"Ana\""), std::string::npos);

    const std::string doctored = Temp("doctored.txt");
    // The input stays as it was and the claimed score goes up by 10, so the run plays to its usual
    // end and differs from its end lines in the score.
    std::ofstream(doctored) << Replace(ReadWhole(run), "end score 1850", "end score 1860");
    const SimResult refused = RunCommand(game + " --submit " + doctored + " --name Bo");
    // Exit status 3 tells a run that was sent but did not replay from one that was not sent at
    // all, which is 2, and from success, which is 0.
    EXPECT_EQ(refused.status, 3) << refused.out;
    EXPECT_NE(refused.out.find("does not replay"), std::string::npos) << refused.out;
}

} // namespace

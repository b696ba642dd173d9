/*
 * Serves the board over HTTP: a posted recording is rate limited, parsed, looked up by digest,
 * played by the verifier and stored, while the page and the JSON answers are read back from the
 * database. ServeBoard builds one Board on its stack, and the handlers, which run on pool threads,
 * share it by reference until listening ends. TakeRun holds no lock between its lookup and its
 * insert, so the same recording can be in play twice at once, and AddRun settles which one is
 * kept. Failures are answered as JSON through AnswerError, except on the HTML page, which answers
 * in plain text.
 */
#include "board/board_server.h"

#include "board/board_page.h"
#include "board/run_store.h"
#include "board/submission.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>

namespace {

constexpr int BoardPlaces = 10;
constexpr int JsonPlaces = 100;
constexpr int LatestShown = 20;

// Times of the submissions let through, by address. Request threads share it, so `seen` and
// `lastSweep` are touched only with `lock` held.
struct RateLimit {
    std::mutex lock;
    std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> seen;
    std::chrono::steady_clock::time_point lastSweep;
};

// Whether this address may submit now; counts the submission when it may.
bool TakeTurn(RateLimit& limit, const std::string& address, int perMinute)
{
    // Zero or less turns the limit off, and then nothing is recorded.
    if (perMinute <= 0) return true;
    const auto now = std::chrono::steady_clock::now();
    const auto minuteAgo = now - std::chrono::minutes(1);
    std::lock_guard<std::mutex> held(limit.lock);
    // Addresses quiet for a minute are forgotten, so the table stays small.
    if (now - limit.lastSweep > std::chrono::minutes(1)) {
        // erase gives back the next entry, so the loop head has no step of its own. The empty test
        // must come before back(), which needs an element.
        for (auto it = limit.seen.begin(); it != limit.seen.end();)
            it = it->second.empty() || it->second.back() < minuteAgo ? limit.seen.erase(it) : std::next(it);
        limit.lastSweep = now;
    }
    // Indexing makes an empty list for an address not seen before. What the pruning leaves is the
    // count for the last minute: with perMinute at 12, eleven left let this one in as the twelfth,
    // and twelve left refuse it.
    auto& times = limit.seen[address];
    while (!times.empty() && times.front() < minuteAgo) times.pop_front();
    if ((int)times.size() >= perMinute) return false;
    // Only submissions let through are recorded, so a client that keeps trying while refused does
    // not push its next turn further away.
    times.push_back(now);
    return true;
}

// JsonString brings its own quotes, so none are written around `why`. It returns nothing, which
// lets a handler answer and leave in one `return AnswerError(...)`.
void AnswerError(httplib::Response& res, int status, const std::string& why)
{
    res.status = status;
    res.set_content("{\"error\":" + JsonString(why) + "}\n", "application/json");
}

void Log(const std::string& line) { std::fprintf(stderr, "koble-pipsa-board: %s\n", line.c_str()); }

// What the handlers share. The settings, database and verifier belong to ServeBoard's caller and
// must outlive the serving; only the rate limit is owned here.
struct Board {
    const BoardSettings& settings;
    Database& db;
    Verifier& verifier;
    RateLimit limit;
};

// Plays a new run and keeps it, verified or not; answers what was found.
void TakeRun(Board& b, const httplib::Request& req, const std::string& body, httplib::Response& res)
{
    const std::string& address = req.remote_addr;
    // The turn is spent before anything is checked, so a submission refused below for its name or
    // its form still counts against the address.
    if (!TakeTurn(b.limit, address, b.settings.perMinute))
        return AnswerError(
            res, 429, "too many runs from this address; at most " + std::to_string(b.settings.perMinute) + " a minute");
    const std::string name = req.has_param("name") ? req.get_param_value("name") : "";
    if (!IsPlayerName(name)) return AnswerError(res, 400, "name: 1 to 32 printable characters, as UTF-8");
    Replay replay;
    std::string error;
    if (!ParseReplay(body, replay, error)) return AnswerError(res, 400, "not a recording: " + error);
    if (replay.frames.empty()) return AnswerError(res, 400, "not a recording: it holds no frame");
    if (replay.ends.empty())
        return AnswerError(res, 422, "the recording has no end lines, so there is nothing to hold its replay to");
    // A recording that names no version passes here and is stored further down under this board's
    // GAME_VERSION.
    if (!replay.version.empty() && replay.version != GAME_VERSION)
        return AnswerError(res, 422,
                           "this board plays runs of version " GAME_VERSION "; the run was recorded with version " +
                               replay.version);
    // The parse has already counted the frames, so a run over the budget is refused before any
    // time goes into playing it.
    if ((long)replay.frames.size() > b.verifier.frameBudget)
        return AnswerError(res, 422,
                           "the run is longer than this board plays (" + std::to_string(b.verifier.frameBudget) +
                               " frames)");

    // The digest is taken from the parsed replay rather than from the body's bytes, and it is the
    // key under which a run is stored once.
    const std::string digest = RunDigest(replay);
    StoredRun run;
    bool found = false;
    if (!FindRun(b.db, digest, run, found, error)) {
        Log("cannot read the database: " + error);
        return AnswerError(res, 503, "the board cannot read its runs now");
    }
    // A run already kept is not played again. The answer is the stored one, under the name it was
    // first kept with, and the name sent this time is dropped.
    if (found) {
        std::vector<RunRank> ranks;
        if (!RunRanks(b.db, run.id, ranks, error)) return AnswerError(res, 503, "the board cannot read its runs now");
        res.status = 200;
        res.set_content(RunJson(run, ranks, run.frames), "application/json");
        return;
    }

    RunFigures figures;
    // TooSlow and Failed end the request with nothing stored. A run that was played but missed its
    // end lines is no failure: it goes on and is kept with the verdict "does not replay".
    const Verified played = VerifyRun(b.verifier, body, figures, error);
    if (played == Verified::TooSlow) {
        Log("run from " + address + " refused: it played past " + std::to_string(b.verifier.seconds) + " s");
        return AnswerError(res, 422,
                           "the run took longer than " + std::to_string(b.verifier.seconds) +
                               " s to play, the most this board gives one");
    }
    if (played == Verified::Failed) {
        Log("run from " + address + " not played: " + error);
        return AnswerError(res, 500, "the board could not play the run");
    }
    // From here the stored figures come from the play just made, not from what the recording says
    // of itself; only the name and the version come from the submission.
    run.name = name;
    run.version = replay.version.empty() ? GAME_VERSION : replay.version;
    run.verdict = figures.replays ? "verified" : "does not replay";
    run.frames = figures.frames;
    run.score = figures.clock.bestScore;
    run.reached = ReachedName(figures.clock.reached);
    run.difference = figures.difference;
    const std::vector<RunRank> ranks = RanksOf(figures);
    bool added = false;
    // On success AddRun sets run.id. When the digest was kept in the meantime it replaces the
    // whole of `run` with the stored one, so `run` may carry another name afterwards.
    if (!AddRun(b.db, digest, body, ranks, run, added, error)) {
        Log("run from " + address + " not kept: " + error);
        return AnswerError(res, 503, "the board cannot keep runs now: " + error);
    }
    std::string ranked;
    for (const RunRank& rank : ranks) ranked += " " + rank.category + "=" + std::to_string(rank.figure);
    Log("run " + std::to_string(run.id) + " by " + JsonString(name) + " from " + address + ": " + run.verdict +
        ", score " + std::to_string(run.score) + ", " + std::to_string(run.frames) + " frames, reached " +
        (run.reached.empty() ? "-" : run.reached) + (ranked.empty() ? "" : ", ranked" + ranked) +
        (run.difference.empty() ? "" : ", " + run.difference));
    // Another board kept the same run meanwhile: its answer is that run's.
    std::vector<RunRank> kept = ranks;
    // The ranks worked out above belong to this play. For a run that was already there they are
    // read again, and RunRanks clears `kept` before filling it.
    if (!added && !RunRanks(b.db, run.id, kept, error))
        return AnswerError(res, 503, "the board cannot read its runs now");
    // 201 tells the client that its submission made a new entry, 200 that the run was there
    // before.
    res.status = added ? 201 : 200;
    res.set_content(RunJson(run, kept, run.frames), "application/json");
}

bool ReadBoard(Board& b, const std::string& category, int places, CategoryBoard& board, std::string& error)
{
    board.category = category;
    return RankRuns(b.db, category, places, board.ranked, error);
}

void ShowPage(Board& b, httplib::Response& res)
{
    std::vector<CategoryBoard> boards;
    std::vector<StoredRun> latest;
    std::string error;
    for (const std::string& category : Categories()) {
        // The entry is made first so that ReadBoard fills it in place. Each category is a query of
        // its own under its own lock, so a run added while the page is built may show in a later
        // board and not in an earlier one.
        boards.emplace_back();
        if (!ReadBoard(b, category, BoardPlaces, boards.back(), error)) {
            res.status = 503;
            res.set_content("The board cannot read its runs now.\n", "text/plain; charset=utf-8");
            return;
        }
    }
    if (!LatestRuns(b.db, LatestShown, latest, error)) {
        res.status = 503;
        res.set_content("The board cannot read its runs now.\n", "text/plain; charset=utf-8");
        return;
    }
    res.set_content(BoardPage(boards, latest, !b.settings.playDir.empty()), "text/html; charset=utf-8");
}

void ShowCategory(Board& b, const httplib::Request& req, httplib::Response& res)
{
    const std::string category = req.has_param("category") ? req.get_param_value("category") : "";
    if (!IsCategory(category))
        return AnswerError(
            res, 400,
            "category: game-score, game-time or stage-W-S (stage-1-1 .. stage-3-4), or one of them after assisted-");
    CategoryBoard board;
    std::string error;
    if (!ReadBoard(b, category, JsonPlaces, board, error))
        return AnswerError(res, 503, "the board cannot read its runs now");
    res.set_content(RankingJson(board), "application/json");
}

void SendFile(Board& b, const httplib::Request& req, httplib::Response& res)
{
    const std::string digits = req.matches[1];
    // The route lets only digits through, and 18 of them reach at most 999999999999999999, which
    // fits a long long. With 19, std::stoll could overflow and throw.
    if (digits.size() > 18) return AnswerError(res, 404, "no such run");
    std::string body, error;
    bool found = false;
    if (!RunFile(b.db, std::stoll(digits), body, found, error))
        return AnswerError(res, 503, "the board cannot read its runs now");
    if (!found) return AnswerError(res, 404, "no such run");
    res.set_header("Content-Disposition", "attachment; filename=\"koble-pipsa-run-" + digits + ".txt\"");
    res.set_content(body, "text/plain; charset=utf-8");
}

} // namespace

bool ServeBoard(const BoardSettings& settings, Database& db, Verifier& verifier, std::string& error)
{
    // The handlers below capture `b` and the parameters by reference. That holds because
    // listen_after_bind does not return while requests are served.
    Board b{settings, db, verifier, {}};
    httplib::Server server;
    server.new_task_queue = [&] { return new httplib::ThreadPool((size_t)settings.threads); };
    server.set_payload_max_length(MaxReplayBytes);
    server.set_read_timeout(settings.clientSeconds, 0);
    server.set_write_timeout(settings.clientSeconds, 0);
    server.set_keep_alive_timeout(settings.clientSeconds);
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library also calls this for error statuses the handlers set themselves. Their bodies
        // are already written and must stay; only its own bare errors get a JSON text here.
        if (!res.body.empty()) return;
        if (res.status == 413) return AnswerError(res, 413, "a recording is at most 64 MiB, a day of play");
        if (res.status == 404) return AnswerError(res, 404, "nothing here");
        AnswerError(res, res.status, "the request could not be served");
    });
    // An exception that leaves a handler, such as one from a number conversion, ends that request
    // with a 500 and not the server.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        AnswerError(res, 500, "the board failed on this request");
    });
    // The body is read here, as it comes: curl's --data-binary calls it a
    // form, whose bodies the library would otherwise cap at 8 KiB and parse.
    server.Post("/runs", [&](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        // A body sent in chunks has no Content-Length. The empty text passes both checks, and the
        // size is then held only by the count kept while reading.
        const std::string length = req.get_header_value("Content-Length");
        if (length.find_first_not_of("0123456789") != std::string::npos)
            return AnswerError(res, 400, "a Content-Length is a whole number");
        // The digit count is tested first: 12 digits reach at most 999999999999, so std::stoull
        // cannot overflow on what is left.
        if (length.size() > 12 || (!length.empty() && std::stoull(length) > MaxReplayBytes))
            return AnswerError(res, 413, "a recording is at most 64 MiB, a day of play");
        std::string body;
        // Returning false stops the reading as soon as the limit is passed, so the body grows past
        // it by no more than the last piece.
        const bool whole = read([&](const char* data, size_t size) {
            body.append(data, size);
            return body.size() <= MaxReplayBytes;
        });
        // A stopped read also makes `whole` false, so the size is tested first; the other way
        // round, a recording that is too long would be answered as one cut short.
        if (body.size() > MaxReplayBytes) return AnswerError(res, 413, "a recording is at most 64 MiB, a day of play");
        if (!whole) return AnswerError(res, 400, "the recording did not arrive whole");
        TakeRun(b, req, body, res);
    });
    server.Get("/health", [&](const httplib::Request&, httplib::Response& res) {
        std::string why;
        // This writes to the database, so a board that can still show its runs but cannot store
        // new ones answers 503.
        if (StoreTakesRuns(db, why)) return res.set_content("{\"status\":\"ok\"}\n", "application/json");
        Log("not healthy: " + why);
        AnswerError(res, 503, "the board cannot keep runs now: " + why);
    });
    server.Get("/runs", [&](const httplib::Request& req, httplib::Response& res) { ShowCategory(b, req, res); });
    server.Get(R"(/runs/(\d+)/file)",
               [&](const httplib::Request& req, httplib::Response& res) { SendFile(b, req, res); });
    server.Get("/", [&](const httplib::Request&, httplib::Response& res) { ShowPage(b, res); });
    // Mounting fails when the directory does not exist, and this is found before a port is taken.
    if (!settings.playDir.empty() && !server.set_mount_point("/play", settings.playDir)) {
        error = "cannot serve the game's page from " + settings.playDir;
        return false;
    }
    // Port 0 takes any free port, said in the log: the tests start boards so.
    const int port = settings.port == 0                                  ? server.bind_to_any_port(settings.host)
                     : server.bind_to_port(settings.host, settings.port) ? settings.port
                                                                         : -1;
    if (port <= 0) {
        error = "cannot listen on " + settings.host + ":" + std::to_string(settings.port);
        return false;
    }
    // Logged only once the port is bound, so the number is the real one even when the settings
    // asked for 0.
    Log("listening on " + settings.host + ":" + std::to_string(port) + ", runs in " + db.where);
    if (!server.listen_after_bind()) {
        error = "stopped listening";
        return false;
    }
    return true;
}

// The board's faults, with real databases: killed in the middle of
// submissions it loses no run it acknowledged and holds no half run; a full
// or read-only database answers an error and keeps what it had. And several
// boards share one PostgreSQL server.
#include "tests/board/board_process.h"
#include "tests/board/postgres_server.h"
#include "tests/support/own_home.h"
#include "tests/support/run_sim.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>
#include <sys/mount.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <regex>

namespace {

// Distinct runs that each finish 1-1 in 2238 frames: the recorded run with
// `k` more frames of standing on the next card, and its end lines from the sim.
std::vector<std::string> StageRuns(int count)
{
    // Everything before "end frame" is kept, so the recording loses its end lines and more frames
    // can be added after the last key. For k = 3 the added line is "3 -", three frames without a
    // key. They come after the goal, so the time for 1-1 stays 2238 while the input differs from
    // run to run.
    const std::string original = ReadWhole(ReplayPath("stage-1-1.txt"));
    const std::string keys = original.substr(0, original.find("end frame"));
    std::vector<std::string> runs;
    for (int k = 1; k <= count; k++) {
        const std::string body = keys + std::to_string(k) + " -\n";
        const std::string path = Temp("run-" + std::to_string(k) + ".txt");
        // The unnamed stream is closed at the end of this statement, so the file is complete on
        // disk before the sim opens it.
        std::ofstream(path) << body;
        const SimResult ends = RunSim("--end-lines --input " + path);
        EXPECT_EQ(ends.status, 0) << ends.out;
        // The old end lines would no longer fit the longer input. The sim's own end lines for this
        // body go in their place, so the board finds a run that replays.
        runs.push_back(body + ends.out);
    }
    return runs;
}

// Submits the runs from `clients` threads; what the board acknowledged (id
// to body). `killAfter` acknowledgements in, the board is killed.
std::map<long long, std::string> SubmitAll(BoardProcess& board, const std::vector<std::string>& runs, int clients,
                                           int killAfter)
{
    std::map<long long, std::string> acknowledged;
    // Guards the map and also the kill: the count is compared and the board killed while the lock
    // is held, so no other thread can record an answer between the two.
    std::mutex lock;
    // The threads share this index and each takes the next free run from it, so a run is sent by
    // one thread and is not sent again after a failure.
    std::atomic<size_t> next{0};
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; c++) {
        threads.emplace_back([&] {
            httplib::Client client = board.Client();
            for (size_t i = next++; i < runs.size(); i = next++) {
                auto res = Submit(client, "runner", runs[i]);
                // An empty result means the connection failed, as it does for the runs still
                // waiting once the board is dead. Such a run is left out of the map, although the
                // board may have stored it before its answer was lost. Both 200 and 201 count as
                // acknowledged.
                if (!res || (res->status != 200 && res->status != 201)) continue;
                std::lock_guard<std::mutex> held(lock);
                acknowledged[JsonNumber(res->body, "id")] = runs[i];
                // Kill waits for the process to end, so the board is gone before the lock is
                // released. Each of the other threads can still hold one answer it had already
                // received. With 4 clients and a kill at 6, the map therefore ends with 6 to 9
                // runs.
                if ((int)acknowledged.size() == killAfter) board.Kill(SIGKILL);
            }
        });
    }
    for (std::thread& t : threads) t.join();
    return acknowledged;
}

// After a kill: every acknowledged run is there byte for byte and ranked,
// and sending them all again gives each one run, ranked once.
void CheckNothingLost(BoardProcess& board, const std::map<long long, std::string>& acknowledged,
                      const std::vector<std::string>& runs)
{
    httplib::Client client = board.Client();
    for (const auto& [id, body] : acknowledged) {
        auto file = client.Get(("/runs/" + std::to_string(id) + "/file").c_str());
        // A failed ASSERT here leaves this helper and not the calling test, so the callers make it
        // their last step. It also has to come before the arrow, since an empty result has no
        // response to read.
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200) << "run " << id;
        EXPECT_EQ(file->body, body) << "run " << id;
    }
    std::set<long long> ids;
    for (const std::string& run : runs) {
        auto res = Submit(client, "again", run);
        ASSERT_TRUE(res);
        // A run that survived the kill is answered with 200, and one that was lost before it was
        // stored is new again and gets 201. The test cannot know which of the unacknowledged runs
        // were stored, so it takes either.
        EXPECT_TRUE(res->status == 200 || res->status == 201) << res->body;
        // The closing brace is part of the text looked for, so 1-1 has to be the one category the
        // run is given.
        EXPECT_NE(res->body.find("\"categories\":{\"stage-1-1\":2238}"), std::string::npos) << res->body;
        ids.insert(JsonNumber(res->body, "id"));
    }
    // The set drops repeats, so equal sizes mean that no two different runs were given the same
    // number.
    EXPECT_EQ(ids.size(), runs.size());
    for (const auto& [id, body] : acknowledged) EXPECT_EQ(ids.count(id), 1u) << "run " << id << " kept its number";
    auto ranked = client.Get("/runs?category=stage-1-1");
    ASSERT_TRUE(ranked);
    size_t places = 0;
    for (size_t at = ranked->body.find("\"place\""); at != std::string::npos;
         at = ranked->body.find("\"place\"", at + 1))
        places++;
    // The runs all have the same figure, 2238, yet each must hold a place of its own. A rank
    // written twice, once before the kill and once on sending again, would make this count too
    // high.
    EXPECT_EQ(places, runs.size()) << ranked->body;
}

TEST(BoardFaults, KilledDuringSubmissionsTheSqliteBoardLosesNoAcknowledgedRunAndHoldsNoHalfRun)
{
    const std::vector<std::string> runs = StageRuns(16);
    const std::string database = Temp("runs.sqlite");
    BoardProcess board;
    // Sixteen runs come from one address at once, so the limit per minute is turned off with 0.
    // Otherwise refusals would mix with the failures the kill is meant to cause.
    ASSERT_TRUE(board.Start({"--database", database, "--per-minute", "0", "--workers", "2"}, Temp("a.log")));
    const auto acknowledged = SubmitAll(board, runs, 4, 6);
    EXPECT_GE(acknowledged.size(), 6u);
    EXPECT_LT(acknowledged.size(), runs.size()) << "the kill came after every run was in";

    // No run without its rank: each run row of a verified 1-1 has its one rank.
    sqlite3* db = nullptr;
    // Opened before any board is started again, so the counts show what the kill itself left
    // behind. SQLite undoes or completes an interrupted transaction from its journal at the first
    // read.
    ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* check = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT (SELECT count(*) FROM runs), (SELECT count(*) FROM ranks),"
                                 " (SELECT count(*) FROM runs WHERE id NOT IN (SELECT run_id FROM ranks))",
                                 -1, &check, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
    const int kept = sqlite3_column_int(check, 0);
    // At least, not exactly: the board may have stored a run and been killed before its answer
    // went out.
    EXPECT_GE(kept, (int)acknowledged.size());
    // Taken with the next check this proves one rank for each run. If no run lacks a rank and
    // there are as many ranks as runs, none can have two and no rank is left without its run.
    EXPECT_EQ(sqlite3_column_int(check, 1), kept);
    EXPECT_EQ(sqlite3_column_int(check, 2), 0);
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one. The file is then free for the next board.
    sqlite3_finalize(check);
    sqlite3_close(db);

    BoardProcess again;
    ASSERT_TRUE(again.Start({"--database", database, "--per-minute", "0"}, Temp("b.log")));
    CheckNothingLost(again, acknowledged, runs);
}

// A disk of its own, 1 MiB, filled by a file of the test's own until the
// board's next run no longer fits; then the disk made read-only.
TEST(BoardFaults, AFullOrReadOnlyDiskIsAnErrorAndTheRunsKeptStay)
{
    const std::string disk = Temp("disk");
    std::filesystem::create_directories(disk);
    if (mount("koble-pipsa-board", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a small disk here: " << std::strerror(errno);
    // Made after the mount has succeeded and before the boards, so it is destroyed after them and
    // also runs when an ASSERT leaves the test early. MNT_DETACH takes the disk out of the tree
    // even if something still has a file open on it.
    struct Unmount {
        std::string at;
        ~Unmount() { umount2(at.c_str(), MNT_DETACH); }
    } unmount{disk};
    // One run for each phase: the first is kept, the second meets the full disk and the third the
    // read-only one. A run the board already had would be answered with 200 without needing to be
    // stored.
    const std::vector<std::string> runs = StageRuns(3);
    BoardProcess board;
    ASSERT_TRUE(board.Start({"--database", disk + "/runs.sqlite", "--per-minute", "0"}, Temp("board.log")));
    httplib::Client client = board.Client();
    auto first = Submit(client, "before", runs[0]);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 201) << first->body;
    {
        std::ofstream filler(disk + "/filler", std::ios::binary);
        // Each block is flushed at once, so a full disk shows as a failed stream on the next pass
        // and ends the loop. At 4096 bytes a block, 1 MiB holds at most 256 of them.
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) filler.flush();
    }
    // A run a few hundred KiB long, which the full disk cannot take.
    std::string padded = "# " + std::string(300000, 'p') + "\n" + runs[1];
    // The padding is a comment line, so the run still plays as before and it is the storing that
    // fails.
    auto full = Submit(client, "full", padded);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->status, 503) << full->body;
    EXPECT_NE(full->body.find("cannot keep runs now"), std::string::npos) << full->body;

    // What it had, it still shows, and it says it cannot take runs.
    auto CheckKept = [&](BoardProcess& b, const char* when) {
        httplib::Client c = b.Client();
        auto file = c.Get(("/runs/" + std::to_string(JsonNumber(first->body, "id")) + "/file").c_str());
        // Leaves the lambda and not the test, so the steps after a failed call still run.
        ASSERT_TRUE(file) << when;
        EXPECT_EQ(file->body, runs[0]) << when;
        auto ranked = c.Get("/runs?category=stage-1-1");
        ASSERT_TRUE(ranked) << when;
        EXPECT_NE(ranked->body.find("\"name\":\"before\""), std::string::npos) << when << ": " << ranked->body;
        EXPECT_EQ(ranked->body.find("\"place\":2"), std::string::npos) << when << ": " << ranked->body;
        auto health = c.Get("/health");
        ASSERT_TRUE(health) << when;
        EXPECT_EQ(health->status, 503) << when << ": it cannot take runs";
    };
    CheckKept(board, "disk full");

    // The disk made read-only, the board started again on it.
    board.Stop();
    // Done while the disk can still be written, and needed so that the next refusal comes from the
    // read-only mount and not from a lack of room. The board was stopped first because a disk with
    // a file open for writing cannot be remounted read-only.
    std::filesystem::remove(disk + "/filler");
    ASSERT_EQ(mount(nullptr, disk.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
    BoardProcess readOnly;
    ASSERT_TRUE(readOnly.Start({"--database", disk + "/runs.sqlite", "--per-minute", "0"}, Temp("read-only.log")))
        << ReadWhole(Temp("read-only.log"));
    httplib::Client client2 = readOnly.Client();
    auto refused = Submit(client2, "read-only", runs[2]);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503) << refused->body;
    // "readonly" in one word is how SQLite itself words this error, so the answer carries the
    // database's own reason.
    EXPECT_NE(refused->body.find("readonly"), std::string::npos) << refused->body;
    CheckKept(readOnly, "read-only");
    readOnly.Stop();
}

// The PostgreSQL tests need a server; where postgresql cannot be had the
// test says so in one line and is skipped.
#define START_POSTGRES(server)                                                                                         \
    PostgresServer server;                                                                                             \
    if (!server.Start(Temp("postgres"))) {                                                                             \
        std::printf("SKIPPED PostgreSQL: %s\n", server.failure.c_str());                                               \
        GTEST_SKIP() << server.failure;                                                                                \
    }

TEST(BoardFaults, BoardsSharingOnePostgresServerHoldOneBoard)
{
    // Has to stand in the test itself, since it declares the server here and a skip must return
    // from the test. Declared before the boards, the server is also destroyed after them.
    START_POSTGRES(server);
    BoardProcess a, b;
    ASSERT_TRUE(a.Start({"--database", server.Address(), "--per-minute", "0"}, Temp("a.log")))
        << ReadWhole(Temp("a.log"));
    ASSERT_TRUE(b.Start({"--database", server.Address(), "--per-minute", "0"}, Temp("b.log")))
        << ReadWhole(Temp("b.log"));
    const char* const files[] = {"stage-1-1.txt", "boss-1-4.txt", "stage-2-1.txt", "full-game.txt"};
    std::map<std::string, long long> ids;
    for (int i = 0; i < 4; i++) {
        // The same run sent to both at once is one run.
        const std::string body = ReadWhole(ReplayPath(files[i]));
        // Each thread writes its own slot, so no lock is needed. A slot stays empty when its board
        // gave no answer.
        std::optional<httplib::Response> answers[2];
        std::thread other([&] {
            httplib::Client client = b.Client();
            if (auto res = Submit(client, "b", body)) answers[1] = *res;
        });
        httplib::Client client = a.Client();
        if (auto res = Submit(client, "a", body)) answers[0] = *res;
        // Joined before the first ASSERT, because leaving the test with a thread still joinable
        // would end the whole process.
        other.join();
        ASSERT_TRUE(answers[0] && answers[1]) << files[i];
        EXPECT_EQ(JsonNumber(answers[0]->body, "id"), JsonNumber(answers[1]->body, "id")) << files[i];
        // 201 + 200 = 401. If both boards had taken the run as new the sum would be 402, and if
        // neither had it would be 400.
        EXPECT_EQ(answers[0]->status + answers[1]->status, 401) << files[i] << ": one 201 and one 200";
        EXPECT_EQ(answers[0]->body.substr(answers[0]->body.find("\"categories\"")),
                  answers[1]->body.substr(answers[1]->body.find("\"categories\"")));
        ids[files[i]] = JsonNumber(answers[0]->body, "id");
    }
    for (BoardProcess* board : {&a, &b}) {
        httplib::Client client = board->Client();
        auto time = client.Get("/runs?category=game-time");
        ASSERT_TRUE(time);
        // Either board may have stored the run first, so the name can be a or b. The place, the
        // number and the time must be the same whichever board is asked.
        EXPECT_TRUE(
            std::regex_search(time->body, std::regex("\"place\":1,\"id\":" + std::to_string(ids["full-game.txt"]) +
                                                     ",\"name\":\"[ab]\",\"figure\":38059")))
            << time->body;
        auto stage = client.Get("/runs?category=stage-1-1");
        ASSERT_TRUE(stage);
        // The whole game also finishes 1-1, so that category has a second place beside the run of
        // 1-1 alone.
        EXPECT_NE(stage->body.find("\"place\":2"), std::string::npos) << stage->body;
        auto file = client.Get(("/runs/" + std::to_string(ids["boss-1-4.txt"]) + "/file").c_str());
        ASSERT_TRUE(file);
        EXPECT_EQ(file->body, ReadWhole(ReplayPath("boss-1-4.txt")));
    }
}

TEST(BoardFaults, KilledDuringSubmissionsThePostgresBoardLosesNoAcknowledgedRunAndHoldsNoHalfRun)
{
    START_POSTGRES(server);
    const std::vector<std::string> runs = StageRuns(16);
    BoardProcess board;
    ASSERT_TRUE(board.Start({"--database", server.Address(), "--per-minute", "0", "--workers", "2"}, Temp("a.log")));
    const auto acknowledged = SubmitAll(board, runs, 4, 6);
    EXPECT_GE(acknowledged.size(), 6u);
    EXPECT_LT(acknowledged.size(), runs.size()) << "the kill came after every run was in";

    // Asks the server directly while no board is running. The server outlives the killed board and
    // rolls back a transaction whose connection has gone.
    PGconn* db = PQconnectdb(server.Address().c_str());
    ASSERT_EQ(PQstatus(db), CONNECTION_OK) << PQerrorMessage(db);
    PGresult* check = PQexec(db, "SELECT (SELECT count(*) FROM runs), (SELECT count(*) FROM ranks),"
                                 " (SELECT count(*) FROM runs WHERE id NOT IN (SELECT run_id FROM ranks))");
    ASSERT_EQ(PQresultStatus(check), PGRES_TUPLES_OK) << PQerrorMessage(db);
    // libpq hands back the values as text here, so the counts are converted before they are
    // compared.
    const int kept = std::atoi(PQgetvalue(check, 0, 0));
    EXPECT_GE(kept, (int)acknowledged.size());
    EXPECT_EQ(std::atoi(PQgetvalue(check, 0, 1)), kept);
    EXPECT_EQ(std::atoi(PQgetvalue(check, 0, 2)), 0);
    // The result is memory of its own that closing the connection does not free.
    PQclear(check);
    PQfinish(db);

    BoardProcess again;
    ASSERT_TRUE(again.Start({"--database", server.Address(), "--per-minute", "0"}, Temp("b.log")));
    CheckNothingLost(again, acknowledged, runs);
}

// The server started again read-only, as a standby is: the board finds its
// connection gone, makes it again, and is refused every write.
TEST(BoardFaults, AReadOnlyPostgresServerIsAnErrorAndTheRunsKeptStay)
{
    START_POSTGRES(server);
    const std::vector<std::string> runs = StageRuns(2);
    BoardProcess board;
    ASSERT_TRUE(board.Start({"--database", server.Address(), "--per-minute", "0"}, Temp("board.log")));
    httplib::Client client = board.Client();
    auto first = Submit(client, "before", runs[0]);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 201) << first->body;
    // The board is not restarted, so the next submission goes through a process whose connection
    // the restart has cut. The setting makes new transactions read-only by default, which still
    // lets the reads below succeed.
    ASSERT_TRUE(server.Restart("-c default_transaction_read_only=on")) << server.failure;
    auto refused = Submit(client, "read-only", runs[1]);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 503) << refused->body;
    // PostgreSQL writes "read-only" with a hyphen, unlike SQLite's "readonly" in the disk test
    // above.
    EXPECT_NE(refused->body.find("read-only"), std::string::npos) << refused->body << ReadWhole(Temp("board.log"));
    auto ranked = client.Get("/runs?category=stage-1-1");
    ASSERT_TRUE(ranked);
    EXPECT_NE(ranked->body.find("\"name\":\"before\""), std::string::npos) << ranked->body;
    EXPECT_EQ(ranked->body.find("\"place\":2"), std::string::npos) << ranked->body;
    auto health = client.Get("/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 503) << "it cannot take runs";
    board.Stop();
}

} // namespace

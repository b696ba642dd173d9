// What the board holds, measured: runs verified a second on one core (the
// verifier started as the board starts it, for whole games and for stages),
// and submissions a second with many clients at once on the loopback,
// bounded in count and time, with the board's memory under that load.
//
//   board_load verify [ROUNDS]
//   board_load submit DATABASE [CLIENTS] [SECONDS] [MOST]
//
// `submit` starts a board of its own on 127.0.0.1 (any free port) over
// DATABASE (an SQLite file or postgresql://...), sends it runs that each
// finish 1-1 and differ in what is held on the next card (so each is a new
// run the board must play), and stops it at the end.
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

const std::string Board = std::string(GAME_FOLDER) + "/koble-pipsa-board";

// One verifier run as the board starts one: the recording on its standard
// input. Its peak memory in KiB goes to `peak`.
bool VerifyOnce(const std::string& path, long& peak)
{
    const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in, 0);
    posix_spawn_file_actions_adddup2(&actions, out, 1);
    std::string program = Board, game = GAME_FOLDER;
    char* argv[] = {program.data(), (char*)"--verify", (char*)"--game-dir", game.data(), nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in);
    close(out);
    if (spawned != 0) return false;
    int status = 0;
    rusage used{};
    wait4(pid, &status, 0, &used);
    peak = std::max(peak, used.ru_maxrss);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int Verify(int rounds)
{
    const struct {
        const char* what;
        const char* file;
        int runs;
    } kinds[] = {{"whole game (38968 frames)", "full-game.txt", rounds},
                 {"stage 1-1 (2841 frames)", "stage-1-1.txt", rounds * 10}};
    for (const auto& k : kinds) {
        const std::string path = std::string(SOURCE_FOLDER) + "/tests/replays/" + k.file;
        long peak = 0;
        const auto start = Clock::now();
        for (int i = 0; i < k.runs; i++)
            if (!VerifyOnce(path, peak)) {
                std::fprintf(stderr, "board_load: the verifier failed on %s\n", path.c_str());
                return 1;
            }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf("verify %-26s %3d runs in %6.2f s: %6.2f runs a second on one core, verifier peak %ld KiB\n",
                    k.what, k.runs, seconds, k.runs / seconds, peak);
    }
    return 0;
}

// Runs that each finish 1-1 in 2238 frames: the recorded run, then `right`
// frames holding right and `still` standing on the next stage's card, which
// the card does not heed; the end lines say the frames.
std::vector<std::string> NewRuns(size_t count)
{
    const std::string original = ReadWhole(std::string(SOURCE_FOLDER) + "/tests/replays/stage-1-1.txt");
    const size_t ends = original.find("end frame 2841\n");
    const std::string keys = original.substr(0, ends);
    const std::string rest = original.substr(ends + 15);
    std::vector<std::string> runs;
    for (int right = 1; right < 119 && runs.size() < count; right++)
        for (int still = 1; right + still <= 119 && runs.size() < count; still++)
            runs.push_back(keys + std::to_string(right) + " R\n" + std::to_string(still) + " -\nend frame " +
                           std::to_string(2841 + right + still) + "\n" + rest);
    return runs;
}

long KiB(pid_t pid, const char* field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}

int Submit(const std::string& database, int clients, int seconds, size_t most)
{
    const std::string log = "/tmp/board_load-" + std::to_string(getpid()) + ".log";
    const pid_t board = fork();
    if (board == 0) {
        if (!freopen(log.c_str(), "w", stderr)) _exit(126);
        execl(Board.c_str(), Board.c_str(), "--listen", "127.0.0.1:0", "--database", database.c_str(), "--per-minute",
              "0", "--threads", std::to_string(clients + 4).c_str(), (char*)nullptr);
        _exit(127);
    }
    int port = 0;
    const std::regex listening("listening on 127\\.0\\.0\\.1:(\\d+)");
    for (int tries = 0; tries < 500 && port == 0; tries++) {
        std::smatch m;
        const std::string text = ReadWhole(log);
        if (std::regex_search(text, m, listening)) port = std::stoi(m[1]);
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (port == 0) {
        std::fprintf(stderr, "board_load: the board did not start:\n%s", ReadWhole(log).c_str());
        kill(board, SIGKILL);
        waitpid(board, nullptr, 0);
        return 1;
    }
    const std::vector<std::string> runs = NewRuns(most);
    std::atomic<size_t> next{0};
    std::mutex lock;
    std::vector<double> waits;
    int refused = 0, failed = 0;
    long peak = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; c++) {
        threads.emplace_back([&] {
            httplib::Client client("127.0.0.1", port);
            client.set_read_timeout(120);
            for (size_t i = next++; i < runs.size() && Clock::now() < deadline; i = next++) {
                const auto sent = Clock::now();
                auto res = client.Post("/runs?name=load", runs[i], "text/plain");
                const double took = std::chrono::duration<double>(Clock::now() - sent).count();
                std::lock_guard<std::mutex> held(lock);
                if (!res) failed++;
                else if (res->status != 201) refused++;
                else waits.push_back(took);
            }
        });
    }
    std::thread watch([&] {
        while (Clock::now() < deadline + std::chrono::seconds(2) && next < runs.size() + clients) {
            peak = std::max(peak, KiB(board, "VmRSS:"));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    for (std::thread& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    next = runs.size() + clients;
    watch.join();
    const long hwm = KiB(board, "VmHWM:");
    kill(board, SIGTERM);
    waitpid(board, nullptr, 0);
    std::remove(log.c_str());
    std::sort(waits.begin(), waits.end());
    auto at = [&](double q) { return waits.empty() ? 0.0 : waits[(size_t)(q * (waits.size() - 1))]; };
    std::printf("submit %s, %d clients, %zu new runs taken in %.1f s: %.1f a second; answer median %.2f s, "
                "99th %.2f s; %d refused, %d unanswered; board memory peak %ld KiB (high-water %ld KiB)\n",
                database.rfind("postgres", 0) == 0 ? "PostgreSQL" : "SQLite", clients, waits.size(), elapsed,
                waits.size() / elapsed, at(0.5), at(0.99), refused, failed, peak, hwm);
    return refused == 0 && failed == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "verify") return Verify(argc > 2 ? std::atoi(argv[2]) : 5);
    if (mode == "submit" && argc > 2)
        return Submit(argv[2], argc > 3 ? std::atoi(argv[3]) : 64, argc > 4 ? std::atoi(argv[4]) : 20,
                      argc > 5 ? (size_t)std::atoi(argv[5]) : 2000);
    std::fprintf(stderr, "usage: board_load verify [ROUNDS] | board_load submit DATABASE [CLIENTS] [SECONDS] [MOST]\n");
    return 2;
}

// The split timers as a speed player sets them up: a LiveSplit Server
// stand-in on the loopback, started by the test, hears a recorded run as
// the game plays it, each frame's clock handed over as the window does;
// a timer that is not there yet is found once it is, and one that stops
// reading never holds up a frame.
#include "app/frame_loop.h"
#include "app/player_settings.h"
#include "app/run_clock.h"
#include "app/split_timers.h"
#include "tests/support/recorded_runs.h"
#include "tests/support/run_sim.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// The game time the run's clock gave when each of its splits came.
struct Expected {
    std::vector<long> splitFrames;
    long runFrames = 0; // frames from the start press to the closing room
    long frames = 0;    // game frames played
};

// Listens on 127.0.0.1 and keeps every line each connection sends, in order,
// or takes the connections and reads nothing.
class TimerStandIn {
public:
    explicit TimerStandIn(int port, bool reads = true) : reads_(reads)
    {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // A timer that does not read fills up at once.
        const int small = 4096;
        if (!reads) setsockopt(listener_, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons((uint16_t)port);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        listening_ = bind(listener_, (sockaddr*)&at, sizeof at) == 0 && listen(listener_, 8) == 0;
        socklen_t size = sizeof at;
        getsockname(listener_, (sockaddr*)&at, &size);
        port_ = ntohs(at.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~TimerStandIn()
    {
        stop_ = true;
        thread_.join();
        for (int c : connections_) close(c);
        close(listener_);
    }
    bool Listening() const { return listening_; }
    int Port() const { return port_; }
    int Connections()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return (int)connections_.size();
    }
    // Every line heard, without its CR LF; a line that came without one ends in "<no CR LF>".
    std::vector<std::string> Lines()
    {
        std::lock_guard<std::mutex> hold(lock_);
        std::vector<std::string> lines;
        size_t from = 0;
        for (size_t end; (end = heard_.find('\n', from)) != std::string::npos; from = end + 1) {
            const bool crlf = end > from && heard_[end - 1] == '\r';
            lines.push_back(heard_.substr(from, end - from - (crlf ? 1 : 0)) + (crlf ? "" : "<no CR LF>"));
        }
        return lines;
    }
    size_t Heard()
    {
        std::lock_guard<std::mutex> hold(lock_);
        return heard_.size();
    }

private:
    void Serve()
    {
        while (!stop_) {
            std::vector<pollfd> watched{{listener_, POLLIN, 0}};
            {
                std::lock_guard<std::mutex> hold(lock_);
                if (reads_)
                    for (int c : connections_) watched.push_back({c, POLLIN, 0});
            }
            if (poll(watched.data(), watched.size(), 20) <= 0) continue;
            if (watched[0].revents & POLLIN) {
                const int c = accept(listener_, nullptr, nullptr);
                std::lock_guard<std::mutex> hold(lock_);
                if (c >= 0) connections_.push_back(c);
            }
            for (size_t i = 1; i < watched.size(); i++) {
                if (!(watched[i].revents & (POLLIN | POLLHUP))) continue;
                char bytes[4096];
                const ssize_t got = recv(watched[i].fd, bytes, sizeof bytes, MSG_DONTWAIT);
                std::lock_guard<std::mutex> hold(lock_);
                if (got > 0) heard_.append(bytes, (size_t)got);
            }
        }
    }
    bool reads_;
    int listener_ = -1;
    bool listening_ = false;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex lock_;
    std::vector<int> connections_;
    std::string heard_;
    std::thread thread_;
};

// A port nobody listens on now.
int FreePort()
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, (sockaddr*)&at, sizeof at);
    socklen_t size = sizeof at;
    getsockname(s, (sockaddr*)&at, &size);
    close(s);
    return ntohs(at.sin_port);
}

// The whole game as recorded, its clock run around each frame and handed to
// the split timers after it, as the window does; beforeFrame(frame, clock) first.
template <typename BeforeFrame>
Expected PlayWholeGame(BeforeFrame beforeFrame)
{
    Expected e;
    RunClock clock = NewRunClock();
    Replay replay;
    std::string error;
    EXPECT_TRUE(ReadReplayFile(ReplayPath("full-game.txt"), replay, error)) << error;
    EXPECT_EQ(StartGame(), 0);
    KitSeedRandom(replay.seed);
    for (size_t frame = 1; frame <= replay.frames.size(); frame++) {
        beforeFrame(frame, clock);
        const int splits = clock.splitCount;
        const bool finished = clock.gameFinished;
        ClockFrameBegins(clock);
        RunReplayFrame(replay, frame);
        ClockFrameEnds(clock);
        TellSplitTimers(clock);
        const bool ended = clock.gameFinished != finished;
        if (clock.gameRunning || ended) e.runFrames++;
        if (clock.splitCount > splits || ended) e.splitFrames.push_back(clock.gameFrames);
        e.frames++;
    }
    StopGame();
    return e;
}

// Frames after the run, until the lines waiting are out and heard.
void LetTheLinesOut(TimerStandIn& timer)
{
    const RunClock idle = NewRunClock();
    for (int i = 0; i < 600 && SplitLink.waiting > 0; i++) TellSplitTimers(idle);
    size_t heard = 0;
    for (int i = 0; i < 100 && (heard == 0 || timer.Heard() != heard); i++) {
        heard = timer.Heard();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// The lines but the game time sent every frame, each split with the time sent just before it.
std::vector<std::string> Commands(const std::vector<std::string>& lines)
{
    std::vector<std::string> commands;
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i] == "split" && i > 0) commands.push_back("split at " + lines[i - 1].substr(12));
        else if (lines[i].rfind("setgametime ", 0) != 0) commands.push_back(lines[i]);
    }
    return commands;
}

class SplitTimers : public ::testing::Test {
protected:
    void SetUp() override { ResetSplitTimers(); }
    void TearDown() override
    {
        Settings = PlayerSettings{};
        ResetSplitTimers();
    }
};

TEST_F(SplitTimers, LiveSplitHearsTheWholeGameInOrderWithItsGameTimes)
{
    TimerStandIn timer(0);
    ASSERT_TRUE(timer.Listening());
    Settings.livesplit = "localhost:" + std::to_string(timer.Port());
    const Expected e = PlayWholeGame([](size_t, const RunClock&) {});
    LetTheLinesOut(timer);

    // 12 stages and the closing room, in the frames the sim times the game in.
    ASSERT_EQ(e.splitFrames.size(), 13u);
    EXPECT_EQ(e.splitFrames.back(), 38059) << "koble-pipsa-sim --splits: game 38059 frames";
    std::vector<std::string> want = {"reset", "starttimer", "initgametime", "pausegametime"};
    for (long frames : e.splitFrames) want.push_back("split at " + SplitTimeText(frames));
    const std::vector<std::string> lines = timer.Lines();
    EXPECT_EQ(Commands(lines), want);
    EXPECT_EQ(want.back(), "split at 0:10:34.316");
    // The game time goes with every frame of the run, never back.
    ASSERT_FALSE(lines.empty());
    long times = 0;
    std::string last;
    for (const std::string& line : lines) {
        if (line.rfind("setgametime ", 0) != 0) continue;
        EXPECT_GE(line.substr(12), last) << line;
        last = line.substr(12);
        times++;
    }
    EXPECT_EQ(times, e.runFrames) << "one a frame of the run";
    EXPECT_EQ(timer.Connections(), 1);
    EXPECT_EQ(SplitLink.dropped, 0);
}

TEST_F(SplitTimers, ATimerStartedMidRunIsFoundAndToldTheRunSoFar)
{
    const int port = FreePort();
    Settings.livesplit = "127.0.0.1:" + std::to_string(port);
    std::unique_ptr<TimerStandIn> timer;
    constexpr size_t Appears = 9000;
    long attemptsBefore = 0, timeWhenItAppeared = 0;
    const Expected e = PlayWholeGame([&](size_t frame, const RunClock& clock) {
        if (frame != Appears) return;
        attemptsBefore = SplitLink.attempts;
        timeWhenItAppeared = clock.gameFrames;
        timer = std::make_unique<TimerStandIn>(port);
    });
    ASSERT_TRUE(timer && timer->Listening());
    LetTheLinesOut(*timer);

    EXPECT_EQ(e.frames, 38968) << "every frame ran while no timer was there";
    // Tried about once a second (a refusal is seen a frame after the try), from the first frame.
    EXPECT_GE(attemptsBefore, (long)(Appears - 1) / (SplitRetryFrames + 1));
    EXPECT_LE(attemptsBefore, (long)(Appears - 1) / SplitRetryFrames + 1);
    EXPECT_EQ(SplitLink.connected, 1);
    const std::vector<std::string> lines = timer->Lines();
    ASSERT_GE(lines.size(), 4u);
    // Found within a second of play, the run already going: no reset, the time so far.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 3),
              (std::vector<std::string>{"starttimer", "initgametime", "pausegametime"}));
    const std::string caughtUp = lines[3];
    EXPECT_GE(caughtUp, "setgametime " + SplitTimeText(timeWhenItAppeared)) << caughtUp;
    EXPECT_LE(caughtUp, "setgametime " + SplitTimeText(timeWhenItAppeared + 2 * SplitRetryFrames)) << caughtUp;
    std::vector<std::string> want = {"starttimer", "initgametime", "pausegametime"};
    for (long frames : e.splitFrames)
        if ("setgametime " + SplitTimeText(frames) > caughtUp) want.push_back("split at " + SplitTimeText(frames));
    EXPECT_EQ(Commands(lines), want);
    EXPECT_GE(want.size(), 3u + 9u) << "most of the stages come after";
}

TEST_F(SplitTimers, ATimerThatStopsReadingIsLetGoAndNoFrameWaits)
{
    TimerStandIn timer(0, false);
    ASSERT_TRUE(timer.Listening());
    Settings.livesplit = "127.0.0.1:" + std::to_string(timer.Port());
    const Expected e = PlayWholeGame([](size_t, const RunClock&) {});

    EXPECT_EQ(e.frames, 38968) << "every frame ran";
    EXPECT_GE(SplitLink.dropped, 1) << "the timer fills up and is let go";
    EXPECT_GE(SplitLink.connected, 2) << "and is tried again";
    EXPECT_LE(SplitLink.mostWaiting, SplitWaitingMost + 64) << "what waits for it stays bounded";
}

TEST(SplitTimeText, GameTimeInTheTimersWords)
{
    const struct {
        long frames;
        const char* text;
    } cases[] = {
        {0, "0:00:00.000"},    {1, "0:00:00.016"},     {59, "0:00:00.983"},     {60, "0:00:01.000"},
        {3600, "0:01:00.000"}, {38059, "0:10:34.316"}, {216000, "1:00:00.000"}, {5184000, "24:00:00.000"},
    };
    for (const auto& c : cases) EXPECT_EQ(SplitTimeText(c.frames), c.text) << c.frames;
}

TEST(SplitAddress, HostAndPortOrRefused)
{
    const struct {
        const char* text;
        bool ok;
        const char* host;
        int port;
    } cases[] = {
        {"127.0.0.1:16834", true, "127.0.0.1", 16834},
        {"localhost:1", true, "localhost", 1},
        {"[::1]:16834", true, "::1", 16834},
        {"192.168.1.20:65535", true, "192.168.1.20", 65535},
        {"127.0.0.1", false, "", 0},
        {":16834", false, "", 0},
        {"127.0.0.1:", false, "", 0},
        {"127.0.0.1:0", false, "", 0},
        {"127.0.0.1:65536", false, "", 0},
        {"127.0.0.1:16834x", false, "", 0},
        {"my timer:16834", false, "", 0},
    };
    for (const auto& c : cases) {
        std::string host;
        int port = 0;
        EXPECT_EQ(ReadSplitAddress(c.text, host, port), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
}

} // namespace

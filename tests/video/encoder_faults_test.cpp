// koble-pipsa-sim --video against an encoder that fails: one that says an
// error and stops reading (ffmpeg on a full disk does), one that never
// reads, one that leaves at once. Each is a small `ffmpeg` script put first
// on the PATH, which notes its own process, and the child it may start, so
// the test sees whether any of them outlives the sim.
#include "tests/support/case_name.h"
#include "tests/support/run_sim.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Longer than any sound ending takes; a sim still there then is stuck.
constexpr auto Stuck = std::chrono::seconds(10);

std::string Slurp(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A folder of its own holding the encoder's script as `ffmpeg`.
struct Encoder {
    fs::path folder;
    explicit Encoder(const std::string& body)
    {
        std::string pattern = (fs::temp_directory_path() / "encoder_XXXXXX").string();
        folder = mkdtemp(pattern.data());
        const fs::path script = folder / "ffmpeg";
        // The script notes itself in the file `pids` before it does what
        // the case says.
        std::ofstream(script) << "#!/bin/sh\npids='" << (folder / "pids").string() << "'\necho $$ > \"$pids\"\n"
                              << body << "\n";
        fs::permissions(script, fs::perms::owner_all);
    }
    ~Encoder()
    {
        for (pid_t pid : Pids()) kill(pid, SIGKILL);
        fs::remove_all(folder);
    }
    std::vector<pid_t> Pids() const
    {
        std::vector<pid_t> pids;
        std::ifstream in(folder / "pids");
        for (pid_t pid; in >> pid;) pids.push_back(pid);
        return pids;
    }
    bool Started() const { return !Pids().empty(); }
    // The encoder's processes still running (a zombie has ended).
    int Running() const
    {
        int running = 0;
        for (pid_t pid : Pids()) {
            const std::string stat = Slurp("/proc/" + std::to_string(pid) + "/stat");
            const size_t close = stat.rfind(')');
            if (close != std::string::npos && stat.compare(close + 2, 1, "Z") != 0) running++;
        }
        return running;
    }
    std::string operator/(const char* name) const { return (folder / name).string(); }
};

struct Ended {
    int status = -1;    // the exit status; -1 when stuck or killed by a signal
    double seconds = 0; // from the last signal sent (or the start) to the exit
    std::string said;   // its standard error
    std::string out;    // its standard output
};

// The sim run with the encoder first on the PATH. Each of `signals` is sent
// once the encoder has started and the sim has had a moment to fill its
// pipes, half a second apart. A sim still there after Stuck is killed.
Ended RunWithEncoder(const Encoder& encoder, const std::vector<std::string>& args, const std::vector<int>& signals = {})
{
    const std::string said = encoder / "said.txt", out = encoder / "out.txt";
    const std::string path = encoder.folder.string() + ":" + std::getenv("PATH");
    const pid_t sim = fork();
    if (sim == 0) {
        setenv("PATH", path.c_str(), 1);
        dup2(open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        std::vector<char*> argv = {const_cast<char*>("koble-pipsa-sim")};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv((std::string(GAME_DIR) + "/koble-pipsa-sim").c_str(), argv.data());
        _exit(127);
    }
    Ended ended;
    if (sim < 0) return ended;
    auto from = Clock::now();
    if (!signals.empty()) {
        while (!encoder.Started() && Clock::now() - from < Stuck)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (int signal : signals) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            kill(sim, signal);
        }
        from = Clock::now();
    }
    int status = 0;
    while (waitpid(sim, &status, WNOHANG) == 0) {
        if (Clock::now() - from > Stuck) {
            kill(sim, SIGKILL);
            waitpid(sim, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ended.seconds = std::chrono::duration<double>(Clock::now() - from).count();
    if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
    ended.said = Slurp(said);
    ended.out = Slurp(out);
    return ended;
}

std::vector<std::string> Stage11Video(const std::string& video)
{
    return {"--input", ReplayPath("stage-1-1.txt"), "--video", video, "--video-from", "200", "--video-to", "499"};
}

// A child of the encoder's that holds its pipes open and sleeps.
const std::string Child = "sleep 60 & echo $! >> \"$pids\"; ";

// Whatever the encoder does, the sim ends without help, says why in one
// line, leaves no process of the encoder's behind and no empty file.
struct EncoderCase {
    const char* name;
    std::string encoder; // the script's body
    const char* says;    // what the sim's one line holds
};

void PrintTo(const EncoderCase& c, std::ostream* out) { *out << c.name; }

class FailingEncoder : public testing::TestWithParam<EncoderCase> {};

TEST_P(FailingEncoder, EndsTheRunWithItsReasonAndLeavesNothingRunning)
{
    const EncoderCase& c = GetParam();
    const Encoder encoder(c.encoder);
    const std::string video = encoder / "run.mp4";
    const Ended ended = RunWithEncoder(encoder, Stage11Video(video));
    EXPECT_EQ(ended.status, 1) << ended.said;
    EXPECT_EQ(ended.said.rfind("koble-pipsa-sim: ffmpeg could not make " + video + ": ", 0), 0u) << ended.said;
    EXPECT_NE(ended.said.find(c.says), std::string::npos) << ended.said;
    EXPECT_EQ(std::count(ended.said.begin(), ended.said.end(), '\n'), 1) << ended.said;
    EXPECT_EQ(encoder.Running(), 0);
    std::error_code none;
    EXPECT_NE(fs::file_size(video, none), 0u) << "an empty file is left behind";
}

INSTANTIATE_TEST_SUITE_P(
    Encoders, FailingEncoder,
    testing::Values(
        // ffmpeg on a full disk: it says so, then reads no more and never leaves.
        EncoderCase{"says an error and stops reading",
                    Child + "echo 'Error muxing a packet: No space left on device' >&2; wait",
                    "No space left on device"},
        EncoderCase{"leaves at once, saying why", "echo 'Unknown encoder' >&2; exit 1", "Unknown encoder"},
        EncoderCase{"leaves at once, saying nothing", "exit 1", "it stopped with status 1"},
        // Its leaving is seen though the pipes stay open.
        EncoderCase{"leaves a child holding its pipes", Child + "exit 1", "it stopped with status 1"},
        // A file with none of the frames asked for is no video.
        EncoderCase{"leaves at once with success", "exit 0", "it took 0 of the 300 frames"},
        // Its words reach a terminal: an escape sequence is shown, not obeyed.
        EncoderCase{"says an escape sequence", "printf 'bad \\033[2J\\033[31mred\\n' >&2; exit 1",
                    "bad \\x1b[2J\\x1b[31mred"}),
    CaseName());

// A run cut short by its encoder has no end to print or to hold against the
// replay: the encoder's failure is the one said, and its status the sim's.
TEST(FailingEncoder, ARunCutShortHasNoEndLines)
{
    const Encoder encoder("exit 0");
    std::vector<std::string> args = Stage11Video(encoder / "run.mkv");
    args.insert(args.end(), {"--expect-end", "--end-lines"});
    const Ended ended = RunWithEncoder(encoder, args);
    EXPECT_EQ(ended.status, 1) << ended.said;
    EXPECT_EQ(ended.said.find("desync"), std::string::npos) << ended.said;
    EXPECT_EQ(ended.out, "");
}

// Ctrl-C or SIGTERM while the encoder takes nothing: the sim stops waiting
// on it, closes its pipes, gives it a short grace, then ends it and all its
// processes, and exits with the signal's status.
struct SignalCase {
    const char* name;
    std::vector<int> signals;
    int status;
    double seconds; // at most, from the last signal to the exit
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

class StoppedRun : public testing::TestWithParam<SignalCase> {};

TEST_P(StoppedRun, EndsTheEncoderSoonAndLeavesNoProcess)
{
    const SignalCase& c = GetParam();
    const Encoder encoder(Child + "wait");
    const Ended ended = RunWithEncoder(encoder, Stage11Video(encoder / "run.mp4"), c.signals);
    EXPECT_EQ(ended.status, c.status) << ended.said;
    EXPECT_LE(ended.seconds, c.seconds) << ended.said;
    EXPECT_EQ(encoder.Running(), 0);
    EXPECT_EQ(ended.said.rfind("koble-pipsa-sim: stopped by ", 0), 0u) << ended.said;
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedRun,
                         testing::Values(SignalCase{"Ctrl-C", {SIGINT}, 130, 6.0},
                                         SignalCase{"Ctrl-C twice", {SIGINT, SIGINT}, 130, 2.0},
                                         SignalCase{"SIGTERM", {SIGTERM}, 143, 2.0},
                                         SignalCase{"Ctrl-C then SIGTERM", {SIGINT, SIGTERM}, 143, 2.0}),
                         CaseName());

// Ctrl-C while the sim runs the frames before the video's first: it stops
// there, not once it has reached them.
TEST(StoppedRun, CtrlCBeforeTheFirstFrameStopsAtOnce)
{
    const Encoder encoder(Child + "wait");
    const std::vector<std::string> args = {
        "--input", ReplayPath("full-game.txt"), "--video", encoder / "end.mp4", "--video-from", "38000"};
    const Ended ended = RunWithEncoder(encoder, args, {SIGINT});
    EXPECT_EQ(ended.status, 130) << ended.said;
    EXPECT_LE(ended.seconds, 6.0) << ended.said;
    EXPECT_NE(ended.said.find("before the first frame"), std::string::npos) << ended.said;
    EXPECT_EQ(encoder.Running(), 0);
}

} // namespace

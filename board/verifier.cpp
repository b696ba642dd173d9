/*
 * Plays a recording in a child process and brings its figures back over two pipes. VerifyRun is
 * the board's side: it takes a worker's turn, starts the program again, sends the text, reads the
 * answer up to a deadline and reaps the child. RunVerifier is the child's side, reading standard
 * input to its end before it plays. The Verifier's lock guards the busy count that calls on
 * different threads share.
 */
#include "board/verifier.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <iterator>

extern char** environ;

namespace {

// Waits for a free worker and gives it back however the run ends.
struct WorkerTurn {
    Verifier& v;
    explicit WorkerTurn(Verifier& verifier) : v(verifier)
    {
        std::unique_lock<std::mutex> held(v.lock);
        // The condition is tested again after each wake, so a spurious one cannot push busy past
        // workers.
        v.freed.wait(held, [&] { return v.busy < v.workers; });
        v.busy++;
    }
    ~WorkerTurn()
    {
        {
            std::lock_guard<std::mutex> held(v.lock);
            v.busy--;
        }
        // One turn came free, so one waiter is enough; the lock is already released, so it need
        // not wait for that too.
        v.freed.notify_one();
    }
};

// Writes the whole text; a verifier that stopped reading ends the write.
bool WriteAll(int fd, const std::string& text)
{
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += (size_t)n;
    }
    return true;
}

// Reads the verifier's answer until it closes its end or the time is up.
bool ReadUntil(int fd, std::chrono::steady_clock::time_point deadline, std::string& out)
{
    char buffer[4096];
    for (;;) {
        // Worked out anew each round, so interrupted calls or an answer that trickles in cannot
        // stretch the deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, (int)left.count());
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return true;
        // Past the cap the bytes are still read but dropped, so memory stays bounded and the child
        // is not stuck on a full pipe.
        if (out.size() < 65536) out.append(buffer, (size_t)n);
    }
}

} // namespace

Verified VerifyRun(Verifier& v, const std::string& text, RunFigures& figures, std::string& error)
{
    // Taken before the deadline is set, so queueing costs a run none of its seconds, and held
    // until the child is reaped.
    WorkerTurn turn(v);
    int in[2], out[2];
    // Close-on-exec keeps these ends out of children other threads start; a stray copy of in[1]
    // would keep this child's input from ending. The copies dup2 makes on 0 and 1 stay open.
    if (pipe2(in, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return Verified::Failed;
    }
    if (pipe2(out, O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        close(in[0]);
        close(in[1]);
        return Verified::Failed;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string budget = std::to_string(v.seconds);
    char* argv[] = {v.program.data(), (char*)"--verify",         (char*)"--game-dir",
                    v.gameDir.data(), (char*)"--verify-seconds", (char*)budget.c_str(),
                    nullptr};
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, v.program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies. Were out[1] left open here, the answer would never reach its
    // end.
    close(in[0]);
    close(out[1]);
    if (spawned != 0) {
        close(in[1]);
        close(out[0]);
        error = "cannot start the verifier " + v.program + ": " + std::strerror(spawned);
        return Verified::Failed;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(v.seconds);
    WriteAll(in[1], text);
    // The child reads to end of file, so it starts parsing only after this close.
    close(in[1]);
    std::string answer;
    const bool answered = ReadUntil(out[0], deadline, answer);
    close(out[0]);
    // Must come before waitpid, which has no time limit of its own.
    if (!answered) kill(pid, SIGKILL);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (!answered) return Verified::TooSlow;
    // Killed by its own limit on processor time: too slow as well.
    if (WIFSIGNALED(status) && (WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL)) return Verified::TooSlow;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !ReadFiguresText(answer, figures)) {
        error = "the verifier stopped without an answer";
        return Verified::Failed;
    }
    return Verified::Played;
}

int RunVerifier(const std::string& gameDir)
{
    std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    Replay replay;
    std::string error;
    if (text.size() > MaxReplayBytes || !ParseReplay(text, replay, error)) return 1;
    // This changes the folder of the child alone; the board's own stays as it was.
    if (chdir(gameDir.c_str()) != 0) return 1;
    const RunFigures figures = PlayRun(replay);
    std::printf("%s\n", FiguresText(figures).c_str());
    // Output may still sit in the buffer, so a failed write can show only at the flush; it must
    // not exit with 0, which VerifyRun takes as played.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

// The log a player reads after starting the game from the menu: the last
// runs only, each whole, and nothing of what came before the first.
#include "platform/log_file.h"
#include "tests/support/own_home.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string LoggedRun(const std::string& name, const std::string& lines = "")
{
    return std::string(RunMark) + name + "\n" + lines;
}

TEST(LogFile, KeepsTheLastRunsWholeAndLeavesOutTheRest)
{
    const std::string big(KeptBytes, 'x');
    struct Case {
        const char* name;
        std::string old, kept;
    } const cases[] = {
        {"no log yet", "", ""},
        {"one run", LoggedRun("a", "said\n"), LoggedRun("a", "said\n")},
        {"as many runs as are kept", LoggedRun("a") + LoggedRun("b", "line\n"),
         LoggedRun("a") + LoggedRun("b", "line\n")},
        {"the oldest goes", LoggedRun("a") + LoggedRun("b") + LoggedRun("c", "x\n"),
         LoggedRun("b") + LoggedRun("c", "x\n")},
        {"what is not a run goes", "junk\n" + LoggedRun("a"), LoggedRun("a")},
        {"a run cut mid-line is ended", LoggedRun("a", "half"), LoggedRun("a", "half\n")},
        {"a run too long goes, and those before it", LoggedRun("a") + LoggedRun("b", big + "\n"), ""},
        {"a run too long before a short one", LoggedRun("a", big + "\n") + LoggedRun("b"), LoggedRun("b")},
        {"a mark inside a line is no run", LoggedRun("a", "x == y\n"), LoggedRun("a", "x == y\n")},
    };
    for (const Case& c : cases) EXPECT_EQ(TrimmedLog(c.old), c.kept) << c.name;
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bytes this process has read so far, as the kernel counts them.
long long BytesRead()
{
    const std::string io = Slurp("/proc/self/io");
    const size_t at = io.find("rchar: ");
    return at == std::string::npos ? -1 : std::atoll(io.c_str() + at + 7);
}

// A run of the game's log as a child process: the log started at path, then
// `said` written to stderr in one piece; what the child's start-up read comes
// back, in bytes. Its own stderr goes nowhere, so nothing reaches the test's.
long long RunWithLog(const std::string& path, const std::string& said)
{
    int report[2];
    if (pipe(report) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        const long long before = BytesRead();
        StartLogFile(path, "this run");
        const long long read = BytesRead() - before;
        std::fputs(said.c_str(), stderr);
        std::fflush(stderr);
        if (write(report[1], &read, sizeof read) != sizeof read) _exit(1);
        _exit(0);
    }
    close(report[1]);
    long long read = -1;
    if (::read(report[0], &read, sizeof read) != sizeof read) read = -1;
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return read;
}

// A log grown huge (a gigabyte, all but its end a hole): only its end is read,
// and the runs at its end are kept as from any log.
TEST(LogFile, OnlyTheEndOfAHugeLogIsRead)
{
    const std::string path = (ThisTest().root / "huge.log").string();
    const std::string runs = LoggedRun("a", "line a\n") + LoggedRun("b", "line b\n");
    const std::string end = "the end of a line of something else\n" + runs;
    {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        const off_t size = 1ll << 30;
        ASSERT_EQ(pwrite(fd, end.data(), end.size(), size - (off_t)end.size()), (ssize_t)end.size());
        close(fd);
    }
    const long long read = RunWithLog(path, "");
    EXPECT_GE(read, 0);
    EXPECT_LE(read, (long long)(4 * KeptBytes)) << "bytes read at start-up";
    EXPECT_EQ(Slurp(path), runs + LoggedRun("this run"));
}

// One write of this run's past the log's cap, or many: the lines that fit are
// kept, cut at the end of a whole line, then a line says the rest are left out.
TEST(LogFile, ARunPastTheCapKeepsTheLinesThatFit)
{
    std::string lines;
    for (int n = 1; n <= 3000; n++) lines += "controls.ini line " + std::to_string(n) + ": not a control\n";
    ASSERT_GT(lines.size(), KeptBytes);
    const std::string note = "(the rest of this run's lines are left out)\n";
    const std::string path = (ThisTest().root / "koble-pipsa.log").string();
    RunWithLog(path, lines);
    const std::string log = Slurp(path);
    const std::string mark = LoggedRun("this run");
    ASSERT_EQ(log.rfind(mark, 0), 0u) << log.substr(0, 200);
    ASSERT_GE(log.size(), mark.size() + note.size());
    ASSERT_EQ(log.substr(log.size() - note.size()), note) << log.substr(0, 200);
    const std::string kept = log.substr(mark.size(), log.size() - mark.size() - note.size());
    EXPECT_EQ(lines.rfind(kept, 0), 0u) << "the first lines, in order";
    EXPECT_LE(kept.size(), KeptBytes);
    const size_t nextLine = lines.find('\n', kept.size());
    EXPECT_GT(nextLine + 1, KeptBytes) << "the next line would have fitted";
    EXPECT_TRUE(!kept.empty() && kept.back() == '\n') << kept.size();
}

} // namespace

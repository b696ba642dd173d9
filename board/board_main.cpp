// koble-pipsa-board: a scoreboard that plays every run it is sent, in the
// game's own code and without a window, before the run counts.
#include "board/board_server.h"
#include "board/run_store.h"
#include "board/verifier.h"
#include "tools/sim/whole_number.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A whole game takes well under a minute of play a second; four hours of
// play are more than any run of the game needs.
constexpr long DefaultFrameBudget = 60L * 60 * 60 * 4;
// Serves both roles: the board's --time-budget, and the cap a verifier sets on itself when it is
// started with --verify but without --verify-seconds.
constexpr int DefaultSeconds = 60;

// The defaults and limits in this text are typed by hand, so they must be changed together with
// the values they repeat: 864000 is DefaultFrameBudget, 60 * 60 * 60 * 4. The verifier's own
// options, --verify and --verify-seconds, are read in main but not listed here.
constexpr const char* UsageText =
    "usage: koble-pipsa-board [--listen HOST:PORT] [--database FILE|postgresql://...]\n"
    "       [--workers N] [--frame-budget N] [--time-budget SECONDS] [--per-minute N]\n"
    "       [--threads N] [--client-timeout SECONDS] [--play-dir DIR] [--game-dir DIR] [--version]\n"
    "Takes runs at POST /runs?name=NAME, plays each in the game before it counts, and shows\n"
    "the boards at / (JSON at /runs?category=game-score|game-time|stage-W-S, assisted runs\n"
    "apart in the same categories after assisted-).\n"
    "--listen: where to take requests (127.0.0.1:8088).\n"
    "--database: an SQLite file (runs.sqlite in $XDG_DATA_HOME/koble-pipsa-board) or a\n"
    "    PostgreSQL server that several boards share.\n"
    "--workers: runs played at once (one a processor). --frame-budget: the longest run taken,\n"
    "    in frames (864000, four hours). --time-budget: the most one run may take to play (60).\n"
    "--per-minute: runs taken a minute from one address (12; 0 for no limit).\n"
    "--threads: requests served at once (16). --client-timeout: the most a client may take\n"
    "    to send or read (10).\n"
    "--play-dir: the game's web page (as scripts/web_build makes it), served under /play/.\n"
    "--game-dir: the game folder whose pictures and sounds the verifier plays with (this\n"
    "    program's folder, or the installed game's).\n";

// Returns the exit code so that main can leave with it in one statement. 2 marks a bad command
// line, where 1 marks a board that could not start or serve.
int Usage(const std::string& why)
{
    std::fprintf(stderr, "koble-pipsa-board: %s\n%s", why.c_str(), UsageText);
    return 2;
}

// Writes value only when the text is a whole number from least to most, so a caller's default
// survives a refusal. The callers' upper limits are small enough for the casts to long and int to
// lose nothing.
bool ReadCount(const std::string& text, unsigned long long least, unsigned long long most, long& value)
{
    unsigned long long number = 0;
    if (!ReadWholeNumber(text.c_str(), least, most, number)) return false;
    value = (long)number;
    return true;
}

// Asks the kernel for the running executable instead of using argv[0], which may be a bare name
// found through PATH. An empty string means the link could not be read.
std::string OwnProgram()
{
    std::error_code err;
    const fs::path self = fs::read_symlink("/proc/self/exe", err);
    return err ? std::string() : self.string();
}

// The game folder the verifier plays in: this program's own in a built tree,
// where the pictures and sounds lie beside it; installed (in /usr/games), the
// game's data folder the packages share.
std::string GameFolder()
{
    const fs::path own = fs::path(OwnProgram()).parent_path();
    std::error_code err;
    if (fs::is_directory(own / "image", err)) return own.string();
    // From /usr/games this gives /usr/games/../share/games/koble-pipsa, which weakly_canonical
    // folds to /usr/share/games/koble-pipsa. When neither place is a folder the program's own is
    // returned unchecked, and --game-dir can still replace it.
    const fs::path installed = own / "../share/games/koble-pipsa";
    return fs::is_directory(installed, err) ? fs::weakly_canonical(installed, err).string() : own.string();
}

// $XDG_DATA_HOME/koble-pipsa-board/runs.sqlite, the folder made when missing.
bool DefaultDatabase(std::string& path, std::string& error)
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    fs::path folder;
    // Only an absolute path counts. An unset, empty or relative XDG_DATA_HOME falls through to
    // HOME, so the database never lands in a place that depends on the folder the board was
    // started from.
    if (data && data[0] == '/') folder = data;
    else if (home && home[0] == '/') folder = fs::path(home) / ".local/share";
    else {
        error = "neither XDG_DATA_HOME nor HOME names a folder; give --database";
        return false;
    }
    folder /= "koble-pipsa-board";
    std::error_code err;
    // Makes missing parents too, and a folder that is already there is no error, so each later
    // start passes here unchanged.
    fs::create_directories(folder, err);
    if (err) {
        error = "cannot make " + folder.string() + ": " + err.message();
        return false;
    }
    path = (folder / "runs.sqlite").string();
    return true;
}

} // namespace

// Reads the options for both roles first and picks the role after the loop, so --verify may stand
// before or after the options that go with it. A repeated option takes its last value.
int main(int argc, char** argv)
{
    BoardSettings settings;
    std::string database;
    std::string gameDir = GameFolder();
    // The count may be 0 when the system cannot tell, and a board needs at least one worker.
    const unsigned cores = std::thread::hardware_concurrency();
    long workers = cores > 0 ? cores : 1;
    long frameBudget = DefaultFrameBudget;
    long seconds = DefaultSeconds;
    bool verify = false;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            std::printf("%s", UsageText);
            return 0;
        }
        if (arg == "--version") {
            std::printf("koble-pipsa-board %s\n", GAME_VERSION);
            return 0;
        }
        // Takes no value, so it must be handled before the check below, which would otherwise
        // swallow the next option as its value.
        if (arg == "--verify") {
            verify = true;
            continue;
        }
        // Every option from here on takes a value. The name has not been looked at yet, so an
        // unknown option at the end of the line also ends here, hence the message that covers
        // both.
        if (i + 1 >= argc) return Usage("missing value or unknown option " + arg);
        const std::string value = argv[++i];
        long number = 0;
        if (arg == "--listen") {
            // The last colon parts host from port, so a host may hold colons itself: ::1:8088
            // gives host ::1 and port 8088. A colon in front is refused because the host would be
            // empty. Port 0 passes and lets the system choose a free port.
            const size_t colon = value.rfind(':');
            if (colon == std::string::npos || colon == 0 || !ReadCount(value.substr(colon + 1), 0, 65535, number))
                return Usage("bad --listen, want HOST:PORT such as 127.0.0.1:8088");
            settings.host = value.substr(0, colon);
            settings.port = (int)number;
        } else if (arg == "--database") {
            if (value.empty()) return Usage("empty --database");
            database = value;
        } else if (arg == "--workers") {
            if (!ReadCount(value, 1, 256, workers)) return Usage("bad --workers, want 1 to 256");
        } else if (arg == "--frame-budget") {
            if (!ReadCount(value, 1, MaxReplayFrames, frameBudget))
                return Usage("bad --frame-budget, want 1 to 5184000 (a day of play)");
        } else if (arg == "--time-budget" || arg == "--verify-seconds") {
            // Two names for one variable: the board's limit on a run, and the number from which
            // the verifier sets its processor limit below.
            if (!ReadCount(value, 1, 3600, seconds)) return Usage("bad " + arg + ", want 1 to 3600");
        } else if (arg == "--per-minute") {
            if (!ReadCount(value, 0, 1000000, number)) return Usage("bad --per-minute");
            settings.perMinute = (int)number;
        } else if (arg == "--threads") {
            if (!ReadCount(value, 1, 1024, number)) return Usage("bad --threads, want 1 to 1024");
            settings.threads = (int)number;
        } else if (arg == "--client-timeout") {
            if (!ReadCount(value, 1, 600, number)) return Usage("bad --client-timeout, want 1 to 600");
            settings.clientSeconds = (int)number;
        } else if (arg == "--play-dir") {
            settings.playDir = value;
        } else if (arg == "--game-dir") {
            gameDir = value;
        } else {
            return Usage("unknown option " + arg);
        }
    }

    // The verifier's own side: one run from standard input, its processor
    // time capped as well, should the board that waits for it be gone.
    if (verify) {
        // The parent is noted before the death signal is asked for and compared after. If the
        // board ended between the two, the signal would never come, but the process would have a
        // new parent by then, and it leaves at once.
        const pid_t board = getppid();
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != board) return 1;
        // Counts processor time, not time spent waiting. With 60 seconds the soft limit is 61,
        // where SIGXCPU arrives, and the hard limit is 62, where the kernel kills the process.
        const rlimit cpu{(rlim_t)seconds + 1, (rlim_t)seconds + 2};
        setrlimit(RLIMIT_CPU, &cpu);
        // The verifier leaves here with its own exit code, before a database is looked for or
        // opened.
        return RunVerifier(gameDir);
    }

    // A client gone mid-answer is that request's end, not the board's.
    signal(SIGPIPE, SIG_IGN);
    std::string error;
    // The default is worked out only when --database was not given, so naming a database makes no
    // folder under the home.
    if (database.empty() && !DefaultDatabase(database, error)) {
        std::fprintf(stderr, "koble-pipsa-board: %s\n", error.c_str());
        return 1;
    }
    Database db;
    // PrepareStore runs only on a database that opened, and whichever of the two fails leaves its
    // reason in error.
    if (!OpenDatabase(database, db, error) || !PrepareStore(db, error)) {
        std::fprintf(stderr, "koble-pipsa-board: cannot use the database %s: %s\n", db.where.c_str(), error.c_str());
        return 1;
    }
    Verifier verifier;
    // Runs are played by this same executable, started again with --verify, so board and verifier
    // are of one build as long as the file is not replaced under a running board.
    verifier.program = OwnProgram();
    verifier.gameDir = gameDir;
    verifier.frameBudget = frameBudget;
    verifier.seconds = (int)seconds;
    verifier.workers = (int)workers;
    if (verifier.program.empty()) {
        std::fprintf(stderr, "koble-pipsa-board: cannot find its own program to play runs with\n");
        return 1;
    }
    // The result is kept, not returned at once, so the database is closed whether serving ended
    // well or not.
    const bool served = ServeBoard(settings, db, verifier, error);
    if (!served) std::fprintf(stderr, "koble-pipsa-board: %s\n", error.c_str());
    CloseDatabase(db);
    return served ? 0 : 1;
}

#include "tools/sim/scratch_folder.h"

#include "app/top_score.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace {

// Made before any signal can come, so that removing needs no memory.
std::string Folder;
std::string ScoreFile;
std::string ScoreTemp;

// Only calls that are safe in a signal handler.
void RemoveFolder()
{
    if (Folder.empty()) return;
    unlink(ScoreTemp.c_str());
    unlink(ScoreFile.c_str());
    rmdir(Folder.c_str());
}

void RemoveAndDie(int signal)
{
    RemoveFolder();
    ::signal(signal, SIG_DFL);
    raise(signal);
}

} // namespace

bool UseScratchFolder(const char* name, std::string& error)
{
    // The temporary folder TMPDIR names, as for every other temporary file;
    // one it names that is not there is an error, never a reason to write
    // elsewhere. Made absolute: the tool enters the game folder before it
    // writes the best score.
    const char* named = std::getenv("TMPDIR");
    std::error_code err;
    const std::filesystem::path temp = std::filesystem::absolute(named && named[0] ? named : "/tmp", err);
    if (err) {
        error = std::string("cannot find the temporary folder ") + named + ": " + err.message();
        return false;
    }
    std::string pattern = (temp / (std::string("koble-pipsa-") + name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a scratch folder in " + temp.string() + ": " + std::strerror(errno);
        return false;
    }
    Folder = pattern;
    ScoreFile = Folder + "/SaveData.dat";
    TopScoreFile = ScoreFile.c_str();
    ScoreTemp = TopScoreTempFile();
    std::atexit(RemoveFolder);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) signal(s, RemoveAndDie);
    return true;
}

const std::string& ScratchFolder() { return Folder; }

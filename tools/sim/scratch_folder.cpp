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
    std::error_code err;
    std::filesystem::path temp = std::filesystem::temp_directory_path(err);
    if (err) temp = "/tmp";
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

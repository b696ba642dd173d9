// The Windows game has no HTTP library: it says how to send the run instead.
#include "programs/desktop/submit_run.h"

#include <cstdio>

int SubmitRun(const std::string& file, std::string board, std::string, const std::string&)
{
    std::fprintf(stderr,
                 "koble-pipsa: this Windows build cannot send runs; send it with\n"
                 "  curl --data-binary @%s \"%s/runs?name=YOUR-NAME\"\n",
                 file.c_str(), board.empty() ? "BOARD-URL" : board.c_str());
    return 1;
}

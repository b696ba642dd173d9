// How a log keeps its last runs, on every system.
#include "platform/log_file.h"

std::string TrimmedLog(const std::string& old)
{
    // Each run begins with the mark at the start of a line; whatever stands
    // before the first mark is not a run of the game's and goes.
    const std::string mark = std::string("\n") + RunMark;
    size_t from = old.size();
    for (int runs = 0; runs < KeptRuns - 1 && from > 0; runs++) {
        const size_t before = from >= 2 ? old.rfind(mark, from - 2) : std::string::npos;
        size_t start = before + 1;
        if (before == std::string::npos) {
            if (old.compare(0, mark.size() - 1, RunMark) != 0) break;
            start = 0;
        }
        if (old.size() - start > KeptBytes) break;
        from = start;
    }
    std::string kept = old.substr(from);
    if (!kept.empty() && kept.back() != '\n') kept += '\n';
    return kept;
}

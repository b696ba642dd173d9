/*
 * Keeps one mark that only rises during a run, ReachedStage, in memory and in a small text file.
 * ReadReachedStage loads it at start through ReadReachedText; after that NoteReachedStage raises
 * it and replaces the file with the text ReachedText builds, in the form the reader takes. The
 * load has to come first: with the mark still at 0, an early stage would overwrite a further one
 * in the file.
 */
#include "app/reached_stage.h"

#include "platform/file_calls.h"
#include "platform/replace_file.h"
#include "scenes/scene.h"
#include "stage/player_state.h"
#include "stage/run_kind.h"

#include <cstdio>
#include <cstring>
#include <sstream>

std::string ReachedStageFile;
int32_t ReachedStage;

namespace {

// Far above the two lines the game writes.
constexpr size_t MaxReachedBytes = 4096;

std::string StageNameOf(int32_t reached)
{
    return std::to_string(reached / 4 + 1) + "-" + std::to_string(reached % 4 + 1);
}

// "1-1" .. "3-4" and "4-1"; -1 for anything else.
int32_t StageNamed(const std::string& name)
{
    if (name.size() != 3 || name[1] != '-' || name[0] < '1' || name[0] > '4' || name[2] < '1' || name[2] > '4')
        return -1;
    // "2-3" gives 1 * 4 + 2 = 6. The digit check alone lets 4-2 to 4-4 through, so the count has
    // to refuse what lies past the list.
    const int32_t stage = (name[0] - '1') * 4 + (name[2] - '1');
    return stage < PracticeStageCount ? stage : -1;
}

} // namespace

int32_t ReadReachedText(const std::string& text, const std::string& name, std::string& report)
{
    std::istringstream lines(text);
    std::string line;
    int32_t reached = 0;
    for (int number = 1; std::getline(lines, line); number++) {
        // Opened as binary, a file with Windows line ends keeps its carriage returns, which would
        // make the name one character too long.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string key = "reached = ";
        const int32_t stage = line.rfind(key, 0) == 0 ? StageNamed(line.substr(key.size())) : -1;
        if (stage < 0) {
            report += name + ":" + std::to_string(number) + ": expected 'reached = W-S' (1-1 .. 4-1)\n";
            continue;
        }
        // The furthest of several good lines counts, whatever their order.
        if (stage > reached) reached = stage;
    }
    return reached;
}

std::string ReachedText(int32_t reached)
{
    return "# KOBLE PIPSA: the furthest stage a game has reached; the practice list offers it and every stage "
           "before it.\nreached = " +
           StageNameOf(reached) + "\n";
}

void ReadReachedStage()
{
    ReachedStage = 0;
    if (ReachedStageFile.empty()) return;
    // No file yet: only 1-1 has been reached.
    std::FILE* file = OpenFile(ReachedStageFile.c_str(), "rb");
    if (!file) return;
    // One byte over the limit, so a file too large shows itself by filling it.
    std::string text(MaxReachedBytes + 1, '\0');
    const size_t got = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || got > MaxReachedBytes) {
        std::fprintf(stderr, "KOBLE PIPSA: %s: %s, only 1-1 offered for practice\n", ReachedStageFile.c_str(),
                     failed ? "cannot be read" : "larger than 4 KiB");
        return;
    }
    text.resize(got);
    std::string report;
    ReachedStage = ReadReachedText(text, ReachedStageFile, report);
    std::fputs(report.c_str(), stderr);
}

void NoteReachedStage(const PlayerState& p)
{
    if (SceneId != WorldIntro || RunIsPractice(CurrentRunKind)) return;
    const int32_t stage = p.world * 4 + p.stage;
    // An equal stage stops here too, so the card's later frames do not write the file again.
    if (stage <= ReachedStage || stage >= PracticeStageCount) return;
    // Raised before the write, so a stage that cannot be kept is still offered in this run.
    ReachedStage = stage;
    if (ReachedStageFile.empty()) return;
    if (const int failure = ReplaceFile(ReachedStageFile, ReachedText(stage)))
        std::fprintf(stderr, "KOBLE PIPSA: cannot keep the stage reached in %s: %s\n", ReachedStageFile.c_str(),
                     std::strerror(failure));
}

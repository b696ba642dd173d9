/*
 * Snapshots the game's state as seven numbers, writes them as `end` lines and compares them with
 * the ones a replay carries. One index order, that of EndFieldNames, links the steps: a position
 * picks the name, the value and the number format. The rest sets the global CurrentRunKind, first
 * from a replay's header, then from the changes due at each frame.
 */
#include "recording/run_end.h"

#include "app/frame_loop.h"
#include "scenes/scene.h"
#include "scenes/scene_steps.h"
#include "stage/run_kind.h"

#include <cstring>

namespace {

constexpr int FieldCount = 7;

// The counts as whole numbers, the positions in full so that they read
// back to the very same number.
std::string Format(int field, double value)
{
    char text[40];
    if (field < 5) std::snprintf(text, sizeof text, "%lld", (long long)value);
    else std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

int FieldIndex(const std::string& name)
{
    for (int i = 0; i < FieldCount; i++)
        if (name == EndFieldNames[i]) return i;
    return -1;
}

} // namespace

RunEnd CurrentRunEnd(long frames)
{
    // The first five must stay the whole-number fields, since Format drops the fraction below
    // index 5.
    return RunEnd{{(double)frames, (double)SceneId, (double)Player.world, (double)Player.stage, (double)Player.score,
                   Player.x, Player.y}};
}

std::string EndLinesText(const RunEnd& end)
{
    std::string text;
    for (int i = 0; i < FieldCount; i++)
        text += std::string("end ") + EndFieldNames[i] + " " + Format(i, end.fields[i]) + "\n";
    return text;
}

void WriteEndLines(std::FILE* out, const RunEnd& end) { std::fputs(EndLinesText(end).c_str(), out); }

std::string FirstDifference(const Replay& replay, const RunEnd& end)
{
    for (const EndLine& line : replay.ends) {
        const int i = FieldIndex(line.name);
        // Exact equality works because 17 digits restore a double: 0.1 is written
        // 0.10000000000000001.
        if (end.fields[i] == line.value) continue;
        return "line " + std::to_string(line.line) + ": the recording ended with " + line.name + " " +
               Format(i, line.value) + ", this run ends with " + line.name + " " + Format(i, end.fields[i]);
    }
    return "";
}

void CarryOutKindLines(const std::vector<KindLine>& lines, uint64_t frame)
{
    for (const KindLine& line : lines) {
        // Only an equal frame number matches, so a frame passed over loses its changes.
        if (line.beforeFrame != frame) continue;
        // practiceStage is not copied here, so a line that only flips a switch leaves it alone.
        CurrentRunKind.assistSpeedPercent = line.kind.assistSpeedPercent;
        CurrentRunKind.invincible = line.kind.invincible;
        CurrentRunKind.infiniteLives = line.kind.infiniteLives;
        if (line.startsPractice) StartPractice(Player, line.kind.practiceStage);
    }
}

void StartReplayRun(const RunKind& kind)
{
    CurrentRunKind = kind;
    // `kind` must not be CurrentRunKind itself, or this would erase the stage read below.
    CurrentRunKind.practiceStage = WholeGame;
    if (RunIsPractice(kind)) StartPractice(Player, kind.practiceStage);
}

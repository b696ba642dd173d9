/*
 * Reads the text of a recorded run into a Replay, and writes the lines that tell a run's kind.
 * ParseReplay takes the text line by line and stops at the first bad one, with its number in the
 * error. The first line of frames divides the text: before it, assist and practice lines set the
 * run's own kind; after it, each adds a change tied to the frame it comes before.
 * RunKindHeaderText and RunKindChangeText write the words ParseReplay reads, so a change to either
 * side needs the other changed too.
 */
#include "recording/replay.h"

#include "scenes/scene_steps.h"

#include "platform/file_text.h"
#include "platform/printable_text.h"
#include "stage/player_state.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <sstream>

// Gives 0 for a letter that is no key, which ParseReplay relies on to refuse it; a new key
// therefore needs a bit that is not 0.
uint32_t KeyBits(char key)
{
    switch (key) {
    case 'U': return 0x8;
    case 'D': return 0x1;
    case 'L': return 0x2;
    case 'R': return 0x4;
    case 'J': return 0x10;
    case 'X': return 0x20;
    case 'S': return 0x800;
    default: return 0;
    }
}

bool ParseStageName(const std::string& text, int& world, int& stage)
{
    if (text.size() != 3 || text[1] != '-') return false;
    // Both numbers are kept from 0: "2-3" gives world 1, stage 2. They are written before the
    // range check, so they mean something only when true is returned.
    world = text[0] - '1';
    stage = text[2] - '1';
    if (world < 0 || world > ClosingRoomWorld || stage < 0 || stage > 3) return false;
    // The closing room's world has a single stage, so only its "-1" is accepted.
    return world != ClosingRoomWorld || stage == 0;
}

bool IsVersionText(const std::string& text)
{
    if (text.empty() || text.size() > 15 || text.front() == '.' || text.back() == '.') return false;
    return std::all_of(text.begin(), text.end(), [](char c) { return c == '.' || (c >= '0' && c <= '9'); });
}

// Whole-number fields only: no sign, no trailing junk, no overflow.
static bool ParseCount(const std::string& text, uint64_t limit, uint64_t& value)
{
    // Ten digits come to at most 9,999,999,999, which fits 64 bits, so the sum below cannot
    // overflow before it is compared with the limit.
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (uint64_t)(c - '0');
    }
    return value <= limit;
}

// The parser compares against these same words, so writing and reading share one spelling. Any
// other choice gives "".
const char* MenuLineWord(int choice)
{
    return choice == RestartStageChoice ? "restart" : choice == QuitToTitleChoice ? "title" : "";
}

// With several menu lines before the same frame the last one counts; 0 means there is none.
int MenuChoiceBefore(const std::vector<MenuLine>& menus, uint64_t frame)
{
    int choice = 0;
    for (const MenuLine& m : menus)
        if (m.beforeFrame == frame) choice = m.choice;
    return choice;
}

const char* const EndFieldNames[7] = {"frame", "scene", "world", "stage", "score", "x", "y"};

// An end field: the five counts are whole numbers; x and y are positions
// written in full, which read back to the very same number.
static bool ParseEndValue(const std::string& name, const std::string& text, double& value)
{
    if (name == "x" || name == "y") {
        if (text.empty() || text.size() > 32) return false;
        char* end = nullptr;
        value = std::strtod(text.c_str(), &end);
        // The whole word must be used up, and "inf" and "nan", which strtod accepts, are refused.
        return *end == '\0' && std::isfinite(value) && std::fabs(value) < 1e9;
    }
    uint64_t count = 0;
    if (!ParseCount(text, 0xFFFFFFFFull, count)) return false;
    value = (double)count;
    return true;
}

// Writes only what differs from a plain run at full speed, so such a run gives "". Stage 6 is
// written "2-3": 6 / 4 + 1 and 6 % 4 + 1.
std::string RunKindHeaderText(const RunKind& kind)
{
    std::string text;
    if (RunIsPractice(kind))
        text += "practice " + std::to_string(kind.practiceStage / 4 + 1) + "-" +
                std::to_string(kind.practiceStage % 4 + 1) + "\n";
    if (kind.assistSpeedPercent != FullSpeedPercent)
        text += "assist speed " + std::to_string(kind.assistSpeedPercent) + "\n";
    if (kind.invincible) text += "assist invincible\n";
    if (kind.infiniteLives) text += "assist infinite-lives\n";
    return text;
}

// Writes only what changed, with "on" or "off" spelled out because a switch can go either way in
// mid-run. The practice line depends on practiceStarts and not on a comparison, so starting the
// same stage again is still written.
std::string RunKindChangeText(const RunKind& before, const RunKind& now, bool practiceStarts)
{
    std::string text;
    if (practiceStarts)
        text += "practice " + std::to_string(now.practiceStage / 4 + 1) + "-" +
                std::to_string(now.practiceStage % 4 + 1) + "\n";
    if (now.assistSpeedPercent != before.assistSpeedPercent)
        text += "assist speed " + std::to_string(now.assistSpeedPercent) + "\n";
    if (now.invincible != before.invincible)
        text += std::string("assist invincible ") + (now.invincible ? "on\n" : "off\n");
    if (now.infiniteLives != before.infiniteLives)
        text += std::string("assist infinite-lives ") + (now.infiniteLives ? "on\n" : "off\n");
    return text;
}

// One `assist` line's words into the kind; "" or why it is refused. In the
// header each switch is named once.
static std::string ReadAssistLine(const std::string& what, const std::string& value, RunKind& kind, bool header)
{
    if (what == "speed") {
        uint64_t percent = 0;
        if (!ParseCount(value, FullSpeedPercent, percent) || !IsAssistSpeed((int32_t)percent))
            return "bad assist speed '" + PrintableText(value) + "' (50 to 100 in steps of 10)";
        if (header && kind.assistSpeedPercent != FullSpeedPercent) return "assist speed given twice";
        kind.assistSpeedPercent = (int32_t)percent;
        return "";
    }
    // Both switches share the checks below through a pointer to the field the word names.
    bool* const on = what == "invincible" ? &kind.invincible : what == "infinite-lives" ? &kind.infiniteLives : nullptr;
    if (!on) return "unknown assist '" + PrintableText(what) + "' (speed, invincible or infinite-lives)";
    // No value means on, the form the header uses.
    if (!value.empty() && value != "on" && value != "off") return "expected assist " + what + ", on or off";
    if (header && *on) return "assist " + what + " given twice";
    *on = value != "off";
    return "";
}

bool ParseReplay(const std::string& text, Replay& out, std::string& error)
{
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    const bool marked = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    // The mark is three bytes long; left in, it would become part of the first word and that line
    // would be refused.
    std::istringstream lines(marked ? text.substr(3) : text);
    std::string line;
    int number = 0;
    // Clears what an earlier parse left. After a failure, out still holds what was read before the
    // bad line.
    out = Replay{};
    RunKind running; // the kind as the lines after the first frame leave it
    while (std::getline(lines, line)) {
        number++;
        const size_t hash = line.find('#');
        if (hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first, second, third, extra;
        if (!(words >> first)) continue;
        // Words that are not there stay empty, and a fourth lands in extra, so the checks below
        // count fields by which of these are empty.
        words >> second >> third >> extra;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        // Handled before the two-field check, as an end line has three words; it may stand
        // anywhere in the text.
        if (first == "end") {
            if (third.empty() || !extra.empty()) return fail("expected end, a name and a value");
            const auto known = std::find(std::begin(EndFieldNames), std::end(EndFieldNames), second);
            if (known == std::end(EndFieldNames)) return fail("unknown end field '" + PrintableText(second) + "'");
            // The line's number is kept along with its name and value.
            EndLine end{second, 0.0, number};
            if (!ParseEndValue(second, third, end.value))
                return fail("bad end " + second + " '" + PrintableText(third) + "'");
            out.ends.push_back(end);
            continue;
        }
        // Before the first frame the run's kind; after it, a change.
        const bool header = out.frames.empty();
        if (first == "assist") {
            if (second.empty() || !extra.empty()) return fail("expected assist and a switch");
            RunKind& kind = header ? out.kind : running;
            const std::string why = ReadAssistLine(second, third, kind, header);
            if (!why.empty()) return fail(why);
            // Frames are counted from 1: after 3 frames the change belongs before frame 4. The
            // entry holds the whole kind as it now stands, not just the switch that changed.
            if (!header) out.kindLines.push_back({out.frames.size() + 1, running, false});
            continue;
        }
        if (second.empty() || !third.empty()) return fail("expected two fields");
        if (first == "menu") {
            const int choice = second == MenuLineWord(RestartStageChoice)  ? RestartStageChoice
                               : second == MenuLineWord(QuitToTitleChoice) ? QuitToTitleChoice
                                                                           : 0;
            if (choice == 0) return fail("unknown menu choice '" + PrintableText(second) + "' (restart or title)");
            // Numbered like the kind changes, by the frame that follows; this is the number
            // MenuChoiceBefore looks for.
            out.menus.push_back({out.frames.size() + 1, choice});
        } else if (first == "seed") {
            uint64_t seed = 0;
            if (!ParseCount(second, 0xFFFFFFFFull, seed)) return fail("bad seed '" + PrintableText(second) + "'");
            out.hasSeed = true;
            out.seed = (uint32_t)seed;
        } else if (first == "version") {
            if (!IsVersionText(second)) return fail("bad version '" + PrintableText(second) + "'");
            out.version = second;
        } else if (first == "stage") {
            if (!ParseStageName(second, out.world, out.stage)) return fail("bad stage '" + PrintableText(second) + "'");
            // Checked here and again under practice, so the two lines exclude each other in
            // whichever order they come.
            if (RunIsPractice(out.kind)) return fail("a practice starts at its own stage, without a stage line");
            out.hasStage = true;
        } else if (first == "practice") {
            int world = 0, stage = 0;
            if (!ParseStageName(second, world, stage)) return fail("bad practice '" + PrintableText(second) + "'");
            if (!header) {
                // World 1, stage 2 (written "2-3") is kept as 1 * 4 + 2 = 6. The assists in force
                // carry over into the practice.
                running.practiceStage = world * 4 + stage;
                out.kindLines.push_back({out.frames.size() + 1, running, true});
                continue;
            }
            if (out.hasStage) return fail("a practice starts at its own stage, without a stage line");
            if (RunIsPractice(out.kind)) return fail("practice given twice");
            out.kind.practiceStage = world * 4 + stage;
        } else {
            // The header ends here, so later changes start from the kind it gave. A count of 0 is
            // refused below, so a frame line that is accepted leaves frames non-empty and this
            // copy is not made again over later changes.
            if (header) running = out.kind;
            uint64_t count = 0;
            if (!ParseCount(first, MaxReplayFrames, count) || count == 0)
                return fail("bad count '" + PrintableText(first) + "'");
            // Checked before the insert, so a few short lines cannot make the list grow past the
            // limit.
            if (out.frames.size() + count > MaxReplayFrames) return fail("replay too long");
            uint32_t bits = 0;
            // "-" stands for no key held.
            if (second != "-") {
                for (char key : second) {
                    if (KeyBits(key) == 0) return fail("unknown key '" + PrintableText(std::string(1, key)) + "'");
                    bits |= KeyBits(key);
                }
            }
            // Each frame gets its own entry: "3 RJ" adds three frames of 0x4 | 0x10 = 0x14.
            out.frames.insert(out.frames.end(), count, bits);
        }
    }
    return true;
}

bool ReadReplayFile(const std::string& path, Replay& out, std::string& error)
{
    std::string text;
    // Needed for a file that cannot be read, when ParseReplay is not reached to clear the old run.
    out = Replay{};
    return ReadFileText(path, MaxReplayBytes, text, error) && ParseReplay(text, out, error);
}

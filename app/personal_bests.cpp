/*
 * Turns personal bests into text files and back, and decides whether a new time replaces an old
 * one. ReadBest loads a file into memory and passes it through ReadBestText to the line reader,
 * where the first broken rule rejects the whole file. WriteBest goes the other way, through
 * BestText and ReplaceFile. The reader and BestText must agree on the line format, so a new kind
 * of line has to be added to both.
 */
#include "app/personal_bests.h"

#include "app/run_clock.h"
#include "platform/file_calls.h"
#include "platform/replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

// A day of play, the longest run a recording holds.
constexpr long MaxBestFrames = 60L * 60 * 60 * 24;
// A day's ghost at some 20 bytes a frame, and room for the rest.
constexpr size_t MaxBestBytes = 128u << 20;
// Far outside any stage, either way.
constexpr int32_t MaxGhostReach = 1 << 20;
// Four small pictures and twelve big ones, numbered 0 to 15.
constexpr int32_t HeroinePictures = 16;

// A whole number written plainly, with an optional minus; false for
// anything else or one past limit either way.
bool WholeNumber(const std::string& word, long limit, long& value)
{
    // A minus counts as a sign only if something follows it; a lone "-" is left to the digit check
    // and refused there.
    size_t i = word.size() > 1 && word[0] == '-' ? 1 : 0;
    // Refuses an empty word and more than nine digits. The largest number left, 999999999, fits a
    // 32-bit long, so the sum below cannot overflow before the limit is checked.
    if (i == word.size() || word.size() - i > 9) return false;
    long n = 0;
    for (; i < word.size(); i++) {
        if (word[i] < '0' || word[i] > '9') return false;
        n = n * 10 + (word[i] - '0');
    }
    value = word[0] == '-' ? -n : n;
    return value >= -limit && value <= limit;
}

// Reads what follows the word "ghost", which the caller has already taken. A fifth word is refused
// as well as a missing one, and point is written only when all four values are good.
bool ReadGhostPoint(std::istringstream& words, GhostPoint& point)
{
    std::string x, y, picture, facing, more;
    long vx = 0, vy = 0, vp = 0, vf = 0;
    if (!(words >> x >> y >> picture >> facing) || (words >> more)) return false;
    if (!WholeNumber(x, MaxGhostReach, vx) || !WholeNumber(y, MaxGhostReach, vy)) return false;
    // The limit alone would let -16 to 16 through; the two further tests narrow that to -1 to 15.
    if (!WholeNumber(picture, HeroinePictures, vp) || vp < -1 || vp >= HeroinePictures) return false;
    if (!WholeNumber(facing, 1, vf) || vf < 0) return false;
    point = GhostPoint{(int32_t)vx, (int32_t)vy, (int32_t)vp, (int32_t)vf};
    return true;
}

std::string Joined(const std::string& folder, const std::string& name)
{
    // Without a folder the name stays relative; adding the slash anyway would point it at the
    // root.
    return folder.empty() ? name : folder + "/" + name;
}

// "" once every line is read into best, else why not.
std::string ReadLines(const std::string& text, const std::string& name, PersonalBest& best)
{
    std::istringstream lines(text);
    std::string line;
    bool named = false;
    for (int number = 1; std::getline(lines, line); number++) {
        // getline stops at the line feed, so a file with Windows line ends leaves a carriage
        // return here, which would make a blank line look filled.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string key, value, more;
        words >> key;
        const std::string at = "line " + std::to_string(number) + ": ";
        if (key == "ghost") {
            GhostPoint point{};
            if (!ReadGhostPoint(words, point)) return at + "a ghost line is x, y, picture and facing";
            if ((long)best.ghost.size() >= MaxBestFrames) return at + "more ghost lines than a day of frames";
            best.ghost.push_back(point);
            continue;
        }
        // This covers the time line too: it needs exactly one value, but that value is then
        // ignored, because frames alone decides.
        if (!(words >> value) || (words >> more)) return at + "expected a name and one value";
        if (key == "best") {
            // A file copied or renamed to another stage's name is refused here.
            if (value != name) return at + "the best of " + value + ", not of " + name;
            named = true;
        } else if (key == "frames") {
            if (!WholeNumber(value, MaxBestFrames, best.frames) || best.frames <= 0)
                return at + "frames are a count from 1 to a day's";
        } else if (key != "time") {
            return at + "unknown line '" + key + "'";
        }
    }
    // These checks wait for the end of the text because the lines may come in any order.
    if (!named) return "no 'best " + name + "' line";
    if (best.frames <= 0) return "no frames line";
    // The ghost has one point per frame, so 2238 frames need 2238 ghost lines, or none at all.
    if (!best.ghost.empty() && (long)best.ghost.size() != best.frames)
        return "its ghost has " + std::to_string(best.ghost.size()) + " frames, its time " +
               std::to_string(best.frames);
    return "";
}

} // namespace

std::string BestName(int32_t world, int32_t stage)
{
    char name[8];
    StageName(world, stage, name, sizeof name);
    return name;
}

std::string BestsFolder(const std::string& folder, bool assisted)
{
    return Joined(folder, assisted ? "bests-assisted" : "bests");
}

// The kept flag is not written: ReadBestText sets it once a text has passed every check.
std::string BestText(const std::string& name, const PersonalBest& best)
{
    char time[24];
    FormatGameTime(best.frames, time, sizeof time);
    std::string text = "# KOBLE PIPSA, a personal best: frames at 60 a second, the time they make,\n"
                       "# and where she was on each frame (x, y, picture, facing).\n"
                       "best " +
                       name + "\nframes " + std::to_string(best.frames) + "\ntime " + time + "\n";
    for (const GhostPoint& g : best.ghost)
        text += "ghost " + std::to_string(g.x) + " " + std::to_string(g.y) + " " + std::to_string(g.picture) + " " +
                std::to_string(g.facing) + "\n";
    return text;
}

PersonalBest ReadBestText(const std::string& text, const std::string& name, std::string& why)
{
    PersonalBest best;
    why = ReadLines(text, name, best);
    // A fresh record is returned so that frames or ghost points read before the bad line do not
    // leak out.
    if (!why.empty()) return PersonalBest{};
    best.kept = true;
    return best;
}

PersonalBest ReadBest(const std::string& bests, const std::string& name)
{
    const std::string path = Joined(bests, name + ".best");
    std::FILE* file = OpenFile(path.c_str(), "rb");
    if (!file) {
        // A missing file just means no best yet and passes silently; other errors are logged.
        if (errno != ENOENT)
            std::fprintf(stderr, "KOBLE PIPSA: %s cannot be read (%s); the best is left out\n", path.c_str(),
                         std::strerror(errno));
        return PersonalBest{};
    }
    std::string text;
    char buffer[1 << 16];
    size_t got = 0;
    // Reading stops soon after the limit is passed, at most one buffer beyond it, so a huge file
    // is not taken into memory whole. The size test below then reports it.
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() <= MaxBestBytes)
        text.append(buffer, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    std::string why = failed ? "it cannot be read" : text.size() > MaxBestBytes ? "larger than 128 MiB" : "";
    PersonalBest best;
    if (why.empty()) best = ReadBestText(text, name, why);
    if (!why.empty()) std::fprintf(stderr, "KOBLE PIPSA: %s: %s; the best is left out\n", path.c_str(), why.c_str());
    return best;
}

int WriteBest(const std::string& bests, const std::string& name, const PersonalBest& best, const std::string& recording)
{
    // Each step runs only while failure is 0, so the .best file is not touched when its recording
    // could not be written, and the first error is the one reported.
    int failure = MakeFolders(bests.c_str());
    if (!failure) failure = ReplaceFile(Joined(bests, name + ".run.txt"), recording);
    if (!failure) failure = ReplaceFile(Joined(bests, name + ".best"), BestText(name, best));
    if (failure)
        std::fprintf(stderr, "KOBLE PIPSA: cannot keep the best of %s in %s: %s\n", name.c_str(), bests.c_str(),
                     std::strerror(failure));
    return failure;
}

// An equal time does not beat the best, so the earlier run stays.
bool BeatsBest(long frames, const PersonalBest& best) { return !best.kept || frames < best.frames; }

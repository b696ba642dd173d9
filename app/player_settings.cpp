/*
 * Reads the player's settings from text, writes them back, and hands them to the parts of the game
 * that use them. Reading starts from the defaults and lets each good line replace one value, so a
 * bad line costs only itself and adds a line to the report. ReadSettings fills only Settings and
 * FirstStart; nothing takes effect until ApplySettings passes on volumes, scaling and shake, and
 * TakeAssistFromSettings the assist. SettingsFile must be set before reading or writing.
 */
#include "app/player_settings.h"

#include "app/split_timers.h"
#include "platform/file_calls.h"
#include "platform/kit.h"
#include "platform/picture_area.h"
#include "platform/replace_file.h"
#include "stage/run_kind.h"
#include "stage/stage_globals.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

PlayerSettings Settings;
const char* SettingsFile = "";
bool FirstStart;

// A word's place is the number kept in the settings, for reading and writing alike, so the order
// here must match the scale and shake choices the code compares with.
const char* const ScaleWords[ScaleChoiceCount] = {"auto", "whole", "fill"};
const char* const ShakeWords[ShakeChoiceCount] = {"full", "reduced", "off"};
// Off comes first so that a bool can index the pair directly.
const char* const OnOffWords[2] = {"off", "on"};

namespace {

// Far above the few lines the game writes; a bigger file is not one.
constexpr size_t MaxSettingsBytes = 64u << 10;

std::string Trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    // A kept character was found above, so the search from the end finds one too and the length is
    // at least 1.
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// What a player may see of a value: printable ASCII, cut short.
std::string Shown(const std::string& value)
{
    std::string shown;
    // Works byte by byte, so a character of three UTF-8 bytes shows as three question marks.
    for (char c : value.substr(0, 32)) shown += c >= ' ' && c <= '~' ? c : '?';
    return value.size() > 32 ? shown + "..." : shown;
}

// 0 to 10 written plainly; -1 for anything else.
int VolumeOf(const std::string& value)
{
    // Two digits are enough for 10 and keep the sum small. "07" is taken as 7, while "11" passes
    // the digit test and is refused by the maximum.
    if (value.empty() || value.size() > 2) return -1;
    int volume = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return -1;
        volume = volume * 10 + (c - '0');
    }
    return volume <= MaxVolume ? volume : -1;
}

// Returns the word's place in the list, or -1. The match is exact, so "Auto" is not "auto".
int WordOf(const std::string& value, const char* const* words, int count)
{
    for (int i = 0; i < count; i++)
        if (value == words[i]) return i;
    return -1;
}

std::string Choices(const char* const* words, int count)
{
    std::string text;
    // Commas between the words and "or" before the last: "auto, whole or fill".
    for (int i = 0; i < count; i++) text += std::string(i == 0 ? "" : i == count - 1 ? " or " : ", ") + words[i];
    return text;
}

// One "name = value" line into settings; "" or why it was refused.
std::string ReadSettingLine(const std::string& line, PlayerSettings& settings)
{
    // Only the first equals sign splits the line; later ones belong to the value.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return "expected 'name = value'";
    const std::string name = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    if (name == "music_volume" || name == "sound_volume") {
        const int volume = VolumeOf(value);
        // Refusals return before the assignment, here and in the branches below, so the field is
        // left as it was.
        if (volume < 0) return "'" + Shown(value) + "' is no volume from 0 to 10, 10 taken";
        (name == "music_volume" ? settings.musicVolume : settings.soundVolume) = volume;
    } else if (name == "scale") {
        const int scale = WordOf(value, ScaleWords, ScaleChoiceCount);
        if (scale < 0)
            return "scale '" + Shown(value) + "' is not " + Choices(ScaleWords, ScaleChoiceCount) + ", auto taken";
        settings.scale = scale;
        // Set only by a good scale line, so a player who wrote "auto" can be told from one whose
        // file names no scale.
        settings.scaleNamed = true;
    } else if (name == "shake") {
        const int shake = WordOf(value, ShakeWords, ShakeChoiceCount);
        if (shake < 0)
            return "shake '" + Shown(value) + "' is not " + Choices(ShakeWords, ShakeChoiceCount) + ", full taken";
        settings.shake = shake;
    } else if (name == "game_speed") {
        // stoi throws on text without digits or on a number too big; the tests before it leave one
        // to three digits, so it can do neither. Anything else becomes -1.
        const int speed =
            value.size() <= 3 && !value.empty() && value.find_first_not_of("0123456789") == std::string::npos
                ? std::stoi(value)
                : -1;
        if (!IsAssistSpeed(speed))
            return "game_speed '" + Shown(value) + "' is not 50 to 100 in steps of 10, 100 taken";
        settings.gameSpeed = speed;
    } else if (name == "invincible" || name == "infinite_lives") {
        const int on = WordOf(value, OnOffWords, 2);
        if (on < 0) return name + " '" + Shown(value) + "' is not on or off, off taken";
        (name == "invincible" ? settings.invincible : settings.infiniteLives) = on == 1;
    } else if (name == "timer" || name == "ghost") {
        const int on = WordOf(value, OnOffWords, 2);
        if (on < 0) return name + " '" + Shown(value) + "' is not on or off, off taken";
        (name == "timer" ? settings.showTimer : settings.showGhost) = on == 1;
    } else if (name == "livesplit") {
        std::string host;
        int port = 0;
        // An empty value is accepted and means no address. The host and port are parsed only to
        // check the form; the text itself is kept.
        if (!value.empty() && !ReadSplitAddress(value, host, port))
            return "livesplit '" + Shown(value) + "' is not HOST:PORT, none taken";
        settings.livesplit = value;
    } else {
        return "unknown setting '" + Shown(name) + "'";
    }
    return "";
}

} // namespace

int ScaleChoiceNamed(const std::string& word) { return WordOf(word, ScaleWords, ScaleChoiceCount); }

int PictureScalingOf(int scale)
{
    return scale == ScaleChoiceWhole ? ScaleWhole : scale == ScaleChoiceFill ? ScaleFill : ScaleAuto;
}

// Full shows the whole shake, reduced half of it, off none (ShakeShown's halves).
void ApplySettings()
{
    KitSetVolumes(Settings.musicVolume, Settings.soundVolume);
    KitSetScaling(PictureScalingOf(Settings.scale));
    ShakeShown = Settings.shake == ShakeFull ? 2 : Settings.shake == ShakeReduced ? 1 : 0;
}

PlayerSettings ReadSettingsText(const std::string& text, const std::string& name, std::string& report)
{
    PlayerSettings settings;
    // Some editors put a UTF-8 byte order mark at the start. Left in, it would become part of the
    // first line, and a comment or setting there would be refused.
    const bool marked = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::istringstream lines(marked ? text.substr(3) : text);
    std::string line;
    for (int number = 1; std::getline(lines, line); number++) {
        const std::string content = Trimmed(line);
        // A comment mark counts only at the start of a line; after a value it would be read as
        // part of that value.
        if (content.empty() || content[0] == '#' || content[0] == ';') continue;
        const std::string why = ReadSettingLine(content, settings);
        if (!why.empty()) report += name + ":" + std::to_string(number) + ": " + why + "\n";
    }
    return settings;
}

// Writes every setting, defaults included, in the form ReadSettingLine takes. Scale and shake
// index their word lists unchecked, so they must be valid choices. The text is built from the
// settings alone, so comments a player added to the file do not survive a write.
std::string SettingsText(const PlayerSettings& settings)
{
    return "# KOBLE PIPSA keeps the player's settings here; its options screen writes them.\n"
           "# Volumes from 0 (silent) to 10; scale auto, whole or fill; shake full, reduced or off;\n"
           "# timer and ghost on or off; the assist's game_speed 50 to 100 in steps of 10, invincible and\n"
           "# infinite_lives on or off; livesplit the HOST:PORT of LiveSplit Server, such as\n"
           "# 127.0.0.1:16834, empty for none.\n"
           "music_volume = " +
           std::to_string(settings.musicVolume) + "\nsound_volume = " + std::to_string(settings.soundVolume) +
           "\nscale = " + ScaleWords[settings.scale] + "\nshake = " + ShakeWords[settings.shake] +
           "\ntimer = " + OnOffWords[settings.showTimer] + "\nghost = " + OnOffWords[settings.showGhost] +
           "\ngame_speed = " + std::to_string(settings.gameSpeed) +
           "\ninvincible = " + OnOffWords[settings.invincible] +
           "\ninfinite_lives = " + OnOffWords[settings.infiniteLives] + "\nlivesplit = " + settings.livesplit + "\n";
}

void ReadSettings()
{
    // Starts from the defaults, so every early return below leaves a complete set and nothing from
    // an earlier read.
    Settings = PlayerSettings{};
    FirstStart = false;
    if (!SettingsFile[0]) return;
    std::FILE* file = OpenFile(SettingsFile, "rb");
    // True only when the file does not exist; one that exists but cannot be opened is not a first
    // start.
    FirstStart = !file && FileThere(SettingsFile) == ENOENT;
    if (!file) return;
    // One byte more than the limit, so that a file of 65537 bytes or more shows itself by filling
    // the buffer.
    std::string text(MaxSettingsBytes + 1, '\0');
    const size_t got = std::fread(text.data(), 1, text.size(), file);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed || got > MaxSettingsBytes) {
        std::fprintf(stderr, "KOBLE PIPSA: %s: %s, the default settings taken\n", SettingsFile,
                     failed ? "cannot be read" : "larger than 64 KiB");
        return;
    }
    // Cuts off the unused zero bytes, which would otherwise be read as part of the text.
    text.resize(got);
    std::string report;
    Settings = ReadSettingsText(text, SettingsFile, report);
    std::fputs(report.c_str(), stderr);
}

bool WriteSettings()
{
    // Having no file to write to counts as success, not as a failure to save.
    if (!SettingsFile[0]) return true;
    const std::string path = SettingsFile;
    const size_t slash = path.find_last_of("/\\");
    // A bare file name or one directly under the root has no folder to make. For
    // "a/b/settings.txt" the folders "a/b" are made first.
    int failure = slash == std::string::npos || slash == 0 ? 0 : MakeFolders(path.substr(0, slash).c_str());
    if (!failure) failure = ReplaceFile(path, SettingsText(Settings));
    if (failure)
        std::fprintf(stderr, "KOBLE PIPSA: cannot keep the settings in %s: %s\n", SettingsFile, std::strerror(failure));
    return failure == 0;
}

// Copies the values, so a later change to Settings does not reach the run until this is called
// again. StartGame clears CurrentRunKind, so a call made before it is lost.
void TakeAssistFromSettings()
{
    CurrentRunKind.assistSpeedPercent = Settings.gameSpeed;
    CurrentRunKind.invincible = Settings.invincible;
    CurrentRunKind.infiniteLives = Settings.infiniteLives;
}

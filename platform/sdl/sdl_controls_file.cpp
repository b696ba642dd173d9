// controls.ini: the keys a player gives each of the seven controls.
//
//     jump = Space, Z
//     run = Left Shift
//
// Keys are SDL's scancode names, so they stay in place on any keyboard
// layout, like the defaults. A control named on several lines takes the keys
// of all of them; a control not named keeps its default keys.
#include "platform/sdl/sdl_settings.h"

#include "platform/printable_text.h"

#include <SDL.h>

#include <sstream>

// Start takes the keys a new player tries first on a title that asks for a
// start button, beside W.
const ControlKeys DefaultControlKeys = {
    {2, 2, 2, 2, 1, 1, 4},
    {
        {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8},
        {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2},
        {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4},
        {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6},
        {SDL_SCANCODE_Z},
        {SDL_SCANCODE_X},
        {SDL_SCANCODE_W, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER, SDL_SCANCODE_SPACE},
    },
};

const char* const ControlFileNames[BoundControlCount] = {"up", "down", "left", "right", "jump", "run", "start"};

namespace {

std::string Trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

int ControlNamed(const std::string& name)
{
    // The whole name: a NUL inside it must not cut it short.
    for (int c = 0; c < BoundControlCount; c++)
        if (name.size() == SDL_strlen(ControlFileNames[c]) && SDL_strcasecmp(name.c_str(), ControlFileNames[c]) == 0)
            return c;
    return -1;
}

SDL_Scancode KeyNamed(const std::string& name)
{
    return name.find('\0') == std::string::npos ? SDL_GetScancodeFromName(name.c_str()) : SDL_SCANCODE_UNKNOWN;
}

// Where a comment after the keys begins: at the first '#' or ';' after a
// space or tab that follows a whole key name ("right = D ; my note"). Both
// are also key names themselves (";", "#", "Keypad #"), so one that begins a
// key or ends a key's name is a key.
size_t CommentStart(const std::string& keys)
{
    for (size_t i = 1; i < keys.size(); i++) {
        if ((keys[i] != '#' && keys[i] != ';') || (keys[i - 1] != ' ' && keys[i - 1] != '\t')) continue;
        const size_t comma = keys.rfind(',', i);
        const size_t from = comma == std::string::npos ? 0 : comma + 1;
        const std::string before = Trimmed(keys.substr(from, i - from));
        if (!before.empty() && KeyNamed(before) != SDL_SCANCODE_UNKNOWN) return i;
    }
    return std::string::npos;
}

// One "control = keys" line into keys; an empty answer, or why not. A line
// that cannot be read leaves keys as they were.
std::string ReadControlLine(const std::string& line, ControlKeys& keys)
{
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return "expected 'control = key, key ...'";
    const std::string name = Trimmed(line.substr(0, equals));
    const int control = ControlNamed(name);
    if (control < 0) return "unknown control '" + PrintableText(name) + "' (up, down, left, right, jump, run or start)";
    ControlKeys read = keys;
    int& count = read.count[control];
    const std::string list = line.substr(equals + 1);
    std::stringstream items(list.substr(0, CommentStart(list)));
    std::string item;
    while (std::getline(items, item, ',')) {
        const std::string key = Trimmed(item);
        if (key.empty()) return "a key name is missing";
        const SDL_Scancode code = KeyNamed(key);
        if (code == SDL_SCANCODE_UNKNOWN) return "unknown key '" + PrintableText(key) + "'";
        if (count == MaxKeysPerControl) return "more than 8 keys for " + PrintableText(name);
        read.keys[control][count++] = code;
    }
    if (count == keys.count[control]) return "no key for " + PrintableText(name);
    keys = read;
    return "";
}

} // namespace

ControlKeys ReadControlsText(const std::string& text, const std::string& name, std::string& report)
{
    ControlKeys keys{};
    // Editors on some systems begin a UTF-8 file with a byte-order mark.
    const bool marked = text.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::stringstream lines(marked ? text.substr(3) : text);
    std::string line;
    for (int number = 1; std::getline(lines, line); number++) {
        const std::string content = Trimmed(line);
        if (content.empty() || content[0] == '#' || content[0] == ';') continue;
        const std::string why = ReadControlLine(content, keys);
        if (!why.empty()) report += name + ":" + std::to_string(number) + ": " + why + "\n";
    }
    return keys;
}

namespace {

bool BoundByPlayer(const ControlKeys& keys, SDL_Scancode key)
{
    for (int c = 0; c < BoundControlCount; c++)
        for (int k = 0; k < keys.count[c]; k++)
            if (keys.keys[c][k] == key) return true;
    return false;
}

} // namespace

// A key the player gives a control leaves the usual keys of the others:
// "jump = Space" makes Space jump only, not pause too.
ControlKeys EffectiveKeys(const ControlKeys& read)
{
    ControlKeys keys{};
    for (int c = 0; c < BoundControlCount; c++) {
        const bool own = read.count[c] > 0;
        const ControlKeys& from = own ? read : DefaultControlKeys;
        for (int k = 0; k < from.count[c]; k++)
            if (own || !BoundByPlayer(read, from.keys[c][k])) keys.keys[c][keys.count[c]++] = from.keys[c][k];
    }
    return keys;
}

namespace {

// The line the game writes for a control's keys.
std::string KeysLine(int control, const ControlKeys& keys)
{
    std::string line = std::string(ControlFileNames[control]) + " =";
    for (int k = 0; k < keys.count[control]; k++)
        line += std::string(k ? ", " : " ") + SDL_GetScancodeName(keys.keys[control][k]);
    return line;
}

bool SameKeys(const ControlKeys& a, const ControlKeys& b, int control)
{
    if (a.count[control] != b.count[control]) return false;
    for (int k = 0; k < a.count[control]; k++)
        if (a.keys[control][k] != b.keys[control][k]) return false;
    return true;
}

} // namespace

// Each line of the old file is kept, comments and all, when it is a comment,
// a line the game could not read, or the only line of a control whose keys
// it still gives. A control whose keys changed has its first line replaced
// and any later ones left out; one the file never named is added at its end.
std::string WriteControlsText(const std::string& old, const ControlKeys& keys)
{
    const bool marked = old.compare(0, 3, "\xEF\xBB\xBF") == 0;
    std::stringstream lines(marked ? old.substr(3) : old);
    std::vector<std::string> all;
    std::vector<int> controlOf;
    int named[BoundControlCount] = {};
    ControlKeys alone[BoundControlCount] = {};
    for (std::string line; std::getline(lines, line);) {
        const std::string content = Trimmed(line);
        int control = -1;
        if (!content.empty() && content[0] != '#' && content[0] != ';') {
            const size_t equals = content.find('=');
            control = equals == std::string::npos ? -1 : ControlNamed(Trimmed(content.substr(0, equals)));
            ControlKeys read{};
            if (control >= 0 && ReadControlLine(content, read).empty()) {
                named[control]++;
                alone[control] = read;
            } else {
                control = -1;
            }
        }
        all.push_back(line);
        controlOf.push_back(control);
    }
    std::string text;
    bool written[BoundControlCount] = {};
    for (size_t i = 0; i < all.size(); i++) {
        const int c = controlOf[i];
        if (c < 0 || (named[c] == 1 && SameKeys(alone[c], keys, c))) {
            text += all[i] + "\n";
            continue;
        }
        if (!written[c]) text += KeysLine(c, keys) + "\n";
        written[c] = true;
    }
    if (old.empty()) text = "# KOBLE PIPSA: the keys of the seven controls, as the controls screen keeps them.\n";
    // A control the file does not name is added only where the keys it would
    // keep are not the ones it has.
    for (int round = 0; round < 2; round++) {
        std::string report;
        const ControlKeys kept = EffectiveKeys(ReadControlsText(text, "", report));
        for (int c = 0; c < BoundControlCount; c++)
            if (!written[c] && named[c] == 0 && !SameKeys(kept, keys, c)) {
                text += KeysLine(c, keys) + "\n";
                written[c] = true;
            }
    }
    return text;
}

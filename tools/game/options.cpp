// One entry an option: its name, the argument it takes, the field it sets and
// its line in the usage. A new option is one more entry and one more field.
#include "tools/game/options.h"

#include <cstring>

namespace {

// The pointers to members let one loop in ReadOptions set whichever field an entry names. An entry
// with an argument must also have `value` set, since ReadOptions follows that pointer without
// testing it.
struct OptionEntry {
    const char* name;
    const char* argument;            // nullptr for a plain switch
    bool GameOptions::*flag;         // set by a switch
    std::string GameOptions::*value; // set to the argument
    const char* help;
};

const OptionEntry OptionTable[] = {
    {"--fullscreen", nullptr, &GameOptions::fullscreen, nullptr, "start filling the screen"},
    {"--check", nullptr, &GameOptions::check, nullptr,
     "load every picture, sound and font, say what is missing, and quit"},
    {"--record", "FILE", nullptr, &GameOptions::record, "write the run to FILE as a replay while playing"},
    {"--replay", "FILE", nullptr, &GameOptions::replay, "play the replay FILE back, then play on from there"},
    {"--version", nullptr, &GameOptions::version, nullptr, "print the version and quit"},
    {"--help", nullptr, &GameOptions::help, nullptr, "print this text and quit"},
};

} // namespace

// Returns 0, or 2 with a message in `error` at the first bad word; options read before it stay
// set. When an option with an argument is repeated, the last argument wins.
int ReadOptions(int argc, const char* const* argv, GameOptions& options, std::string& error)
{
    for (int i = 1; i < argc; i++) {
        const OptionEntry* found = nullptr;
        // The whole word must match, so "--record=FILE" counts as unknown; the argument has to be
        // a word of its own.
        for (const OptionEntry& o : OptionTable)
            if (std::strcmp(argv[i], o.name) == 0) found = &o;
        if (!found) {
            error = std::string("unknown option '") + argv[i] + "'";
            return 2;
        }
        if (found->flag) options.*found->flag = true;
        if (found->argument) {
            if (i + 1 == argc) {
                error = std::string(found->name) + " needs " + found->argument;
                return 2;
            }
            // The next word is taken whatever it looks like: "--record --check" records to a file
            // named "--check" and leaves the check switch off. The increment keeps the loop from
            // reading that word as an option.
            options.*found->value = argv[++i];
        }
    }
    return 0;
}

// The option lines are built from OptionTable, so a new entry shows up by itself; the list of
// controls is fixed text and has to be edited by hand.
std::string UsageText(const std::string& saveFile, const std::string& settingsFolder)
{
    std::string text = "usage: koble-pipsa [OPTION]...\n"
                       "A side-scrolling platform game: PIPSA runs and jumps through three worlds,\n"
                       "and the stones her landings shake loose are her only weapon.\n\n"
                       "options:\n";
    for (const OptionEntry& o : OptionTable) {
        std::string left = std::string("  ") + o.name + (o.argument ? std::string(" ") + o.argument : "");
        // Pads to 20 columns so the help texts line up: "  --replay FILE" is 15 characters and
        // gets 5 spaces. A left part of 20 or more gets a single space, so it never runs into its
        // help.
        left.resize(left.size() < 20 ? 20 : left.size() + 1, ' ');
        text += left + o.help + "\n";
    }
    text += "\ncontrols:\n"
            "  arrow keys or keypad 2 4 6 8   move          left stick or cross key\n"
            "  Z                              jump          A\n"
            "  X (hold)                       run           B\n"
            "  W                              start, pause  Start\n"
            "  F11 or Alt+Enter               full screen on and off\n\n"
            "The keys can be changed in " +
            settingsFolder +
            "/controls.ini.\n"
            "The best score is kept in " +
            saveFile + ".\n";
    return text;
}

// One entry an option: its name, the argument it takes, the field it sets and
// its line in the usage. A new option is one more entry and one more field.
#include "programs/desktop/options.h"

#include <cstring>

namespace {

struct OptionEntry {
    const char* name;
    const char* shortName;           // nullptr for none
    const char* argument;            // nullptr for a plain switch; "a|b" for one of a few words
    bool GameOptions::*flag;         // set by a switch
    std::string GameOptions::*value; // set to the argument
    const char* help;
};

const OptionEntry OptionTable[] = {
    {"--fullscreen", nullptr, nullptr, &GameOptions::fullscreen, nullptr, "start filling the screen"},
    {"--scale", nullptr, "auto|whole|fill", nullptr, &GameOptions::scale,
     "how the picture grows: auto (the first choice) by whole\n"
     "multiples where they reach twice its size, else filling;\n"
     "whole by whole multiples only, with black bands; fill as far\n"
     "as the screen allows; kept for the next start"},
    {"--renderer", nullptr, "auto|gpu|cpu", nullptr, &GameOptions::renderer,
     "show the picture through the graphics processor on the\n"
     "display's refresh (gpu) or paint it on the processor (cpu);\n"
     "auto: gpu where the machine has a graphics processor"},
    {"--check", nullptr, nullptr, &GameOptions::check, nullptr,
     "decode every picture, sound and font, say what is missing or\n"
     "broken, and quit"},
    {"--record", nullptr, "FILE", nullptr, &GameOptions::record, "write the run to FILE as a replay while playing"},
    {"--replay", nullptr, "FILE", nullptr, &GameOptions::replay, "play the replay FILE back, then play on from there"},
    {"--submit", nullptr, "FILE", nullptr, &GameOptions::submit,
     "send the recording FILE to a scoreboard, which plays it\n"
     "again itself, print what it found, and quit"},
    {"--board", nullptr, "URL", nullptr, &GameOptions::board,
     "the scoreboard --submit sends to (else board.ini's address)"},
    {"--name", nullptr, "NAME", nullptr, &GameOptions::name, "your name on the board (else board.ini's name)"},
    {"--version", nullptr, nullptr, &GameOptions::version, nullptr, "print the version and quit"},
    {"--help", "-h", nullptr, &GameOptions::help, nullptr, "print this text and quit"},
};

// Where each option's help begins in the usage.
constexpr size_t HelpColumn = 26;

// Any argument, unless the entry names the words it takes ("a|b").
bool OneOfTheWords(const std::string& words, const std::string& given)
{
    if (words.find('|') == std::string::npos) return true;
    return ("|" + words + "|").find("|" + given + "|") != std::string::npos;
}

} // namespace

int ReadOptions(int argc, const char* const* argv, GameOptions& options, std::string& error)
{
    for (int i = 1; i < argc; i++) {
        const OptionEntry* found = nullptr;
        for (const OptionEntry& o : OptionTable)
            if (std::strcmp(argv[i], o.name) == 0 || (o.shortName && std::strcmp(argv[i], o.shortName) == 0))
                found = &o;
        if (!found) {
            error = std::string("unknown option '") + argv[i] + "'";
            return 2;
        }
        if (found->flag) options.*found->flag = true;
        if (!found->argument) continue;
        // A value is needed, once: an empty file name, or an option taken for
        // one, would record nowhere or to a file named like the option.
        const char* given = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!given || !given[0] || std::strncmp(given, "--", 2) == 0) {
            error = std::string(found->name) + " needs " + found->argument +
                    (given && given[0] ? std::string(", not the option '") + given + "'" : "");
            return 2;
        }
        if (!(options.*found->value).empty()) {
            error = std::string(found->name) + " given twice";
            return 2;
        }
        options.*found->value = given;
        i++;
        if (!OneOfTheWords(found->argument, given)) {
            error = std::string(found->name) + " takes " + found->argument + ", not '" + given + "'";
            return 2;
        }
    }
    return 0;
}

std::string UsageText(const std::string& saveFile, const std::string& controlsFile, const std::string& issueTracker)
{
    std::string text = "usage: koble-pipsa [OPTION]...\n"
                       "A side-scrolling platform game: PIPSA runs and jumps through three worlds,\n"
                       "and the stones her landings shake loose are her only weapon.\n\n"
                       "options:\n";
    for (const OptionEntry& o : OptionTable) {
        std::string left = std::string("  ") + (o.shortName ? std::string(o.shortName) + ", " : "") + o.name +
                           (o.argument ? std::string(" ") + o.argument : "");
        left.resize(left.size() < HelpColumn ? HelpColumn : left.size() + 1, ' ');
        // A help of more than a line goes on under the first.
        std::string help = o.help;
        for (size_t at = help.find('\n'); at != std::string::npos; at = help.find('\n', at + 1))
            help.insert(at + 1, HelpColumn, ' ');
        text += left + help + "\n";
    }
    text += "\ncontrols:\n"
            "  arrow keys or keypad 2 4 6 8   move          left stick or cross key\n"
            "  Z                              jump          A\n"
            "  X (hold)                       run           B\n"
            "  W, Return, Enter or Space      start, pause  Start\n"
            "  Escape                         menus         Back\n"
            "  F11 or Alt+Enter               full screen on and off\n\n";
    if (!controlsFile.empty()) text += "The keys can be changed in " + controlsFile + ".\n";
    text += "The best score is kept in " + saveFile + ".\n";
    text += "Report a problem at " + issueTracker + ".\n";
    return text;
}

// pad.ini: the buttons of a game controller that the player gives each of the
// seven controls, written by the controls screen beside controls.ini.
//
//     jump = A, X
//     start = Start
//
// Buttons go by the names the controls screen shows ("A", "Back",
// "D-pad Left", "Left Shoulder"); a control not named keeps its usual
// buttons, less those the file gives another.
#include "platform/sdl/sdl_settings.h"

#include "platform/printable_text.h"

#include <SDL.h>

#include <sstream>

// Turns the text of pad.ini into a table of buttons per control, and such a table back into text.
// Reading goes in two passes: each line is checked and stored in a table of what the file gives,
// then controls still at zero are filled from the defaults. Nothing is kept between calls, and
// both directions share the same name tables, so what is written can be read back.
const ControlButtons DefaultControlButtons = {
    {1, 1, 1, 1, 1, 1, 1},
    {
        {SDL_CONTROLLER_BUTTON_DPAD_UP},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {SDL_CONTROLLER_BUTTON_A},
        {SDL_CONTROLLER_BUTTON_B},
        {SDL_CONTROLLER_BUTTON_START},
    },
};

namespace {

// Indexed by SDL's button value, so the order must follow SDL's enum; an entry short would leave a
// null pointer for ButtonNamed to compare.
constexpr const char* ButtonNames[SDL_CONTROLLER_BUTTON_MAX] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "Left Stick",
    "Right Stick",
    "Left Shoulder",
    "Right Shoulder",
    "D-pad Up",
    "D-pad Down",
    "D-pad Left",
    "D-pad Right",
    "Misc",
    "Paddle 1",
    "Paddle 2",
    "Paddle 3",
    "Paddle 4",
    "Touchpad",
};

std::string Trimmed(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r");
    // All blank: substr from npos would throw.
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Case is ignored. The comparison stops at a zero byte, so the search for one keeps "A" followed
// by a zero and more text from passing as "A".
int ButtonNamed(const std::string& name)
{
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; b++)
        if (SDL_strcasecmp(name.c_str(), ButtonNames[b]) == 0 && name.find('\0') == std::string::npos) return b;
    return -1;
}

int ControlNamed(const std::string& name)
{
    for (int c = 0; c < BoundControlCount; c++)
        if (name == ControlFileNames[c]) return c;
    return -1;
}

bool TakenByFile(const ControlButtons& read, SDL_GameControllerButton button)
{
    for (int c = 0; c < BoundControlCount; c++)
        for (int b = 0; b < read.count[c]; b++)
            if (read.buttons[c][b] == button) return true;
    return false;
}

std::string ReadButtonLine(const std::string& line, ControlButtons& read)
{
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return "expected 'control = button, button ...'";
    const std::string name = Trimmed(line.substr(0, equals));
    const int control = ControlNamed(name);
    if (control < 0) return "unknown control '" + PrintableText(name) + "' (up, down, left, right, jump, run or start)";
    // Filled as a copy, so a line that fails halfway leaves an earlier good line for the same
    // control in force.
    ControlButtons next = read;
    // A later line replaces an earlier one: "jump = A" then "jump = X" leaves X alone.
    next.count[control] = 0;
    std::stringstream items(line.substr(equals + 1));
    std::string item;
    while (std::getline(items, item, ',')) {
        const int button = ButtonNamed(Trimmed(item));
        if (button < 0) return "unknown button '" + PrintableText(Trimmed(item)) + "'";
        // Checked before the store, so a fifth button never lands past the control's row.
        if (next.count[control] == MaxButtonsPerControl) return "more than 4 buttons for " + name;
        next.buttons[control][next.count[control]++] = (SDL_GameControllerButton)button;
    }
    // A count of zero means "not named" to ReadPadButtonsText, so an empty list is refused.
    if (next.count[control] == 0) return "no button for " + name;
    read = next;
    return "";
}

} // namespace

const char* PadButtonName(SDL_GameControllerButton button)
{
    return button >= 0 && button < SDL_CONTROLLER_BUTTON_MAX ? ButtonNames[button] : "";
}

ControlButtons ReadPadButtonsText(const std::string& text, const std::string& name, std::string& report)
{
    ControlButtons read{};
    std::stringstream lines(text);
    std::string line;
    // Blank and comment lines are counted too, so reported numbers match the file.
    for (int number = 1; std::getline(lines, line); number++) {
        const std::string content = Trimmed(line);
        if (content.empty() || content[0] == '#' || content[0] == ';') continue;
        const std::string why = ReadButtonLine(content, read);
        if (!why.empty()) report += name + ":" + std::to_string(number) + ": " + why + "\n";
    }
    // Needs the whole file read first, since a later line may take a default. With "jump = B"
    // alone, jump gets B, and run, whose only default is B, ends with none.
    ControlButtons buttons{};
    for (int c = 0; c < BoundControlCount; c++) {
        const bool own = read.count[c] > 0;
        const ControlButtons& from = own ? read : DefaultControlButtons;
        for (int b = 0; b < from.count[c]; b++)
            if (own || !TakenByFile(read, from.buttons[c][b]))
                buttons.buttons[c][buttons.count[c]++] = from.buttons[c][b];
    }
    return buttons;
}

std::string PadButtonsText(const ControlButtons& buttons)
{
    std::string text = "# KOBLE PIPSA: the game controller's buttons of the seven controls, as the\n"
                       "# controls screen keeps them. The stick always steers.\n";
    for (int c = 0; c < BoundControlCount; c++) {
        // "run =" would be refused on reading, so a control without buttons gets no line.
        if (buttons.count[c] == 0) continue;
        text += std::string(ControlFileNames[c]) + " =";
        for (int b = 0; b < buttons.count[c]; b++)
            text += std::string(b ? ", " : " ") + ButtonNames[buttons.buttons[c][b]];
        text += "\n";
    }
    return text;
}

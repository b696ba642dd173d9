// A fault that stops the game before its window opens, shown where a player
// who started it from the desktop's menu will see it.
#pragma once

// Shows text in a message box and waits for it to be closed, where there is
// a display to show it on; does nothing otherwise (no display, or SDL asked
// for none: SDL_VIDEODRIVER dummy or offscreen).
void ShowFaultBox(const char* text);

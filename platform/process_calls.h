// Processes by their numbers, as the system gives them: which file a
// process of the game wrote aside, and whether it still runs. The build
// picks the system's version.
#pragma once

// This process's number.
long ThisProcessNumber();
// True only when no process of that number runs: one that cannot be asked
// about (another user's) still counts as running.
bool ProcessGone(long number);

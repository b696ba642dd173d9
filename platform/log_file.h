// What the game says, kept for a player who started it from the desktop's
// menu and never saw a terminal: every line written to stderr also goes to
// a log file, which keeps the last few runs only.
#pragma once

#include <string>

// Called first thing by the game. From now on stderr also writes to the file
// at path (its folder made if need be), after a line naming this run. A log
// that cannot be kept is said once on stderr; "" keeps none. The game goes
// on either way.
void StartLogFile(const std::string& path, const std::string& run);

// The lines this run has written to stderr so far (the last ones, when
// there were many), for a message box.
std::string LinesSaidSoFar();

// How a log file is kept short: the runs in old (each begins with a line
// starting with RunMark), the last ones that fit, then this run's first
// line. Shared with the tests.
constexpr const char* RunMark = "== ";
constexpr int KeptRuns = 3;
constexpr size_t KeptBytes = 64 * 1024;
std::string TrimmedLog(const std::string& old);
// The runs kept fit in KeptBytes, so of an old log only its last TailRead
// bytes are read, however large it has grown: start-up takes as long with
// any log.
constexpr size_t TailRead = 2 * KeptBytes;

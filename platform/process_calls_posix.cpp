/*
 * Answers both questions with the POSIX calls getpid and kill.
 */
#include "platform/process_calls.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

long ThisProcessNumber() { return (long)getpid(); }

// Signal 0 delivers nothing and only checks; EPERM means it still runs.
bool ProcessGone(long number) { return kill((pid_t)number, 0) != 0 && errno == ESRCH; }

// A TCP connection to a split timer on this machine or the local network,
// that never waits: every call returns at once, so a frame is never held up
// by a timer that is slow, gone or not there yet. The game talks to
// LiveSplit Server through it (app/split_timers.h). A build without sockets
// (the web page) opens none.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr intptr_t NoSplitSocket = -1;
// The system's room for bytes on their way to the timer.
constexpr int SplitSocketRoom = 16 << 10;

enum SplitSocketStatus { SplitSocketConnecting, SplitSocketOpen, SplitSocketBroken };

// Starts connecting to a numeric IPv4 or IPv6 address, or "localhost", at
// port; NoSplitSocket when no connection can be started: a name that is no
// address (looking a name up could wait), no network, or no sockets here.
intptr_t OpenSplitSocket(const char* host, int port);
// Where the connection stands, asked without waiting.
SplitSocketStatus SplitSocketState(intptr_t socket);
// Hands the system what it takes of the bytes now: the count taken, 0 when
// it takes none now, -1 once the connection is broken.
long SendOnSplitSocket(intptr_t socket, const char* bytes, size_t count);
// Reads and drops whatever the other end sent; false once it has closed the
// connection or it broke.
bool DrainSplitSocket(intptr_t socket);
void CloseSplitSocket(intptr_t socket);

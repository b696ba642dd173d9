// A build without sockets, the web page: no split timer is ever connected.
#include "platform/split_socket.h"

intptr_t OpenSplitSocket(const char*, int) { return NoSplitSocket; }
SplitSocketStatus SplitSocketState(intptr_t) { return SplitSocketBroken; }
long SendOnSplitSocket(intptr_t, const char*, size_t) { return -1; }
bool DrainSplitSocket(intptr_t) { return false; }
void CloseSplitSocket(intptr_t) {}

// The split timer's connection through Winsock, never waiting.
#include "platform/split_socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstring>
#include <string>

namespace {

// Winsock must be started before any other socket call, getaddrinfo included. The static does it
// once and keeps the answer, so after a failure every OpenSplitSocket returns NoSplitSocket.
bool WinsockStarted()
{
    static const bool started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

} // namespace

intptr_t OpenSplitSocket(const char* host, int port)
{
    if (!WinsockStarted()) return NoSplitSocket;
    // AI_NUMERICHOST below refuses names, so localhost becomes its IPv4 address first.
    const std::string name = std::strcmp(host, "localhost") == 0 ? "127.0.0.1" : host;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return NoSplitSocket;
    const SOCKET s = socket(found->ai_family, SOCK_STREAM, IPPROTO_TCP);
    if (s == INVALID_SOCKET) {
        freeaddrinfo(found);
        return NoSplitSocket;
    }
    u_long nonBlocking = 1;
    const BOOL on = TRUE;
    // Set before connect, which would otherwise wait for the timer to answer; send and recv below
    // rely on it too, having no flag of their own.
    ioctlsocket(s, FIONBIO, &nonBlocking);
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, (const char*)&on, sizeof on);
    setsockopt(s, SOL_SOCKET, SO_SNDBUF, (const char*)&SplitSocketRoom, sizeof SplitSocketRoom);
    const int started = connect(s, found->ai_addr, (int)found->ai_addrlen);
    freeaddrinfo(found);
    // WSAEWOULDBLOCK means the attempt is under way, not failed.
    if (started != 0 && WSAGetLastError() != WSAEWOULDBLOCK) {
        closesocket(s);
        return NoSplitSocket;
    }
    return (intptr_t)s;
}

SplitSocketStatus SplitSocketState(intptr_t socket)
{
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET((SOCKET)socket, &writable);
    FD_SET((SOCKET)socket, &failed);
    timeval now{0, 0};
    // The zero timeout makes select answer at once; a null one would wait. Winsock ignores the
    // first argument.
    if (select(0, nullptr, &writable, &failed, &now) == SOCKET_ERROR) return SplitSocketBroken;
    // Winsock reports a failed connection attempt in the except set, while writable means it
    // succeeded.
    if (FD_ISSET((SOCKET)socket, &failed)) return SplitSocketBroken;
    return FD_ISSET((SOCKET)socket, &writable) ? SplitSocketOpen : SplitSocketConnecting;
}

long SendOnSplitSocket(intptr_t socket, const char* bytes, size_t count)
{
    const int sent = send((SOCKET)socket, bytes, (int)count, 0);
    if (sent != SOCKET_ERROR) return sent;
    return WSAGetLastError() == WSAEWOULDBLOCK ? 0 : -1;
}

bool DrainSplitSocket(intptr_t socket)
{
    char dropped[512];
    for (;;) {
        const int got = recv((SOCKET)socket, dropped, sizeof dropped, 0);
        if (got > 0) continue;
        if (got == 0) return false;
        // Nothing left to read is the one error that leaves the connection standing.
        return WSAGetLastError() == WSAEWOULDBLOCK;
    }
}

void CloseSplitSocket(intptr_t socket) { closesocket((SOCKET)socket); }

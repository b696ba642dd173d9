/*
 * Opens a stream socket that never blocks and hands its descriptor to the caller as the handle, to
 * be closed with CloseSplitSocket. The connection may still be in the making when OpenSplitSocket
 * returns; SplitSocketState tells how it went, and nothing is remembered here between calls.
 */
#include "platform/split_socket.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

intptr_t OpenSplitSocket(const char* host, int port)
{
    const std::string name = std::strcmp(host, "localhost") == 0 ? "127.0.0.1" : host;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return NoSplitSocket;
    const int s = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) {
        freeaddrinfo(found);
        return NoSplitSocket;
    }
    // Each command goes out as it is written, not held back to fill a packet;
    // and the commands, a few bytes a frame, need little room on the way: a
    // timer that stopped reading is found within a minute of play, not after
    // megabytes.
    const int on = 1;
    setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    setsockopt(s, SOL_SOCKET, SO_SNDBUF, &SplitSocketRoom, sizeof SplitSocketRoom);
    const int started = connect(s, found->ai_addr, found->ai_addrlen);
    freeaddrinfo(found);
    // A non-blocking connect normally answers EINPROGRESS: the attempt goes on, and
    // SplitSocketState sees how it ends.
    if (started != 0 && errno != EINPROGRESS) {
        close(s);
        return NoSplitSocket;
    }
    return s;
}

SplitSocketStatus SplitSocketState(intptr_t socket)
{
    pollfd p{(int)socket, POLLOUT, 0};
    if (poll(&p, 1, 0) < 0) return SplitSocketBroken;
    if (p.revents == 0) return SplitSocketConnecting;
    int failure = 0;
    socklen_t size = sizeof failure;
    // A refused connection ends the wait as well, so the socket's own error must be read before it
    // counts as open.
    if (getsockopt((int)socket, SOL_SOCKET, SO_ERROR, &failure, &size) != 0 || failure != 0) return SplitSocketBroken;
    return (p.revents & (POLLERR | POLLHUP)) ? SplitSocketBroken : SplitSocketOpen;
}

long SendOnSplitSocket(intptr_t socket, const char* bytes, size_t count)
{
    // Without MSG_NOSIGNAL, sending on a connection the timer closed could raise SIGPIPE, which
    // ends the process by default; here it comes back as -1.
    const ssize_t sent = send((int)socket, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0) return (long)sent;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

bool DrainSplitSocket(intptr_t socket)
{
    char dropped[512];
    for (;;) {
        // 1200 waiting bytes can go in reads of 512, 512 and 176; the next finds none and answers
        // EAGAIN, which means still connected.
        const ssize_t got = recv((int)socket, dropped, sizeof dropped, MSG_DONTWAIT);
        if (got > 0) continue;
        if (got == 0) return false;
        return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
    }
}

void CloseSplitSocket(intptr_t socket) { close((int)socket); }

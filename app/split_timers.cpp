/*
 * Tells outside split timers about the run in two ways: through the memory block Autosplit and by
 * text commands to LiveSplit Server. On each TellSplitTimers call FollowRun turns changes in the
 * clock into queued lines, UpdateBlock fills the block using the split counts FollowRun keeps in
 * Link, and KeepConnection opens the socket or empties the queue into it. Link follows the run
 * even with no connection, so a timer that connects late can be caught up.
 */
#include "app/split_timers.h"

#include "app/autosplit_block.h"
#include "app/frame_loop.h"
#include "app/player_settings.h"
#include "platform/split_socket.h"
#include "scenes/scene.h"

#include <cstdio>

volatile AutosplitBlock Autosplit = {{'K', 'O', 'B', 'L', 'E', 'P', 'I', 'P', 'S', 'A', '-', 'S', 'P', 'L', 'I', 'T'},
                                     1,
                                     sizeof(AutosplitBlock),
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     0,
                                     AutosplitNoRun,
                                     0};

SplitLinkFigures SplitLink;

namespace {

// The connection, and the run as the timer has been told it.
struct LinkState {
    intptr_t socket = NoSplitSocket;
    bool open = false;
    std::string address; // the address in use
    std::string waiting; // lines the system has not yet taken
    // Starts at the full wait, so the first try is made at once.
    long framesSinceTry = SplitRetryFrames;
    bool running = false;
    bool finished = false;
    int splits = 0;        // the stages cleared the timer has been told of
    int splitsAtStart = 0; // and those the clock counted before this run
};

LinkState Link;

void UpdateBlock(const RunClock& clock)
{
    // Raised before and after the writes: a reader that sees it change during its read knows the
    // figures may be mixed.
    Autosplit.sequence = Autosplit.sequence + 1;
    Autosplit.scene = SceneId;
    Autosplit.frames = Autosplit.frames + 1;
    Autosplit.gameFrames = clock.gameFrames;
    Autosplit.world = Player.world;
    Autosplit.stage = Player.stage;
    Autosplit.run = clock.gameRunning ? AutosplitRunning : clock.gameFinished ? AutosplitFinished : AutosplitNoRun;
    // The clock's count carries on after a game over: with 3 splits at the start and 5 now, this
    // run has 2.
    Autosplit.splits = Link.running || Link.finished ? clock.splitCount - Link.splitsAtStart : 0;
    Autosplit.sequence = Autosplit.sequence + 1;
}

// A line for the timer, when one is listening.
void Send(const std::string& line)
{
    if (Link.open) Link.waiting += line + "\r\n";
}

void SendTime(long frames) { Send("setgametime " + SplitTimeText(frames)); }

void Close()
{
    if (Link.socket != NoSplitSocket) CloseSplitSocket(Link.socket);
    Link.socket = NoSplitSocket;
    Link.open = false;
    // Unsent lines go too, since half a line must not open the next connection.
    Link.waiting.clear();
    Link.framesSinceTry = 0;
}

void Drop()
{
    Close();
    SplitLink.dropped++;
}

// What the run did in this frame, in the timer's commands.
void FollowRun(const RunClock& clock)
{
    if (clock.gameRunning && !Link.running) {
        Link.running = true;
        Link.finished = false;
        Link.splits = clock.splitCount;
        Link.splitsAtStart = clock.splitCount;
        // The timer's own game time is paused so that it shows the times sent and does not run on
        // between them.
        for (const char* line : {"reset", "starttimer", "initgametime", "pausegametime"}) Send(line);
        SendTime(clock.gameFrames);
        return;
    }
    if (!Link.running) return;
    // Reaching the closing room is a split of its own, after the last stage's. The time goes first
    // so that the split takes this frame's.
    if (clock.splitCount > Link.splits || (clock.gameFinished && !Link.finished)) {
        Link.splits = clock.splitCount;
        Link.finished = clock.gameFinished;
        SendTime(clock.gameFrames);
        Send("split");
    } else if (clock.gameRunning) {
        SendTime(clock.gameFrames);
    }
    if (!clock.gameRunning) {
        // A game over clears the timer, while a finished run stays on show.
        if (!clock.gameFinished) Send("reset");
        Link.running = false;
    }
}

// A timer found while a run is going is told the run so far.
void CatchUp(const RunClock& clock)
{
    if (!Link.running) return;
    // Lines sent before the connection opened were discarded, so the start is repeated here.
    // Stages already cleared are not split again.
    for (const char* line : {"starttimer", "initgametime", "pausegametime"}) Send(line);
    SendTime(clock.gameFrames);
}

void TryToConnect()
{
    if (++Link.framesSinceTry < SplitRetryFrames) return;
    Link.framesSinceTry = 0;
    std::string host;
    int port = 0;
    if (!ReadSplitAddress(Link.address, host, port)) return;
    SplitLink.attempts++;
    Link.socket = OpenSplitSocket(host.c_str(), port);
}

void KeepConnection(const RunClock& clock)
{
    if (Settings.livesplit != Link.address) {
        Close();
        Link.address = Settings.livesplit;
        // Must follow Close, which sets the wait back to 0; a new address is then tried in this
        // same call.
        Link.framesSinceTry = SplitRetryFrames;
    }
    if (Link.address.empty()) return;
    if (Link.socket == NoSplitSocket) return TryToConnect();
    if (!Link.open) {
        const SplitSocketStatus state = SplitSocketState(Link.socket);
        // Asked again on the next call, so the game does not wait for the connection.
        if (state == SplitSocketConnecting) return;
        if (state == SplitSocketBroken) return Close();
        Link.open = true;
        SplitLink.connected++;
        CatchUp(clock);
    }
    if (!DrainSplitSocket(Link.socket)) return Drop();
    while (!Link.waiting.empty()) {
        const long sent = SendOnSplitSocket(Link.socket, Link.waiting.data(), Link.waiting.size());
        if (sent < 0) return Drop();
        if (sent == 0) break;
        // The system may take only part of a line; the rest stays in front and goes first next
        // time.
        Link.waiting.erase(0, (size_t)sent);
    }
    // Without this limit, a timer that stopped reading would make the queue grow for as long as
    // the game runs.
    if (Link.waiting.size() > SplitWaitingMost) Drop();
}

} // namespace

void TellSplitTimers(const RunClock& clock)
{
    FollowRun(clock);
    UpdateBlock(clock);
    KeepConnection(clock);
    SplitLink.waiting = Link.waiting.size();
    if (SplitLink.waiting > SplitLink.mostWaiting) SplitLink.mostWaiting = SplitLink.waiting;
}

void ResetSplitTimers()
{
    // The socket has to be closed before Link is overwritten, or its handle would be lost.
    Close();
    Link = LinkState{};
    SplitLink = SplitLinkFigures{};
    Autosplit.frames = 0;
}

std::string SplitTimeText(long frames)
{
    // A frame is 1000 / 60 = 50 / 3 ms. Multiplying first keeps the fraction until the end: 100
    // frames give 1666 ms, "0:00:01.666".
    const long ms = frames * 50 / 3;
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld.%03ld", ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
    return text;
}

bool ReadSplitAddress(const std::string& text, std::string& host, int& port)
{
    const size_t colon = text.rfind(':');
    // The length counts the colon, so 6 allows five digits, which also keeps the port from
    // overflowing. The last colon is used because a host in brackets may hold colons itself.
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() || text.size() - colon > 6) return false;
    port = 0;
    for (size_t i = colon + 1; i < text.size(); i++) {
        if (text[i] < '0' || text[i] > '9') return false;
        port = port * 10 + (text[i] - '0');
    }
    if (port < 1 || port > 65535) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // Refuses spaces, control characters, bytes outside ASCII and brackets left unpaired or empty.
    // On a refusal host is unchanged, but port may already be written.
    for (char c : host)
        if (c <= ' ' || c > '~' || c == '[' || c == ']') return false;
    return !host.empty();
}

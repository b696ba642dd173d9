/*
 * Sends one recording to a scoreboard over HTTP and turns the answer into an exit status. The
 * board and name given by the caller are completed from board.ini, the recording is parsed here
 * first, and its text is then posted as it was read. Fields are picked out of the JSON reply by
 * text search. Each step that fails prints its reason and returns, so nothing is sent until the
 * board, the name, the recording and the address have passed.
 */
#include "programs/desktop/submit_run.h"

#include "platform/file_text.h"
#include "recording/replay.h"

#include <httplib.h>

#include <cctype>
#include <cstdio>
#include <regex>
#include <sstream>

namespace {

// board.ini: `key = value` lines, `#` comments; the keys it knows.
void ReadBoardSettings(const std::string& folder, std::string& address, std::string& name)
{
    std::string text, error;
    // A file that cannot be read is no error here: the values stay as they were, and SubmitRun
    // reports whichever is still empty.
    if (folder.empty() || !ReadFileText(folder + "/board.ini", 64 * 1024, text, error)) return;
    std::istringstream lines(text);
    std::string line;
    const std::regex setting(R"(^\s*(address|name)\s*=\s*(.*?)\s*$)");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, setting)) continue;
        // Only an empty value is filled, so the command line wins over the file, and an earlier
        // line over a later one.
        if (m[1] == "address" && address.empty()) address = m[2];
        if (m[1] == "name" && name.empty()) name = m[2];
    }
}

std::string QueryEscaped(const std::string& text)
{
    std::string out;
    // Unsigned, because isalnum must not be given a negative value and %02X must give two digits:
    // the UTF-8 bytes C3 A9 become "%C3%A9".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += (char)c;
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        out += escaped;
    }
    return out;
}

// Finds the first "name": followed directly by a string or a whole number, and gives a string
// without its quotes; "score":120 gives "120". Anything else gives "".
std::string JsonField(const std::string& json, const std::string& name)
{
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + name + "\":(\"([^\"]*)\"|-?\\d+)"))) return "";
    return m[2].matched ? m[2].str() : m[1].str();
}

} // namespace

int SubmitRun(const std::string& file, std::string board, std::string name, const std::string& settingsFolder)
{
    ReadBoardSettings(settingsFolder, board, name);
    if (board.empty()) {
        std::fprintf(stderr, "koble-pipsa: no board to send to: give --board URL, or address = URL in %s/board.ini\n",
                     settingsFolder.c_str());
        return 2;
    }
    if (name.empty()) {
        std::fprintf(stderr, "koble-pipsa: give your name on the board: --name NAME, or name = NAME in %s/board.ini\n",
                     settingsFolder.c_str());
        return 2;
    }
    std::string text, error;
    Replay replay;
    // The parsed replay is not used further; parsing only stops a file that is no replay from
    // being sent.
    if (!ReadFileText(file, MaxReplayBytes, text, error) || !ParseReplay(text, replay, error)) {
        std::fprintf(stderr, "koble-pipsa: %s: %s\n", file.c_str(), error.c_str());
        return 1;
    }
    // "http://host:port/base": the library takes the scheme, host and port;
    // the rest is where the board's own paths begin.
    std::smatch m;
    if (!std::regex_match(board, m, std::regex(R"(^(https?://[^/]+)(/.*?)?/?$)"))) {
        std::fprintf(stderr, "koble-pipsa: the board's address is not http://HOST[:PORT][/PATH]: %s\n", board.c_str());
        return 2;
    }
    httplib::Client client(m[1].str());
    client.set_connection_timeout(10);
    // In seconds; the longest wait is for the reply, since it carries the verdict of a run the
    // board has to play first.
    client.set_read_timeout(120);
    client.set_write_timeout(60);
    const auto res = client.Post((m[2].str() + "/runs?name=" + QueryEscaped(name)).c_str(), text, "text/plain");
    if (!res) {
        std::fprintf(stderr, "koble-pipsa: cannot reach the board at %s: %s\n", board.c_str(),
                     httplib::to_string(res.error()).c_str());
        return 1;
    }
    if (res->status != 200 && res->status != 201) {
        const std::string why = JsonField(res->body, "error");
        std::fprintf(stderr, "koble-pipsa: the board refused the run (%d): %s\n", res->status,
                     why.empty() ? res->body.c_str() : why.c_str());
        return 1;
    }
    const std::string verdict = JsonField(res->body, "verdict");
    std::printf("The board played the run: %s, run %s, score %s, %s frames, reached %s\n%s", verdict.c_str(),
                JsonField(res->body, "id").c_str(), JsonField(res->body, "score").c_str(),
                JsonField(res->body, "frames").c_str(), JsonField(res->body, "reached").c_str(), res->body.c_str());
    // A reply without a verdict field also ends here as 3.
    return verdict == "verified" ? 0 : 3;
}

// A board started by a test on the loopback, on a port of its own, its log
// kept in a file; stopped (and waited for) when the test is done with it,
// however the test ends.
#pragma once

#include "tests/support/own_home.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// A file of the test's own scratch folder.
inline std::string Temp(const std::string& name) { return (ThisTest().temp / name).string(); }

// A whole-number field of a JSON answer, -1 when missing.
inline long long JsonNumber(const std::string& json, const std::string& name)
{
    std::smatch m;
    if (!std::regex_search(json, m, std::regex("\"" + name + "\":(-?\\d+)"))) return -1;
    return std::stoll(m[1]);
}

inline std::string ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

struct BoardProcess {
    pid_t pid = -1;
    int port = 0;
    std::string log;

    BoardProcess() = default;
    BoardProcess(const BoardProcess&) = delete;
    BoardProcess& operator=(const BoardProcess&) = delete;
    ~BoardProcess() { Stop(); }

    // Starts the board with these options and waits (up to 20 s) for it to
    // say where it listens. False, with its log, when it did not.
    bool Start(const std::vector<std::string>& options, const std::string& logPath)
    {
        log = logPath;
        std::filesystem::remove(log);
        // A board that closes a connection while a test still writes to it
        // is an answer to read, not the test's end.
        signal(SIGPIPE, SIG_IGN);
        const pid_t test = getpid();
        pid = fork();
        if (pid == 0) {
            // The board goes with the test, however the test ends, and keeps
            // none of the test's own output open.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != test) _exit(125);
            std::vector<std::string> args = {std::string(GAME_DIR) + "/koble-pipsa-board", "--listen", "127.0.0.1:0"};
            args.insert(args.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            if (!freopen(log.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
            execv(argv[0], argv.data());
            _exit(127);
        }
        const std::regex listening("listening on 127\\.0\\.0\\.1:(\\d+)");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            std::smatch m;
            const std::string text = ReadWhole(log);
            if (std::regex_search(text, m, listening)) {
                port = std::stoi(m[1]);
                return true;
            }
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void Kill(int signal)
    {
        if (pid <= 0) return;
        kill(pid, signal);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
    }

    void Stop() { Kill(SIGKILL); }

    httplib::Client Client() const
    {
        httplib::Client client("127.0.0.1", port);
        client.set_connection_timeout(5);
        client.set_read_timeout(60);
        client.set_write_timeout(30);
        return client;
    }
};

// What the board answers to a request written by hand (head and as much of
// the body as the test sends), read until the board closes or 10 s pass.
inline std::string RawRequest(int port, const std::string& request)
{
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons((uint16_t)port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval wait{10, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    std::string answer;
    if (connect(s, (sockaddr*)&to, sizeof to) == 0 && send(s, request.data(), request.size(), MSG_NOSIGNAL) > 0) {
        char buffer[4096];
        ssize_t n;
        while ((n = recv(s, buffer, sizeof buffer, 0)) > 0) answer.append(buffer, (size_t)n);
    }
    close(s);
    return answer;
}

// The name as a query parameter: letters and digits as they are, every other
// byte as %XX.
inline std::string QueryEscaped(const std::string& text)
{
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c)) out += (char)c;
        else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

// POST /runs?name=NAME with the recording as its body.
inline httplib::Result Submit(httplib::Client& client, const std::string& name, const std::string& body)
{
    return client.Post(("/runs?name=" + QueryEscaped(name)).c_str(), body, "text/plain");
}

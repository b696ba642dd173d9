// A PostgreSQL server of the test's own, made in a temporary folder with
// Debian's postgresql: initdb, pg_ctl, a Unix socket in the folder and no
// TCP port, run as nobody when the test runs as root (the server refuses
// root). Stopped when the test is done, and by a watchdog should the test
// die first.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <glob.h>
#include <string>

struct PostgresServer {
    std::string bin;    // the folder of initdb and pg_ctl
    std::string folder; // the server's data, socket and log
    bool running = false;
    std::string failure; // why it could not start

    PostgresServer() = default;
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;
    ~PostgresServer() { Stop(); }

    // As this user, when root; a shell command line.
    std::string AsServerUser(const std::string& command) const
    {
        return geteuid() == 0 ? "runuser -u nobody -- " + command : command;
    }

    // Debian's newest server, "" when none is installed.
    static std::string FindBin()
    {
        glob_t found{};
        std::string bin;
        if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
            bin = std::filesystem::path(found.gl_pathv[found.gl_pathc - 1]).parent_path().string();
        globfree(&found);
        return bin;
    }

    // Makes the cluster and starts the server (with `settings`, -c lines for
    // the server); false with why in `failure`.
    bool Start(const std::string& where, const std::string& settings = "")
    {
        bin = FindBin();
        folder = where;
        if (bin.empty()) {
            failure = "postgresql is not installed";
            return false;
        }
        std::filesystem::create_directories(folder);
        chmod(folder.c_str(), 0777);
        if (!std::filesystem::exists(folder + "/data")) {
            const std::string init =
                AsServerUser(bin + "/initdb -D " + folder + "/data -U board --auth=trust -E UTF8 " +
                             "--locale=C --no-sync >" + folder + "/initdb.log 2>&1");
            if (std::system(init.c_str()) != 0) {
                failure = "initdb failed, see " + folder + "/initdb.log";
                return false;
            }
        }
        return Restart(settings);
    }

    bool Restart(const std::string& settings = "")
    {
        Stop();
        const std::string start =
            AsServerUser(bin + "/pg_ctl -D " + folder + "/data -w -t 30 -l " + folder + "/server.log -o \"-k " +
                         folder + " -c listen_addresses='' " + settings + "\" start >/dev/null 2>&1");
        running = std::system(start.c_str()) == 0;
        if (!running) {
            failure = "the server did not start, see " + folder + "/server.log";
            return false;
        }
        // Should this test die without stopping it, the server goes with it.
        const std::string watchdog = "(while kill -0 " + std::to_string(getpid()) + " 2>/dev/null; do sleep 1; done; " +
                                     AsServerUser(bin + "/pg_ctl -D " + folder + "/data -m immediate stop") +
                                     ") >/dev/null 2>&1 &";
        if (std::system(watchdog.c_str()) != 0) failure = "the watchdog did not start";
        return true;
    }

    void Stop()
    {
        if (!running) return;
        const std::string stop = AsServerUser(bin + "/pg_ctl -D " + folder + "/data -w -t 30 -m immediate stop");
        if (std::system((stop + " >/dev/null 2>&1").c_str()) != 0) failure = "the server did not stop";
        running = false;
    }

    // The address a board is given.
    std::string Address() const { return "postgresql://board@/postgres?host=" + folder; }
};

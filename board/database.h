// The board's database: an SQLite file on this machine, or a PostgreSQL
// server several boards share. Every statement takes its values as bound
// parameters ($1, $2, ... in both), never in its text.
#pragma once

#include <libpq-fe.h>
#include <sqlite3.h>

#include <mutex>
#include <string>
#include <vector>

struct SqlValue {
    enum Kind { Text, Integer, Bytes } kind;
    std::string text; // the text, the bytes, or the number written out
};

inline SqlValue SqlText(const std::string& text) { return SqlValue{SqlValue::Text, text}; }
inline SqlValue SqlInteger(long long value) { return SqlValue{SqlValue::Integer, std::to_string(value)}; }
inline SqlValue SqlBytes(const std::string& bytes) { return SqlValue{SqlValue::Bytes, bytes}; }

using SqlRow = std::vector<std::string>;

struct Database {
    sqlite3* lite = nullptr;
    PGconn* pg = nullptr;
    std::string where;          // the file or the server's address, for messages (without a password)
    std::mutex lock;            // one statement or transaction at a time on the connection
    bool inTransaction = false; // a lost connection is made again only between transactions
};

// Opens "postgresql://..." (or "postgres://...") on a server, anything else
// as an SQLite file, made when missing.
bool OpenDatabase(const std::string& where, Database& db, std::string& error);
void CloseDatabase(Database& db);
bool IsPostgres(const Database& db);

// Runs one statement; its rows, every column as text (bytes columns as their
// bytes), go to `rows` when given. Called with db.lock held.
bool SqlRun(Database& db, const char* sql, const std::vector<SqlValue>& values, std::vector<SqlRow>* rows,
            std::string& error);

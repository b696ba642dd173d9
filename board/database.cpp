#include "board/database.h"

#include <cstring>

namespace {

bool OpenSqlite(const std::string& path, Database& db, std::string& error)
{
    if (sqlite3_open_v2(path.c_str(), &db.lite, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        error = db.lite ? sqlite3_errmsg(db.lite) : "out of memory";
        sqlite3_close(db.lite);
        db.lite = nullptr;
        return false;
    }
    // Other boards may share the file: a writer waits for another's turn.
    // An acknowledged run is on the disk: the log is pushed at each commit.
    sqlite3_busy_timeout(db.lite, 10000);
    std::vector<SqlRow> rows;
    return SqlRun(db, "PRAGMA journal_mode=WAL", {}, &rows, error) &&
           SqlRun(db, "PRAGMA synchronous=FULL", {}, nullptr, error) &&
           SqlRun(db, "PRAGMA foreign_keys=ON", {}, nullptr, error);
}

bool SqliteRun(Database& db, const char* sql, const std::vector<SqlValue>& values, std::vector<SqlRow>* rows,
               std::string& error)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db.lite, sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db.lite);
        return false;
    }
    for (size_t i = 0; i < values.size(); i++) {
        const SqlValue& v = values[i];
        const int at = (int)i + 1;
        if (v.kind == SqlValue::Integer) sqlite3_bind_int64(statement, at, std::stoll(v.text));
        else if (v.kind == SqlValue::Bytes)
            sqlite3_bind_blob64(statement, at, v.text.data(), v.text.size(), SQLITE_TRANSIENT);
        else sqlite3_bind_text64(statement, at, v.text.data(), v.text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    int step;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        if (!rows) continue;
        SqlRow row;
        for (int c = 0; c < sqlite3_column_count(statement); c++) {
            const void* bytes = sqlite3_column_blob(statement, c);
            const int size = sqlite3_column_bytes(statement, c);
            row.emplace_back(bytes ? std::string((const char*)bytes, (size_t)size) : std::string());
        }
        rows->push_back(std::move(row));
    }
    if (step != SQLITE_DONE) error = sqlite3_errmsg(db.lite);
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

enum class Ran { Done, Failed, Lost };

// Lost: the server never answered (no SQL state came back), as when it
// restarted under an open connection.
Ran PostgresRunOnce(Database& db, const char* sql, const std::vector<SqlValue>& values, std::vector<SqlRow>* rows,
                    std::string& error)
{
    std::vector<const char*> texts;
    std::vector<int> lengths, formats;
    for (const SqlValue& v : values) {
        texts.push_back(v.text.c_str());
        lengths.push_back((int)v.text.size());
        formats.push_back(v.kind == SqlValue::Bytes ? 1 : 0);
    }
    // Bytes come back as bytes only in the binary form, which every column
    // of such a statement then takes: those statements ask for bytes alone.
    const bool binary = std::strstr(sql, "SELECT body") == sql;
    PGresult* result = PQexecParams(db.pg, sql, (int)values.size(), nullptr, texts.data(), lengths.data(),
                                    formats.data(), binary ? 1 : 0);
    const ExecStatusType status = PQresultStatus(result);
    const bool done = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    const bool answered = PQresultErrorField(result, PG_DIAG_SQLSTATE) != nullptr;
    if (!done) {
        error = PQerrorMessage(db.pg);
        while (!error.empty() && error.back() == '\n') error.pop_back();
    }
    if (done && rows) {
        for (int r = 0; r < PQntuples(result); r++) {
            SqlRow row;
            for (int c = 0; c < PQnfields(result); c++)
                row.emplace_back(PQgetvalue(result, r, c), (size_t)PQgetlength(result, r, c));
            rows->push_back(std::move(row));
        }
    }
    PQclear(result);
    return done ? Ran::Done : answered && PQstatus(db.pg) == CONNECTION_OK ? Ran::Failed : Ran::Lost;
}

// A connection lost (the server restarted) is made again and the statement
// tried once more, unless it was inside a transaction, which the server has
// rolled back: then the statement fails and the transaction with it.
bool PostgresRun(Database& db, const char* sql, const std::vector<SqlValue>& values, std::vector<SqlRow>* rows,
                 std::string& error)
{
    const Ran ran = PostgresRunOnce(db, sql, values, rows, error);
    if (ran != Ran::Lost || db.inTransaction) return ran == Ran::Done;
    PQreset(db.pg);
    return PQstatus(db.pg) == CONNECTION_OK && PostgresRunOnce(db, sql, values, rows, error) == Ran::Done;
}

// The address without its password, for messages and the log.
std::string ShownAddress(const std::string& where)
{
    const size_t scheme = where.find("://");
    const size_t at = where.find('@');
    if (scheme == std::string::npos || at == std::string::npos) return where;
    const size_t colon = where.find(':', scheme + 3);
    if (colon == std::string::npos || colon > at) return where;
    return where.substr(0, colon) + ":***" + where.substr(at);
}

} // namespace

bool OpenDatabase(const std::string& where, Database& db, std::string& error)
{
    const bool postgres = where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
    db.where = postgres ? ShownAddress(where) : where;
    if (!postgres) return OpenSqlite(where, db, error);
    db.pg = PQconnectdb(where.c_str());
    if (PQstatus(db.pg) != CONNECTION_OK) {
        error = PQerrorMessage(db.pg);
        while (!error.empty() && error.back() == '\n') error.pop_back();
        PQfinish(db.pg);
        db.pg = nullptr;
        return false;
    }
    return true;
}

void CloseDatabase(Database& db)
{
    if (db.lite) sqlite3_close(db.lite);
    if (db.pg) PQfinish(db.pg);
    db.lite = nullptr;
    db.pg = nullptr;
}

bool IsPostgres(const Database& db) { return db.pg != nullptr; }

bool SqlRun(Database& db, const char* sql, const std::vector<SqlValue>& values, std::vector<SqlRow>* rows,
            std::string& error)
{
    return db.pg ? PostgresRun(db, sql, values, rows, error) : SqliteRun(db, sql, values, rows, error);
}

/*
 * Keeps runs, and the figure each holds in its categories, in two linked tables reached through
 * SqlRun, and names the categories and the direction they are ranked in. Each function that
 * queries for a caller takes db.lock itself and keeps it until it returns; the mutex is not
 * recursive, so none of them may call another, and the helpers above them expect it held. Writes
 * of several statements go through Transaction, which rolls back on any early return. A missing
 * row is reported through `found` or an empty list, while false means that the database failed.
 */
#include "board/run_store.h"

#include <ctime>

namespace {

// The two databases differ only in how a table numbers its rows and names
// bytes; a schema made by one board while another starts is made once.
const char* const SqliteSchema[] = {
    ("CREATE TABLE IF NOT EXISTS runs (id INTEGER PRIMARY KEY AUTOINCREMENT, digest TEXT NOT NULL UNIQUE,"
     " name TEXT NOT NULL, submitted INTEGER NOT NULL, version TEXT NOT NULL, verdict TEXT NOT NULL,"
     " frames INTEGER NOT NULL, score INTEGER NOT NULL, reached TEXT NOT NULL, difference TEXT NOT NULL,"
     " body BLOB NOT NULL)"),
    ("CREATE TABLE IF NOT EXISTS ranks (run_id INTEGER NOT NULL REFERENCES runs(id), category TEXT NOT NULL,"
     " figure INTEGER NOT NULL, PRIMARY KEY (category, run_id))"),
    "CREATE INDEX IF NOT EXISTS ranks_by_figure ON ranks (category, figure, run_id)",
    "CREATE TABLE IF NOT EXISTS health (id INTEGER PRIMARY KEY, checked INTEGER NOT NULL)",
};

// The advisory lock comes first and lasts until the transaction ends. A second board starting at
// the same time waits there, then finds the tables made; without it, two CREATE TABLE IF NOT
// EXISTS running together can still collide in PostgreSQL.
const char* const PostgresSchema[] = {
    "SELECT pg_advisory_xact_lock(3636)",
    ("CREATE TABLE IF NOT EXISTS runs (id BIGSERIAL PRIMARY KEY, digest TEXT NOT NULL UNIQUE,"
     " name TEXT NOT NULL, submitted BIGINT NOT NULL, version TEXT NOT NULL, verdict TEXT NOT NULL,"
     " frames BIGINT NOT NULL, score BIGINT NOT NULL, reached TEXT NOT NULL, difference TEXT NOT NULL,"
     " body BYTEA NOT NULL)"),
    ("CREATE TABLE IF NOT EXISTS ranks (run_id BIGINT NOT NULL REFERENCES runs(id), category TEXT NOT NULL,"
     " figure BIGINT NOT NULL, PRIMARY KEY (category, run_id))"),
    "CREATE INDEX IF NOT EXISTS ranks_by_figure ON ranks (category, figure, run_id)",
    "CREATE TABLE IF NOT EXISTS health (id INTEGER PRIMARY KEY, checked BIGINT NOT NULL)",
};

// RunFromRow reads these columns by position, so a change of order here must be made there too.
// The recording itself is left out, so listing runs does not load their bodies. The space at the
// end lets callers append their clause.
constexpr const char* RunColumns =
    "SELECT id, name, submitted, version, verdict, frames, score, reached, difference FROM runs ";

StoredRun RunFromRow(const SqlRow& row)
{
    StoredRun run;
    run.id = std::stoll(row[0]);
    run.name = row[1];
    run.submitted = std::stoll(row[2]);
    run.version = row[3];
    run.verdict = row[4];
    run.frames = std::stoll(row[5]);
    run.score = std::stoll(row[6]);
    run.reached = row[7];
    run.difference = row[8];
    return run;
}

// A transaction: every statement or none. Rolled back unless committed.
struct Transaction {
    // The caller must hold db.lock for the whole life of this object, as its destructor may still
    // run a statement.
    Database& db;
    bool open = false;
    explicit Transaction(Database& d) : db(d) {}
    bool Begin(std::string& error)
    {
        // IMMEDIATE takes SQLite's write lock at once, so any wait for another writer happens here
        // and not halfway through the statements.
        open = SqlRun(db, IsPostgres(db) ? "BEGIN" : "BEGIN IMMEDIATE", {}, nullptr, error);
        // While this is set, a lost PostgreSQL connection is not made again: a statement retried
        // on a new one would run outside the transaction, without the statements before it.
        db.inTransaction = open;
        return open;
    }
    bool Commit(std::string& error)
    {
        // Cleared before the attempt because a failed commit is rolled back right here, and the
        // destructor must not do it a second time.
        open = false;
        const bool committed = SqlRun(db, "COMMIT", {}, nullptr, error);
        std::string ignored;
        if (!committed) SqlRun(db, "ROLLBACK", {}, nullptr, ignored);
        // Reset only after COMMIT has run. A COMMIT retried on a new connection would report
        // success with nothing to commit, and the run would be lost while its sender was told it
        // was kept.
        db.inTransaction = false;
        return committed;
    }
    ~Transaction()
    {
        // The rollback's own error goes here, so the caller still gets the one that caused it.
        std::string ignored;
        if (open) SqlRun(db, "ROLLBACK", {}, nullptr, ignored);
        db.inTransaction = false;
    }
};

bool FindLocked(Database& db, const std::string& digest, StoredRun& run, bool& found, std::string& error)
{
    std::vector<SqlRow> rows;
    if (!SqlRun(db, (std::string(RunColumns) + "WHERE digest = $1").c_str(), {SqlText(digest)}, &rows, error))
        return false;
    found = !rows.empty();
    if (found) run = RunFromRow(rows[0]);
    return true;
}

} // namespace

bool PrepareStore(Database& db, std::string& error)
{
    std::lock_guard<std::mutex> held(db.lock);
    // Tables already made need no write: a board on a database it can only
    // read still shows the runs it has.
    std::vector<SqlRow> rows;
    std::string missing;
    // The probes run before the transaction begins, since in PostgreSQL a failed statement would
    // spoil the rest of it. Their errors go to `missing`, because an absent table is expected on a
    // first start.
    if (SqlRun(db, "SELECT id FROM runs LIMIT 1", {}, &rows, missing) &&
        SqlRun(db, "SELECT run_id FROM ranks LIMIT 1", {}, &rows, missing) &&
        SqlRun(db, "SELECT id FROM health LIMIT 1", {}, &rows, missing))
        return true;
    Transaction t(db);
    if (!t.Begin(error)) return false;
    if (IsPostgres(db)) {
        std::vector<SqlRow> rows;
        for (const char* sql : PostgresSchema)
            if (!SqlRun(db, sql, {}, &rows, error)) return false;
    } else {
        for (const char* sql : SqliteSchema)
            if (!SqlRun(db, sql, {}, nullptr, error)) return false;
    }
    return t.Commit(error);
}

bool FindRun(Database& db, const std::string& digest, StoredRun& run, bool& found, std::string& error)
{
    std::lock_guard<std::mutex> held(db.lock);
    return FindLocked(db, digest, run, found, error);
}

bool AddRun(Database& db, const std::string& digest, const std::string& body, const std::vector<RunRank>& ranks,
            StoredRun& run, bool& added, std::string& error)
{
    std::lock_guard<std::mutex> held(db.lock);
    // Declared after the lock guard and so destroyed before it: a rollback still runs with the
    // lock held.
    Transaction t(db);
    if (!t.Begin(error)) return false;
    run.submitted = (long long)std::time(nullptr);
    std::vector<SqlRow> rows;
    // On a digest already kept, DO NOTHING makes RETURNING give no row, which is how a duplicate
    // is told from a new run. A plain insert would fail instead, and PostgreSQL would then refuse
    // the lookup that follows.
    if (!SqlRun(db,
                "INSERT INTO runs (digest, name, submitted, version, verdict, frames, score, reached, difference, body)"
                " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) ON CONFLICT (digest) DO NOTHING RETURNING id",
                {SqlText(digest), SqlText(run.name), SqlInteger(run.submitted), SqlText(run.version),
                 SqlText(run.verdict), SqlInteger(run.frames), SqlInteger(run.score), SqlText(run.reached),
                 SqlText(run.difference), SqlBytes(body)},
                &rows, error))
        return false;
    added = !rows.empty();
    // Say two requests both found no run and both played it: the second to insert lands here and
    // gets the first one's run in `run`, name and time included. Nothing was written, so the
    // transaction is left to roll back.
    if (!added) {
        bool found = false;
        return FindLocked(db, digest, run, found, error) && found;
    }
    run.id = std::stoll(rows[0][0]);
    // The ranks go in with their run, after it because they refer to its id. If one fails, the run
    // is rolled back too, so no run is stored with part of its ranks.
    for (const RunRank& rank : ranks) {
        if (!SqlRun(db, "INSERT INTO ranks (run_id, category, figure) VALUES ($1, $2, $3)",
                    {SqlInteger(run.id), SqlText(rank.category), SqlInteger(rank.figure)}, nullptr, error))
            return false;
    }
    return t.Commit(error);
}

bool RunRanks(Database& db, long long id, std::vector<RunRank>& ranks, std::string& error)
{
    std::lock_guard<std::mutex> held(db.lock);
    std::vector<SqlRow> rows;
    if (!SqlRun(db, "SELECT category, figure FROM ranks WHERE run_id = $1 ORDER BY category", {SqlInteger(id)}, &rows,
                error))
        return false;
    // Cleared only once the query has succeeded. A run without ranks, or an unknown id, gives an
    // empty list and true.
    ranks.clear();
    for (const SqlRow& row : rows) ranks.push_back(RunRank{row[0], std::stoll(row[1])});
    return true;
}

// Equal figures go to the lower id, the run kept first, in both orders. With 500 for run 7, 500
// for run 3 and 400 for run 9, highest first gives 3, 7, 9 and lowest first gives 9, 3, 7.
bool RankRuns(Database& db, const std::string& category, int limit, std::vector<RankedRun>& ranked, std::string& error)
{
    // The order is the category's, chosen here, never taken from a request.
    const char* sql = HighestFirst(category)
                          ? "SELECT r.id, r.name, r.submitted, k.figure FROM ranks k JOIN runs r ON r.id = k.run_id"
                            " WHERE k.category = $1 ORDER BY k.figure DESC, r.id LIMIT $2"
                          : "SELECT r.id, r.name, r.submitted, k.figure FROM ranks k JOIN runs r ON r.id = k.run_id"
                            " WHERE k.category = $1 ORDER BY k.figure, r.id LIMIT $2";
    std::lock_guard<std::mutex> held(db.lock);
    std::vector<SqlRow> rows;
    if (!SqlRun(db, sql, {SqlText(category), SqlInteger(limit)}, &rows, error)) return false;
    ranked.clear();
    for (const SqlRow& row : rows)
        ranked.push_back(RankedRun{std::stoll(row[0]), row[1], std::stoll(row[2]), std::stoll(row[3])});
    return true;
}

bool LatestRuns(Database& db, int limit, std::vector<StoredRun>& runs, std::string& error)
{
    std::lock_guard<std::mutex> held(db.lock);
    std::vector<SqlRow> rows;
    // Ordered by id and not by `submitted`, which comes from the clock of whichever board took the
    // run.
    if (!SqlRun(db, (std::string(RunColumns) + "ORDER BY id DESC LIMIT $1").c_str(), {SqlInteger(limit)}, &rows, error))
        return false;
    runs.clear();
    for (const SqlRow& row : rows) runs.push_back(RunFromRow(row));
    return true;
}

bool RunFile(Database& db, long long id, std::string& body, bool& found, std::string& error)
{
    std::lock_guard<std::mutex> held(db.lock);
    std::vector<SqlRow> rows;
    // The statement must begin with "SELECT body" and ask for nothing else: PostgresRunOnce goes
    // by that beginning to fetch the raw bytes.
    if (!SqlRun(db, "SELECT body FROM runs WHERE id = $1", {SqlInteger(id)}, &rows, error)) return false;
    found = !rows.empty();
    if (found) body = rows[0][0];
    return true;
}

bool StoreTakesRuns(Database& db, std::string& error)
{
    std::lock_guard<std::mutex> held(db.lock);
    // A real write, since a read would still succeed on a database that takes no more. It uses the
    // one row with id 1 again each time, so the table does not grow.
    return SqlRun(db,
                  "INSERT INTO health (id, checked) VALUES (1, $1) ON CONFLICT (id) DO UPDATE SET checked = "
                  "excluded.checked",
                  {SqlInteger((long long)std::time(nullptr))}, nullptr, error);
}

std::vector<std::string> Categories()
{
    std::vector<std::string> all = {"game-score", "game-time"};
    for (int world = 1; world <= 3; world++)
        for (int stage = 1; stage <= 4; stage++)
            all.push_back("stage-" + std::to_string(world) + "-" + std::to_string(stage));
    // The count is fixed before the loop appends to the same list: 2 game categories and 3 x 4
    // stages make 14, and their assisted twins bring it to 28. Index 14 is the twin of index 0,
    // "game-score".
    const size_t plain = all.size();
    for (size_t i = 0; i < plain; i++) all.push_back(AssistedCategory + all[i]);
    return all;
}

bool IsCategory(const std::string& category)
{
    for (const std::string& known : Categories())
        if (known == category) return true;
    return false;
}

// Only the two score categories rank the largest figure first. Any other name gives false, so
// times rank from the smallest.
bool HighestFirst(const std::string& category)
{
    return category == "game-score" || category == std::string(AssistedCategory) + "game-score";
}

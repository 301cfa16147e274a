/*
 * Stores recorded periods in SQLite or PostgreSQL and answers counts, pages, charts and index
 * values from them. The constructor opens a connection under its own name and runs prepareSchema,
 * so the tables exist for later calls. The reading methods turn the installation's text into a key
 * through installationKey, and an unknown one gives an empty result. insert and remove change two
 * tables in one transaction, periods with the rows and period_hours with their hourly sums, and
 * chart relies on the two agreeing. Query and execute raise the failures they detect as
 * HistoryError, worded by reasonOf.
 */
#include "history_database.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <sqlite3.h>

#include "file_io.h"
#include "history_cell.h"
#include "history_error.h"
#include "periods_page.h"
#include "text.h"

namespace vorn {

namespace {

bool isSQLite(const HistoryLocation& l) { return l.kind == HistoryLocation::Kind::SQLite; }

// SQLite's primary result codes that the user can act on.
enum SqliteCode : int { kBusy = 5, kLocked = 6, kReadOnly = 8, kCorrupt = 11, kFull = 13, kCantOpen = 14, kNotADatabase = 26 };

// Chooses the user's sentence for an error. The SQLite codes listed above get their own; a
// PostgreSQL error, another code or none falls through to the last line, which carries the
// database's text, or Qt's where the database gives none.
QString reasonOf(const HistoryLocation& location, const QSqlError& error) {
    const QString name = location.shownName();
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (isSQLite(location)) {
        bool numeric = false;
        // The low byte is the primary code and the higher bits hold detail: 517 & 0xff is 5, so
        // that variant of busy also reaches kBusy. Text that is no number leaves numeric false and
        // skips the switch.
        const int code = error.nativeErrorCode().toInt(&numeric) & 0xff;
        if (numeric) {
            switch (code) {
            case kBusy:
            case kLocked: return name + QStringLiteral(" está bloqueado por outra janela ou outro programa.");
            case kReadOnly: return name + QStringLiteral(" é somente leitura.");
            case kCorrupt:
            case kNotADatabase: return name + QStringLiteral(" está corrompido (%1).").arg(text);
            case kFull: return name + QStringLiteral(" está cheio: não há mais espaço no disco.");
            case kCantOpen: return name + QStringLiteral(" não pode ser aberto: a pasta ou o arquivo não o permite (%1).").arg(text);
            default: break;
            }
        }
    }
    return name + QStringLiteral(" não pode ser usado: %1.").arg(text);
}

// Qt finds connections by name across the whole process, so two objects must not share one. The
// atomic counter keeps names distinct even when objects are made in several threads.
QString newConnectionName() {
    static std::atomic<long> next{0};
    return QStringLiteral("vorn-history-%1").arg(next++);
}

const char* realType(const HistoryLocation& l) { return isSQLite(l) ? "REAL" : "DOUBLE PRECISION"; }

// The order is that of HistoryEntry::cells: insert binds the cells in it and entries reads them
// back by position, so both depend on this list.
constexpr const char* kCellColumns = "c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10";

constexpr std::int64_t kHour = 3600 * 1000;  // milliseconds
// Ranges of up to two days are charted from the periods themselves, longer ones from the sums of
// each hour (a point an hour at the least).
constexpr std::int64_t kChartedSpan = 48 * kHour;

// The hour a time falls in, as the database's integer division gives it.
std::int64_t hourOf(std::int64_t time) { return time / kHour; }

}  // namespace

QString HistoryLocation::shownName() const {
    if (kind == Kind::SQLite)
        return QStringLiteral("O histórico ") + QString::fromStdString(quotedFileName(file.toStdString()));
    // Both values go in with one call, so a "%2" within the host stays text and is not replaced by
    // the database's name.
    return QStringLiteral("O histórico em “%1/%2”").arg(host, database);
}

// A statement of the connection: every failure a HistoryError.
class HistoryDatabase::Query {
public:
    // Looks the connection up by name without opening it (the false) and prepares at once, so a
    // mistake in the SQL raises here and not in run.
    Query(HistoryDatabase& db, const QString& sql) : db_(db), query_(QSqlDatabase::database(db.connection_, false)) {
        query_.setForwardOnly(true);
        if (!query_.prepare(sql)) fail();
    }
    // Values fill the question marks from left to right, so the bind calls must follow the order
    // of the SQL. After run the positions start over, which lets insert use one prepared statement
    // for many entries.
    Query& bind(const QVariant& value) {
        query_.addBindValue(value);
        return *this;
    }
    Query& run() {
        if (!query_.exec()) fail();
        return *this;
    }
    bool next() { return query_.next(); }
    QVariant value(int i) const { return query_.value(i); }
    std::int64_t number(int i) const { return query_.value(i).toLongLong(); }
    std::string text(int i) const { return query_.value(i).toString().toStdString(); }
    [[noreturn]] void fail() { throw HistoryError(reasonOf(db_.location_, query_.lastError()).toStdString()); }

private:
    HistoryDatabase& db_;
    QSqlQuery query_;
};

// Transactions and the schema's statements, which a server does not prepare.
void HistoryDatabase::execute(const QString& sql) {
    QSqlQuery q(QSqlDatabase::database(connection_, false));
    if (!q.exec(sql)) throw HistoryError(reasonOf(location_, q.lastError()).toStdString());
}

// The order matters: options before open, the integrity check before the schema is touched, and
// prepareSchema last, once the journal mode and the page limit are set.
HistoryDatabase::HistoryDatabase(const HistoryLocation& location, bool checkIntegrity)
    : location_(location), connection_(newConnectionName()) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(isSQLite(location) ? "QSQLITE" : "QPSQL", connection_);
        if (!db.isValid()) {
            QSqlDatabase::removeDatabase(connection_);
            throw HistoryError((location.shownName() +
                                QStringLiteral(" não pode ser usado: o driver de banco de dados do Qt não está instalado."))
                                   .toStdString());
        }
        if (isSQLite(location)) {
            db.setDatabaseName(location.file);
            // Another window that writes holds the lock for a moment only: wait that long (ms).
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
        } else {
            db.setHostName(location.host);
            db.setPort(location.port);
            db.setDatabaseName(location.database);
            db.setUserName(location.user);
            db.setPassword(location.password);
            db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        }
        if (!db.open()) {
            const QSqlError error = db.lastError();
            // Qt wants no handle in use when a connection is removed, so the local one is let go
            // first; the error was copied before that.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connection_);
            throw HistoryError(reasonOf(location, error).toStdString());
        }
    }
    try {
        if (isSQLite(location)) {
            if (checkIntegrity) {
                Query check(*this, "PRAGMA integrity_check");
                check.run();
                if (check.next() && check.text(0) != "ok") {
                    // The first of its findings says enough; there may be thousands.
                    QString finding = check.value(0).toString().section(QLatin1Char('\n'), 0, 0);
                    if (check.value(0).toString().contains(QLatin1Char('\n')))
                        finding += QLatin1Char(' ') + check.value(0).toString().section(QLatin1Char('\n'), 1, 1).left(120);
                    throw HistoryError((location.shownName() + QStringLiteral(" está corrompido (%1).").arg(finding)).toStdString());
                }
            }
            Query(*this, "PRAGMA journal_mode=WAL").run();
            // SQLite keeps this limit with the connection and not in the file, so it is set at
            // each opening. 25600 pages of 4 KiB allow 100 MiB; a write that needs more fails as
            // kFull.
            if (location.pageLimit > 0) Query(*this, QStringLiteral("PRAGMA max_page_count=%1").arg(location.pageLimit)).run();
        }
        prepareSchema();
    } catch (...) {
        // A constructor that raises gets no destructor call, so the connection is closed and
        // removed here. The queries of the try block are already destroyed, and db ended with its
        // own block.
        QSqlDatabase::database(connection_, false).close();
        QSqlDatabase::removeDatabase(connection_);
        throw;
    }
}

HistoryDatabase::~HistoryDatabase() {
    QSqlDatabase::database(connection_, false).close();
    QSqlDatabase::removeDatabase(connection_);
}

// Creates the tables in a new database, or checks the version of an existing one, in a single
// transaction. A creation that fails halfway is rolled back, so no tables are left without their
// version row.
void HistoryDatabase::prepareSchema() {
    // Takes the writer's lock at once, so that a locked or read-only file shows here.
    execute(isSQLite(location_) ? "BEGIN IMMEDIATE" : "BEGIN");
    try {
        execute("CREATE TABLE IF NOT EXISTS vorn_schema (version INTEGER NOT NULL)");
        Query version(*this, "SELECT MAX(version) FROM vorn_schema");
        version.run();
        // MAX over an empty table still gives one row, with a null in it, so null is what tells a
        // new database from one with a version.
        const QVariant found = version.next() ? version.value(0) : QVariant();
        if (found.isNull()) {
            const QString key = isSQLite(location_) ? "INTEGER PRIMARY KEY" : "BIGSERIAL PRIMARY KEY";
            execute("CREATE TABLE installations (id " + key + ", identity TEXT NOT NULL UNIQUE)");
            execute("CREATE TABLE periods (id " + key +
                             ", installation BIGINT NOT NULL REFERENCES installations(id), recorded_at BIGINT NOT NULL,"
                             " origin INTEGER NOT NULL, label TEXT NOT NULL, c0 TEXT NOT NULL, c1 TEXT NOT NULL,"
                             " c2 TEXT NOT NULL, c3 TEXT NOT NULL, c4 TEXT NOT NULL, c5 TEXT NOT NULL,"
                             " c6 TEXT NOT NULL, c7 TEXT NOT NULL, c8 TEXT NOT NULL, c9 TEXT NOT NULL,"
                             " c10 TEXT NOT NULL)");
            execute("CREATE INDEX periods_by_time ON periods (installation, recorded_at, id)");
            // Per installation and hour, the count and the sums that the chart of a long range reads.
            execute(QStringLiteral("CREATE TABLE period_hours (installation BIGINT NOT NULL, hour BIGINT NOT NULL,"
                                        " periods BIGINT NOT NULL, vorni %1 NOT NULL, qe %1 NOT NULL, qs %1 NOT NULL,"
                                        " PRIMARY KEY (installation, hour))")
                        .arg(realType(location_)));
            Query(*this, "INSERT INTO vorn_schema (version) VALUES (?)").bind(kHistorySchema).run();
        } else if (found.toLongLong() != kHistorySchema) {
            const auto schema = found.toLongLong();
            throw HistoryError((location_.shownName() +
                                (schema > kHistorySchema
                                     ? QStringLiteral(" foi criado por uma versão mais nova do programa (esquema %1; "
                                                      "esta versão usa o esquema %2).")
                                     : QStringLiteral(" tem um esquema desconhecido (%1; esta versão usa o esquema %2)."))
                                    .arg(schema)
                                    .arg(kHistorySchema))
                                   .toStdString());
        }
        execute("COMMIT");
    } catch (...) {
        // A failure of the ROLLBACK itself is ignored, so the first error is the one that reaches
        // the caller.
        QSqlQuery(QSqlDatabase::database(connection_, false)).exec("ROLLBACK");
        throw;
    }
}

// Gives the installation's id, or -1 where it has no row; the ids that the database assigns start
// at 1. With create, ON CONFLICT leaves an existing row alone, and the SELECT finds the id in both
// cases.
std::int64_t HistoryDatabase::installationKey(const std::string& installation, bool create) {
    const QString identity = QString::fromStdString(installation);
    if (create) Query(*this, "INSERT INTO installations (identity) VALUES (?) ON CONFLICT DO NOTHING").bind(identity).run();
    Query key(*this, "SELECT id FROM installations WHERE identity = ?");
    key.bind(identity).run();
    return key.next() ? key.number(0) : -1;
}

void HistoryDatabase::insert(std::span<const HistoryEntry> entries) {
    if (entries.empty()) return;
    execute("BEGIN");
    try {
        std::string keyFor;
        std::int64_t key = -1;
        Query add(*this, QStringLiteral("INSERT INTO periods (installation, recorded_at, origin, label, %1)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                             .arg(kCellColumns));
        // The first period of an hour makes the row with a count of 1, and later ones add to it: a
        // qe of 2 and then of 3 leaves periods 2 and qe 5, from which chart gets the mean 2.5.
        Query hour(*this, "INSERT INTO period_hours (installation, hour, periods, vorni, qe, qs) VALUES (?, ?, 1, ?, ?, ?)"
                          " ON CONFLICT (installation, hour) DO UPDATE SET periods = period_hours.periods + 1,"
                          " vorni = period_hours.vorni + excluded.vorni, qe = period_hours.qe + excluded.qe,"
                          " qs = period_hours.qs + excluded.qs");
        for (const HistoryEntry& e : entries) {
            // The key is kept while the installation stays the same, so a run of entries for one
            // installation costs a single lookup.
            if (key < 0 || e.installation != keyFor) {
                key = installationKey(e.installation, true);
                keyFor = e.installation;
            }
            add.bind(QVariant::fromValue<qlonglong>(key)).bind(QVariant::fromValue<qlonglong>(e.recordedAt));
            add.bind(static_cast<int>(e.origin)).bind(QString::fromStdString(e.label));
            for (const std::string& cell : e.cells) add.bind(QString::fromStdString(cell));
            add.run();
            // A cell that is no number adds 0 to its sum, while its period still counts. These
            // columns must be the ones that remove sums again as c10, c3 and c5, or a removal
            // would change the meaning of the hours it rebuilds.
            const auto value = [&](int column) { return parseDouble(e.cells[static_cast<std::size_t>(column)], '.').value_or(0); };
            hour.bind(QVariant::fromValue<qlonglong>(key)).bind(QVariant::fromValue<qlonglong>(hourOf(e.recordedAt)));
            hour.bind(value(kColumnVORNi)).bind(value(kColumnQe)).bind(value(kColumnQs)).run();
        }
        execute("COMMIT");
    } catch (...) {
        QSqlQuery(QSqlDatabase::database(connection_, false)).exec("ROLLBACK");
        throw;
    }
}

namespace {

// Half open: a period at the upper end is left out, so adjoining ranges share none. Queries that
// append this must bind the key, from and to first, in this order.
constexpr const char* kInRange = " WHERE installation = ? AND recorded_at >= ? AND recorded_at < ?";

}  // namespace

std::int64_t HistoryDatabase::count(const std::string& installation, TimeRange range) {
    const std::int64_t key = installationKey(installation, false);
    if (key < 0) return 0;
    Query q(*this, QStringLiteral("SELECT COUNT(*) FROM periods") + kInRange);
    q.bind(QVariant::fromValue<qlonglong>(key)).bind(QVariant::fromValue<qlonglong>(range.from));
    q.bind(QVariant::fromValue<qlonglong>(range.to)).run();
    return q.next() ? q.number(0) : 0;
}

std::optional<HistoryEntry> HistoryDatabase::last(const std::string& installation) {
    auto newest = entries(installation, {}, 1);
    if (newest.empty()) return std::nullopt;
    return std::move(newest.front());
}

std::vector<HistoryEntry> HistoryDatabase::entries(const std::string& installation, TimeRange range,
                                                   std::int64_t limit, std::int64_t offset) {
    std::vector<HistoryEntry> found;
    const std::int64_t key = installationKey(installation, false);
    if (key < 0) return found;
    // id settles the order of equal times, so pages cut by LIMIT and OFFSET neither repeat nor
    // skip a row while the table stays unchanged.
    Query q(*this, QStringLiteral("SELECT recorded_at, origin, label, %1 FROM periods").arg(kCellColumns) + kInRange +
                       " ORDER BY recorded_at DESC, id DESC LIMIT ? OFFSET ?");
    q.bind(QVariant::fromValue<qlonglong>(key)).bind(QVariant::fromValue<qlonglong>(range.from));
    q.bind(QVariant::fromValue<qlonglong>(range.to)).bind(QVariant::fromValue<qlonglong>(limit));
    q.bind(QVariant::fromValue<qlonglong>(offset)).run();
    while (q.next()) {
        HistoryEntry& e = found.emplace_back();
        e.installation = installation;
        e.recordedAt = q.number(0);
        const auto origin = q.number(1);
        // A stored number outside 0 to Sensor, such as -1, is read as Hand instead of being cast
        // to the enum.
        e.origin = origin >= 0 && origin <= static_cast<int>(PeriodOrigin::Sensor) ? static_cast<PeriodOrigin>(origin)
                                                                                   : PeriodOrigin::Hand;
        e.label = q.text(2);
        for (int c = 0; c < kGridColumns; ++c) e.cells[static_cast<std::size_t>(c)] = q.text(3 + c);
    }
    return found;
}

std::vector<PeriodValues> HistoryDatabase::setIndexValues(const std::string& installation, TimeRange range) {
    std::vector<PeriodValues> values;
    const std::int64_t key = installationKey(installation, false);
    if (key < 0) return values;
    values.reserve(static_cast<std::size_t>(count(installation, range)));
    if (isSQLite(location_)) {
        readSetIndexValues(key, range, values);
        return values;
    }
    Query q(*this, QStringLiteral("SELECT c2, c3, c4, c5 FROM periods") + kInRange + " ORDER BY recorded_at, id");
    q.bind(QVariant::fromValue<qlonglong>(key)).bind(QVariant::fromValue<qlonglong>(range.from));
    q.bind(QVariant::fromValue<qlonglong>(range.to)).run();
    // The cells are read as the periods table reads its own, a point for the separator.
    const auto cell = [&](int i) { return cellValue(q.value(i).toString().toStdString()); };
    while (q.next()) values.push_back({cell(0), cell(1), cell(2), cell(3)});
    return values;
}

// Qt's rows of values cost more than the arithmetic: a million periods are read through SQLite's
// own interface on the connection that Qt's driver holds.
void HistoryDatabase::readSetIndexValues(std::int64_t key, TimeRange range, std::vector<PeriodValues>& values) {
    // The driver hands out its connection inside a QVariant. The type's name is checked before the
    // cast, since reading another type as sqlite3* would follow a wrong pointer.
    const QVariant handle = QSqlDatabase::database(connection_, false).driver()->handle();
    sqlite3* db = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.data()) : nullptr;
    if (!db) throw HistoryError((location_.shownName() + QStringLiteral(" não pode ser lido.")).toStdString());
    sqlite3_stmt* statement = nullptr;
    const std::string sql = std::string("SELECT c2, c3, c4, c5 FROM periods") + kInRange + " ORDER BY recorded_at, id";
    // The message is copied before finalize, which may replace it. statement is captured by
    // reference, so this serves a failed step as well as a failed prepare, where it is null and
    // finalize does nothing.
    const auto fail = [&] {
        const QString text = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        throw HistoryError((location_.shownName() + QStringLiteral(" não pode ser lido: %1.").arg(text)).toStdString());
    };
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) fail();
    sqlite3_bind_int64(statement, 1, key);
    sqlite3_bind_int64(statement, 2, range.from);
    sqlite3_bind_int64(statement, 3, range.to);
    const auto cell = [&](int i) {
        // The text is fetched before its byte count, so the count is that of the text. The pointer
        // holds only until the next step, and cellValue has made a number of it by then.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        return cellValue(text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, i))) : std::string_view());
    };
    int step = SQLITE_ROW;
    try {
        while ((step = sqlite3_step(statement)) == SQLITE_ROW) values.push_back({cell(0), cell(1), cell(2), cell(3)});
    } catch (...) {
        // cellValue raises for a cell that is no number; without this the statement would stay
        // open on the connection.
        sqlite3_finalize(statement);
        throw;
    }
    // The loop ends on anything but a row. Only SQLITE_DONE means that the range was read to its
    // end; fail finalizes the statement itself before it raises.
    if (step != SQLITE_DONE) fail();
    sqlite3_finalize(statement);
}

std::optional<TimeRange> HistoryDatabase::extent(const std::string& installation) {
    const std::int64_t key = installationKey(installation, false);
    if (key < 0) return std::nullopt;
    // Two searches of the index: MIN and MAX together would read all of it.
    const auto end = [&](const char* order) -> std::optional<std::int64_t> {
        Query q(*this, QStringLiteral("SELECT recorded_at FROM periods WHERE installation = ? ORDER BY recorded_at %1 LIMIT 1").arg(order));
        q.bind(QVariant::fromValue<qlonglong>(key)).run();
        if (!q.next()) return std::nullopt;
        return q.number(0);
    };
    const auto first = end("ASC");
    if (!first) return std::nullopt;
    // The upper end of a TimeRange is left out, so 1 is added to take the last period in: times
    // 1000 and 5000 give 1000 to 5001.
    return TimeRange{*first, *end("DESC") + 1};
}

// Groups whole hours of period_hours when the range is longer than kChartedSpan, and otherwise the
// periods themselves by milliseconds. A group without rows yields no point.
std::vector<HistoryChartPoint> HistoryDatabase::chart(const std::string& installation, TimeRange range, int spans) {
    std::vector<HistoryChartPoint> points;
    const auto all = extent(installation);
    if (!all || spans < 1) return points;
    // Cut to the times that hold periods: the ends of a default TimeRange would overflow in r.to -
    // r.from, and most spans would lie where there is nothing.
    const TimeRange r{std::max(range.from, all->from), std::min(range.to, all->to)};
    if (r.from >= r.to) return points;
    const std::int64_t key = installationKey(installation, false);
    if (r.to - r.from > kChartedSpan) {
        const std::int64_t first = hourOf(r.from), last = hourOf(r.to - 1);
        // Rounded up, so that no more than spans groups come out: 72 hours in 10 spans give (71 +
        // 10) / 10 = 8 hours a group, so 9 groups.
        const std::int64_t hours = std::max<std::int64_t>(1, (last - first + spans) / spans);
        // The sums are divided by the summed counts and not averaged hour by hour, so an hour with
        // many periods weighs more than one with few.
        Query q(*this, "SELECT MIN(hour), SUM(vorni) / SUM(periods), SUM(qe) / SUM(periods), SUM(qs) / SUM(periods),"
                       " SUM(periods) FROM period_hours WHERE installation = ? AND hour >= ? AND hour <= ?"
                       " GROUP BY (hour - ?) / ? ORDER BY 1");
        q.bind(QVariant::fromValue<qlonglong>(key)).bind(QVariant::fromValue<qlonglong>(first));
        q.bind(QVariant::fromValue<qlonglong>(last)).bind(QVariant::fromValue<qlonglong>(first));
        q.bind(QVariant::fromValue<qlonglong>(hours)).run();
        while (q.next())
            points.push_back({std::max(r.from, q.number(0) * kHour), q.value(1).toDouble(), q.value(2).toDouble(),
                              q.value(3).toDouble(), q.number(4)});
        return points;
    }
    // Rounded up as well: 100 ms in 30 spans give (100 + 29) / 30 = 4 ms each, so at most 25
    // groups.
    const std::int64_t span = std::max<std::int64_t>(1, (r.to - r.from + spans - 1) / spans);
    const QString real = realType(location_);
    Query q(*this, QStringLiteral("SELECT MIN(recorded_at), AVG(CAST(c10 AS %1)), AVG(CAST(c3 AS %1)),"
                                  " AVG(CAST(c5 AS %1)), COUNT(*) FROM periods")
                           .arg(real) +
                       kInRange + " GROUP BY (recorded_at - ?) / ? ORDER BY 1");
    q.bind(QVariant::fromValue<qlonglong>(key));
    q.bind(QVariant::fromValue<qlonglong>(r.from)).bind(QVariant::fromValue<qlonglong>(r.to));
    q.bind(QVariant::fromValue<qlonglong>(r.from)).bind(QVariant::fromValue<qlonglong>(span)).run();
    while (q.next())
        points.push_back({q.number(0), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.number(4)});
    return points;
}

// Deletes the rows, then builds the touched hours anew from what is left. Subtracting from the old
// sums would let rounding errors build up in them.
std::int64_t HistoryDatabase::remove(const std::string& installation, TimeRange range) {
    const std::int64_t key = installationKey(installation, false);
    if (key < 0) return 0;
    const auto all = extent(installation);
    if (!all) return 0;
    const TimeRange r{std::max(range.from, all->from), std::min(range.to, all->to)};
    if (r.from >= r.to) return 0;
    const std::int64_t removed = count(installation, r);
    const auto bindRange = [&](Query& q) {
        q.bind(QVariant::fromValue<qlonglong>(key)).bind(QVariant::fromValue<qlonglong>(r.from));
        q.bind(QVariant::fromValue<qlonglong>(r.to)).run();
    };
    execute("BEGIN");
    try {
        Query rows(*this, QStringLiteral("DELETE FROM periods") + kInRange);
        bindRange(rows);
        // The hours the range touches are summed again from the periods left in them.
        const std::int64_t first = hourOf(r.from), last = hourOf(r.to - 1);
        // These rows must go before the INSERT below, which has no ON CONFLICT and would fail on
        // the primary key.
        Query hours(*this, "DELETE FROM period_hours WHERE installation = ? AND hour >= ? AND hour <= ?");
        hours.bind(QVariant::fromValue<qlonglong>(key)).bind(QVariant::fromValue<qlonglong>(first));
        hours.bind(QVariant::fromValue<qlonglong>(last)).run();
        const QString real = realType(location_);
        // The hour's length is written into the SQL because PostgreSQL wants the selected
        // expression to match the one in GROUP BY, and two bound marks would count as different.
        // An hour left without periods gets no row.
        Query sums(*this, QStringLiteral("INSERT INTO period_hours (installation, hour, periods, vorni, qe, qs)"
                                         " SELECT installation, recorded_at / %2, COUNT(*), SUM(CAST(c10 AS %1)),"
                                         " SUM(CAST(c3 AS %1)), SUM(CAST(c5 AS %1)) FROM periods")
                                  .arg(real)
                                  .arg(kHour) +
                              kInRange + QStringLiteral(" GROUP BY installation, recorded_at / %1").arg(kHour));
        // Whole hours here, not the removed range: hours 1 to 3 are summed from 3600000 up to
        // 14400000, so the periods that remain at either side of the removal are counted again.
        sums.bind(QVariant::fromValue<qlonglong>(key)).bind(QVariant::fromValue<qlonglong>(first * kHour));
        sums.bind(QVariant::fromValue<qlonglong>((last + 1) * kHour)).run();
        execute("COMMIT");
    } catch (...) {
        QSqlQuery(QSqlDatabase::database(connection_, false)).exec("ROLLBACK");
        throw;
    }
    return removed;
}

}  // namespace vorn

/*
 * Keeps the service history in SQLite or PostgreSQL through a Qt SQL connection whose name is
 * unique to each store. Open is lazy and tries only once for each location. OpenOnce builds the
 * connection, checks a SQLite file's soundness and journal mode, then Migrate brings the schema up
 * through Step. Any failure goes through Fail, which records a notice and closes. Each query
 * method calls Open first and answers nothing or false when the store is closed. Times are kept as
 * UTC text and read back as local time; EEPROM images are kept as hex text.
 */
#include "historystore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <atomic>

namespace {

// How long SQLite waits on another connection's lock before a statement fails.
constexpr int BUSY_TIMEOUT_MS = 1000;

QString NewConnectionName()
{
    // Qt keys connections by name across the whole process, so each store needs its own name. The
    // atomic counter gives pictava-history-0, then pictava-history-1, and so on, even when stores
    // are made on different threads.
    static std::atomic<int> next{0};
    return QStringLiteral("pictava-history-%1").arg(next++);
}

// The schema step by step: step n takes a database of version n to n + 1.
// The first one builds what version 1 held, so a new database and an old
// one go the same way.
QStringList Step(int from, bool postgres)
{
    // Both key types give ids that the RETURNING id inserts hand back.
    const QString key = postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
    switch (from) {
    // Migrate has already made schema_version, hence IF NOT EXISTS there only. The other tables
    // have no such guard, so a table that already exists fails the step and rolls it back.
    case 0:
        return {
            "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)",
            "CREATE TABLE printers (id " + key
                + ", model TEXT NOT NULL, usb_id TEXT NOT NULL, ieee1394_id TEXT NOT NULL,"
                  " head_id TEXT NOT NULL, first_seen TEXT NOT NULL)",
            "CREATE TABLE repairs (id " + key
                + ", printer_id BIGINT NOT NULL REFERENCES printers(id), started TEXT NOT NULL,"
                  " ended TEXT, program_version TEXT NOT NULL, technician TEXT NOT NULL)",
            "CREATE TABLE snapshots (id " + key
                + ", repair_id BIGINT NOT NULL REFERENCES repairs(id), taken TEXT NOT NULL,"
                  " bytes TEXT NOT NULL)",
            "CREATE TABLE writes (id " + key
                + ", repair_id BIGINT NOT NULL REFERENCES repairs(id), at TEXT NOT NULL,"
                  " item TEXT NOT NULL, address INTEGER NOT NULL, before_value INTEGER,"
                  " after_value INTEGER NOT NULL, ok INTEGER NOT NULL, result TEXT NOT NULL)",
            "CREATE INDEX repairs_by_printer ON repairs(printer_id)",
            "CREATE INDEX writes_by_repair ON writes(repair_id)",
        };
    // The defaults give rows from version 1 valid values for the new NOT NULL columns; old rows
    // read back as writes with an empty name.
    case 1:
        // A name the technician gives a printer that holds no IDs yet, and
        // what a row is: a write, a value the printer stored, a print.
        return {
            "ALTER TABLE printers ADD COLUMN name TEXT NOT NULL DEFAULT ''",
            "ALTER TABLE writes ADD COLUMN kind TEXT NOT NULL DEFAULT 'write'",
        };
    // Migrate asks only for versions below SCHEMA_VERSION, so only 0 and 1 reach the cases above.
    default:
        return {};
    }
}

// A null QString binds as NULL; the texts are NOT NULL.
QString Text(const QString& text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

QString Stamp(const QDateTime& time)
{
    // Every stamp is UTC in one fixed format, so ordering by the text, as Repairs does, orders by
    // time.
    return time.toUTC().toString(Qt::ISODateWithMs);
}

QDateTime FromStamp(const QVariant& value)
{
    // A NULL column gives an invalid QDateTime, which is how an unfinished repair's end reads
    // back.
    if (value.isNull())
        return {};
    QDateTime time = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    return time.toLocalTime();
}

QString ImageText(const HistoryStore::Image& image)
{
    // The 256 bytes become 512 lowercase hex characters, which Snapshot decodes.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(image.data()), image.size()).toHex());
}

} // namespace

HistoryStore::HistoryStore(QString location)
    : location_(std::move(location))
    , connection_(NewConnectionName())
{
}

HistoryStore::~HistoryStore()
{
    // Closing also removes the named connection from Qt's registry.
    Close();
}

QSqlDatabase HistoryStore::PostgresConnection(const QString& location, const QString& connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", connectionName);
    const QUrl url(location);
    const QUrlQuery query(url);
    // A socket folder may come as ?host=/path, as libpq takes it.
    db.setHostName(query.hasQueryItem("host") ? query.queryItemValue("host") : url.host());
    // QUrl::port() gives -1 when the URL names no port, and then the ?port item is used. With
    // neither, the driver's default applies.
    if (url.port() > 0)
        db.setPort(url.port());
    else if (query.hasQueryItem("port"))
        db.setPort(query.queryItemValue("port").toInt());
    // The path keeps its leading slash, so "/shop" names the database "shop".
    db.setDatabaseName(url.path().mid(1));
    db.setUserName(url.userName());
    db.setPassword(url.password());
    return db;
}

void HistoryStore::SetLocation(const QString& location)
{
    Close();
    location_ = location;
    // Clearing the flag lets the next Open try the new place even if the old one failed.
    triedOpen_ = false;
}

bool HistoryStore::IsPostgres() const
{
    return location_.startsWith("postgresql://") || location_.startsWith("postgres://");
}

QStringList HistoryStore::TakeNotices()
{
    QStringList notices;
    // Swapping leaves notices_ empty, so each notice is handed out once.
    notices.swap(notices_);
    return notices;
}

QString HistoryStore::KindName(ChangeKind kind)
{
    switch (kind) {
    case ChangeKind::Write:
        return "write";
    case ChangeKind::Stored:
        return "stored";
    case ChangeKind::Printed:
        return "printed";
    }
    // Reached only for a value outside the enum.
    return "write";
}

HistoryStore::ChangeKind HistoryStore::KindFromName(const QString& name)
{
    if (name == "stored")
        return ChangeKind::Stored;
    if (name == "printed")
        return ChangeKind::Printed;
    // Any name other than "stored" or "printed", including "write" or an unknown one, reads as a
    // write.
    return ChangeKind::Write;
}

bool HistoryStore::Open()
{
    // After one failed attempt, every later call answers false without retrying until SetLocation
    // clears triedOpen_. An empty location keeps the store closed.
    if (open_ || triedOpen_ || location_.isEmpty())
        return open_;
    triedOpen_ = true;
    if (OpenOnce())
        return true;
    // Only a local file can be moved aside; a server or a memory database has nothing to move.
    if (IsPostgres() || location_ == ":memory:")
        return false;
    // A file that cannot be used is kept for a look, never overwritten.
    SetAside(notices_.isEmpty() ? QString() : notices_.takeLast());
    // The path is free now, so this attempt starts a new database there.
    return OpenOnce();
}

bool HistoryStore::OpenOnce()
{
    // Close removes any connection under this name before addDatabase registers it again.
    Close();
    // The connection's handle ends before a failure removes the connection.
    const QString fault = [this]() -> QString {
        QSqlDatabase db;
        if (IsPostgres()) {
            db = PostgresConnection(location_, connection_);
        } else {
            db = QSqlDatabase::addDatabase("QSQLITE", connection_);
            // Creates the file's folder, so a first run in a fresh folder can still open.
            if (location_ != ":memory:")
                QDir().mkpath(QFileInfo(location_).absolutePath());
            db.setDatabaseName(location_);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BUSY_TIMEOUT_MS));
        }
        // An invalid handle means the Qt SQL driver plugin could not be loaded.
        if (!db.isValid())
            return "The database driver is not installed";
        if (!db.open())
            return db.lastError().text();
        // Set before the checks; any later failure goes through Fail, whose Close clears it again.
        open_ = true;
        if (!IsPostgres()) {
            QSqlQuery pragma(db);
            // A sound file answers quick_check with a single "ok" row. Anything else counts as
            // damage, and Open then moves the file aside.
            if (!pragma.exec("PRAGMA quick_check") || !pragma.next() || pragma.value(0).toString() != "ok")
                return "The database is damaged";
            if (location_ != ":memory:"
                && (!pragma.exec("PRAGMA journal_mode=WAL") || !pragma.next()
                    || pragma.value(0).toString().compare("wal", Qt::CaseInsensitive) != 0))
                return "The database cannot be written";
            // SQLite enforces the REFERENCES clauses only with this set, and it must be set on
            // each new connection.
            pragma.exec("PRAGMA foreign_keys=ON");
        }
        if (!Migrate()) {
            // A failure such as a newer schema leaves no driver error, hence the fallback text.
            const QString error = db.lastError().text();
            return error.isEmpty() ? QStringLiteral("The database cannot be brought up to date") : error;
        }
        return {};
    }();
    if (!fault.isEmpty())
        return Fail(fault);
    return true;
}

bool HistoryStore::Migrate()
{
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    const bool postgres = IsPostgres();
    QSqlQuery query(db);
    // The version table comes first, outside the steps, so the steps can
    // lock it.
    if (!query.exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)"))
        return false;
    int version = 0;
    // An empty table, as in a new database, leaves version 0, and the loop builds from the first
    // step.
    if (query.exec("SELECT version FROM schema_version") && query.next())
        version = query.value(0).toInt();
    // The database is left untouched rather than altered by a program that does not know its
    // layout.
    if (version > SCHEMA_VERSION) {
        notices_ << QStringLiteral("The service history was written by a newer program (version %1).").arg(version);
        return false;
    }
    // Each step commits on its own. For example, a version-1 database runs step 1, its version is
    // set to 2, and the loop ends.
    while (version < SCHEMA_VERSION) {
        // Two programs may meet an empty shared database at once: one
        // builds, the other waits on the lock and finds it built.
        if (!db.transaction())
            return false;
        // Only PostgreSQL takes this explicit lock; on SQLite the transaction and the busy timeout
        // govern concurrent opens.
        if (postgres && !query.exec("LOCK TABLE schema_version IN EXCLUSIVE MODE")) {
            db.rollback();
            return false;
        }
        // The version is read again inside the transaction. If another program has moved it on,
        // this one rolls back and continues from that version. With no row yet, the check is
        // skipped and step 0 runs.
        if (query.exec("SELECT version FROM schema_version") && query.next()) {
            const int now = query.value(0).toInt();
            if (now != version) {
                db.rollback();
                version = now;
                continue;
            }
        }
        for (const QString& statement : Step(version, postgres)) {
            if (!query.exec(statement)) {
                db.rollback();
                return false;
            }
        }
        // The table is empty before step 0, so the first stamp inserts its single row; later steps
        // update that row, e.g. from 1 to 2.
        const bool stamped = version == 0
            ? query.exec(QStringLiteral("INSERT INTO schema_version VALUES (%1)").arg(1))
            : query.exec(QStringLiteral("UPDATE schema_version SET version = %1").arg(version + 1));
        // A failed stamp or commit undoes the whole step, so the version never runs ahead of the
        // tables.
        if (!stamped || !db.commit()) {
            db.rollback();
            return false;
        }
        ++version;
    }
    return true;
}

bool HistoryStore::Fail(const QString& what)
{
    notices_ << what;
    Close();
    return false;
}

void HistoryStore::Close()
{
    if (QSqlDatabase::contains(connection_)) {
        {
            QSqlDatabase db = QSqlDatabase::database(connection_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(connection_);
    }
    open_ = false;
}

void HistoryStore::SetAside(const QString& why)
{
    Close();
    // No file at the path, for instance when it could not be created, leaves nothing to move, only
    // a notice.
    if (!QFileInfo::exists(location_)) {
        notices_ << QStringLiteral("The service history cannot be kept in %1 (%2).").arg(location_, why);
        return;
    }
    const QString stamp = QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString aside = location_ + ".bad-" + stamp;
    // A name already taken within the same second gets -2, then -3, and so on.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = location_ + ".bad-" + stamp + "-" + QString::number(n);
    // If the rename fails, the file stays where it was and only a notice records it.
    if (!QFile::rename(location_, aside)) {
        notices_ << QStringLiteral("The service history %1 cannot be used (%2) nor moved aside.").arg(location_, why);
        return;
    }
    // The journal files belong to the old database.
    for (const char* suffix : {"-wal", "-shm"}) {
        // Moving them beside the set-aside copy keeps the new database at the old path from
        // starting with them.
        if (QFileInfo::exists(location_ + suffix))
            QFile::rename(location_ + suffix, aside + suffix);
    }
    notices_ << QStringLiteral("The service history could not be used (%1). It was moved to %2 and a new one started.")
                    .arg(why, aside);
}

std::optional<qint64> HistoryStore::FindPrinter(const PrinterKey& key)
{
    if (!Open())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // All four parts must match exactly. ORDER BY id picks the oldest row when several match.
    query.prepare("SELECT id FROM printers WHERE model = ? AND usb_id = ? AND ieee1394_id = ? AND head_id = ?"
                  " ORDER BY id");
    query.addBindValue(Text(key.model));
    query.addBindValue(Text(key.usbId));
    query.addBindValue(Text(key.ieee1394Id));
    query.addBindValue(Text(key.headId));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

std::optional<qint64> HistoryStore::FindOrAddPrinter(const PrinterKey& key)
{
    if (const std::optional<qint64> found = FindPrinter(key))
        return found;
    // FindPrinter answers nothing both when no row matches and when the store is closed; open_
    // tells the two apart.
    if (!open_)
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // RETURNING gives the new row's id from the same statement, and first_seen is stamped now.
    query.prepare("INSERT INTO printers (model, usb_id, ieee1394_id, head_id, first_seen) VALUES (?, ?, ?, ?, ?)"
                  " RETURNING id");
    query.addBindValue(Text(key.model));
    query.addBindValue(Text(key.usbId));
    query.addBindValue(Text(key.ieee1394Id));
    query.addBindValue(Text(key.headId));
    query.addBindValue(Stamp(QDateTime::currentDateTime()));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

std::optional<qint64> HistoryStore::BeginRepair(qint64 printerId, const QDateTime& started, const QString& version,
                                                const QString& technician)
{
    if (!Open())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // The ended column stays NULL, which marks the repair as still going on.
    query.prepare("INSERT INTO repairs (printer_id, started, program_version, technician) VALUES (?, ?, ?, ?)"
                  " RETURNING id");
    query.addBindValue(printerId);
    query.addBindValue(Stamp(started));
    query.addBindValue(Text(version));
    query.addBindValue(Text(technician));
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query.value(0).toLongLong();
}

bool HistoryStore::EndRepair(qint64 repairId, const QDateTime& ended)
{
    if (!Open())
        return false;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("UPDATE repairs SET ended = ? WHERE id = ?");
    query.addBindValue(Stamp(ended));
    query.addBindValue(repairId);
    return query.exec();
}

bool HistoryStore::AddSnapshot(qint64 repairId, const QDateTime& taken, const Image& image)
{
    if (!Open())
        return false;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("INSERT INTO snapshots (repair_id, taken, bytes) VALUES (?, ?, ?)");
    query.addBindValue(repairId);
    query.addBindValue(Stamp(taken));
    query.addBindValue(ImageText(image));
    return query.exec();
}

bool HistoryStore::AddChanges(qint64 repairId, const std::vector<Change>& changes)
{
    // An empty list succeeds without opening the database.
    if (changes.empty())
        return true;
    if (!Open())
        return false;
    QSqlDatabase db = QSqlDatabase::database(connection_, false);
    // All of a repair's changes go in one transaction; one failed insert rolls back every row of
    // the call.
    if (!db.transaction())
        return false;
    QSqlQuery query(db);
    query.prepare("INSERT INTO writes (repair_id, at, item, kind, address, before_value, after_value, ok, result)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const Change& change : changes) {
        query.addBindValue(repairId);
        query.addBindValue(Stamp(change.at));
        query.addBindValue(Text(change.item));
        query.addBindValue(KindName(change.kind));
        query.addBindValue(change.address);
        // A missing before value is bound as a typed NULL, and Changes reads it back as no value.
        query.addBindValue(change.before ? QVariant(int{*change.before}) : QVariant(QMetaType(QMetaType::Int)));
        query.addBindValue(int{change.after});
        query.addBindValue(change.ok ? 1 : 0);
        query.addBindValue(Text(change.result));
        if (!query.exec()) {
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

std::vector<HistoryStore::Repair> HistoryStore::Repairs(qint64 printerId)
{
    std::vector<Repair> repairs;
    if (!Open())
        return repairs;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT id, printer_id, started, ended, program_version, technician FROM repairs"
                  " WHERE printer_id = ? ORDER BY started DESC, id DESC");
    query.addBindValue(printerId);
    if (!query.exec())
        return repairs;
    while (query.next()) {
        repairs.push_back({query.value(0).toLongLong(), query.value(1).toLongLong(), FromStamp(query.value(2)),
                           FromStamp(query.value(3)), query.value(4).toString(), query.value(5).toString()});
    }
    return repairs;
}

std::optional<HistoryStore::Image> HistoryStore::Snapshot(qint64 repairId)
{
    if (!Open())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // The earliest snapshot of the repair is the one returned.
    query.prepare("SELECT bytes FROM snapshots WHERE repair_id = ? ORDER BY id LIMIT 1");
    query.addBindValue(repairId);
    if (!query.exec() || !query.next())
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(query.value(0).toString().toLatin1());
    Image image{};
    // Text that does not decode to exactly 256 bytes gives no image rather than a partial one.
    if (bytes.size() != static_cast<qsizetype>(image.size()))
        return std::nullopt;
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

std::vector<HistoryStore::Change> HistoryStore::Changes(qint64 repairId)
{
    std::vector<Change> changes;
    if (!Open())
        return changes;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT id, at, item, kind, address, before_value, after_value, ok, result FROM writes"
                  " WHERE repair_id = ? ORDER BY id");
    query.addBindValue(repairId);
    if (!query.exec())
        return changes;
    while (query.next()) {
        Change change;
        change.id = query.value(0).toLongLong();
        change.at = FromStamp(query.value(1));
        change.item = query.value(2).toString();
        change.kind = KindFromName(query.value(3).toString());
        change.address = query.value(4).toInt();
        if (!query.value(5).isNull())
            change.before = static_cast<std::uint8_t>(query.value(5).toInt());
        change.after = static_cast<std::uint8_t>(query.value(6).toInt());
        change.ok = query.value(7).toInt() != 0;
        change.result = query.value(8).toString();
        changes.push_back(change);
    }
    return changes;
}

QString HistoryStore::PrinterName(qint64 printerId)
{
    if (!Open())
        return {};
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT name FROM printers WHERE id = ?");
    query.addBindValue(printerId);
    if (!query.exec() || !query.next())
        return {};
    // An unknown printer and a closed store both give an empty name, the same as a printer that
    // was never named.
    return query.value(0).toString();
}

bool HistoryStore::SetPrinterName(qint64 printerId, const QString& name)
{
    if (!Open())
        return false;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("UPDATE printers SET name = ? WHERE id = ?");
    query.addBindValue(Text(name));
    query.addBindValue(printerId);
    return query.exec();
}

std::optional<HistoryStore::PrinterKey> HistoryStore::Printer(qint64 printerId)
{
    if (!Open())
        return std::nullopt;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare("SELECT model, usb_id, ieee1394_id, head_id FROM printers WHERE id = ?");
    query.addBindValue(printerId);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return PrinterKey{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString()};
}

bool HistoryStore::SetPrinterKey(qint64 printerId, const PrinterKey& key)
{
    if (!Open())
        return false;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    // The model and the row id stay as they are, so the printer's repairs stay attached to it
    // under its new IDs.
    query.prepare("UPDATE printers SET usb_id = ?, ieee1394_id = ?, head_id = ? WHERE id = ?");
    query.addBindValue(Text(key.usbId));
    query.addBindValue(Text(key.ieee1394Id));
    query.addBindValue(Text(key.headId));
    query.addBindValue(printerId);
    return query.exec();
}

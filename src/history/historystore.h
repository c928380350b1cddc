#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The service history's database: printers, repairs (one per connection),
// the EEPROM as each repair found it, and every change made. SQLite in a
// file by default, or a shop's PostgreSQL server (a postgresql:// address).
// Every call answers false or nothing when the database cannot do its part;
// the program goes on without it.
class HistoryStore {
public:
    using Image = std::array<std::uint8_t, 256>;

    static constexpr int SCHEMA_VERSION = 2;

    struct PrinterKey {
        QString model;
        QString usbId;
        QString ieee1394Id;
        QString headId;
    };
    struct Repair {
        qint64 id = 0;
        qint64 printerId = 0;
        QDateTime started;
        QDateTime ended; // invalid while the repair goes on
        QString programVersion;
        QString technician;
    };
    enum class ChangeKind {
        Write, // an EEPROM write of the program
        Stored, // a value the printer stored on a command, seen when read back
        Printed, // something went out on the data channel (a pattern, a check page)
    };
    struct Change {
        qint64 id = 0;
        QDateTime at;
        QString item;
        ChangeKind kind = ChangeKind::Write;
        int address = -1;
        std::optional<std::uint8_t> before;
        std::uint8_t after = 0;
        bool ok = true;
        QString result; // the result code's name
    };

    // location: a file path, ":memory:", or a postgresql:// address.
    explicit HistoryStore(QString location);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Opens on first use. A database that cannot be opened, read or written
    // is moved aside and a new one started; Notices() says what happened.
    bool Open();
    bool IsOpen() const { return open_; }
    bool IsPostgres() const;
    QString Location() const { return location_; }
    // Another place; the next use opens it.
    void SetLocation(const QString& location);
    // What the store had to do that the technician should hear of, taken once.
    QStringList TakeNotices();

    std::optional<qint64> FindOrAddPrinter(const PrinterKey& key);
    std::optional<qint64> BeginRepair(qint64 printerId, const QDateTime& started, const QString& version,
                                      const QString& technician);
    bool EndRepair(qint64 repairId, const QDateTime& ended);
    bool AddSnapshot(qint64 repairId, const QDateTime& taken, const Image& image);
    // A repair's changes go in as one unit.
    bool AddChanges(qint64 repairId, const std::vector<Change>& changes);

    std::optional<qint64> FindPrinter(const PrinterKey& key);
    // Newest first.
    std::vector<Repair> Repairs(qint64 printerId);
    std::optional<Image> Snapshot(qint64 repairId);
    std::vector<Change> Changes(qint64 repairId);
    QString PrinterName(qint64 printerId);
    bool SetPrinterName(qint64 printerId, const QString& name);
    // The IDs a printer carries now (a repair may have written new ones).
    bool SetPrinterKey(qint64 printerId, const PrinterKey& key);
    std::optional<PrinterKey> Printer(qint64 printerId);

    // The folder-independent part of the file name the program uses.
    // A connection to the PostgreSQL server a postgresql:// address names
    // (user, host or ?host=<socket folder>, port, database), not opened.
    static QSqlDatabase PostgresConnection(const QString& location, const QString& connectionName);
    static QString FileName() { return QStringLiteral("service-history.sqlite"); }
    static QString KindName(ChangeKind kind);
    static ChangeKind KindFromName(const QString& name);

private:
    bool OpenOnce();
    bool Migrate();
    void SetAside(const QString& why);
    void Close();
    bool Fail(const QString& what);

    QString location_;
    QString connection_;
    bool open_ = false;
    bool triedOpen_ = false;
    QStringList notices_;
};

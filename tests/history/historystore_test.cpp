// The history's database on its own: the schema and its migrations, a
// database that cannot be used set aside, and two programs writing one
// history at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <thread>

#include "history/historystore.h"
#include "historybackend.h"

namespace {

// Builds a change dated now with result "RC_OK"; callers then override ok, result or before where
// a case needs it.
HistoryStore::Change Write(int address, std::uint8_t before, std::uint8_t after, const QString& item = "EEPROM data")
{
    HistoryStore::Change change;
    change.at = QDateTime::currentDateTime();
    change.item = item;
    change.address = address;
    change.before = before;
    change.after = after;
    change.result = "RC_OK";
    return change;
}

// The key for one printer: model, USB id, IEEE 1394 id and head id, matching the printer row the
// migration test inserts, so FindPrinter can find that row.
const HistoryStore::PrinterKey PRINTER{"Pictava Line 4100", "AB12CD34EF", "0000000A12", "HEAD-1"};

// Parameterised by backend, and each test gets its own HistoryPlace, so no two tests share a
// database.
class HistoryStoreTest : public testing::TestWithParam<HistoryBackend> {
protected:
    HistoryPlace place{GetParam()};
};

TEST_P(HistoryStoreTest, KeepsRepairsTheirCopyAndChangesNewestFirst)
{
    HistoryStore store(place.Location());
    // On failure the notices explain why Open refused.
    ASSERT_TRUE(store.Open()) << store.TakeNotices().join("; ").toStdString();
    const std::optional<qint64> printer = store.FindOrAddPrinter(PRINTER);
    ASSERT_TRUE(printer);
    // A second lookup with the same key must return the same id and add no printer.
    EXPECT_EQ(store.FindOrAddPrinter(PRINTER), printer) << "a printer met again is the same printer";

    const QDateTime day = QDateTime::currentDateTime();
    const std::optional<qint64> older = store.BeginRepair(*printer, day.addDays(-30), "pictava-adjust 1.1", "Ann");
    const std::optional<qint64> newer = store.BeginRepair(*printer, day, "pictava-adjust 1.1", "Bo");
    ASSERT_TRUE(older && newer);
    HistoryStore::Image image{};
    image[0x60] = 0xFD;
    ASSERT_TRUE(store.AddSnapshot(*newer, day, image));
    HistoryStore::Change refused = Write(0x77, 0, 4, "PF adjustment");
    refused.ok = false;
    refused.result = "RC_NO_RESPONSE";
    HistoryStore::Change unknownBefore = Write(0xB0, 0, 0x5C);
    unknownBefore.before.reset();
    // Three changes in one call are expected back in the same order.
    ASSERT_TRUE(store.AddChanges(*newer, {Write(0x60, 0xFD, 2, "Bi-D adjustment"), refused, unknownBefore}));
    ASSERT_TRUE(store.EndRepair(*newer, day.addSecs(600)));

    const std::vector<HistoryStore::Repair> repairs = store.Repairs(*printer);
    ASSERT_EQ(repairs.size(), 2u);
    EXPECT_EQ(repairs[0].id, *newer);
    EXPECT_EQ(repairs[0].technician, "Bo");
    EXPECT_TRUE(repairs[0].ended.isValid());
    // The older repair was never ended, so its end time is invalid.
    EXPECT_FALSE(repairs[1].ended.isValid());
    EXPECT_EQ(store.Snapshot(*newer), image);
    // A repair with no snapshot gives an empty optional.
    EXPECT_FALSE(store.Snapshot(*older));
    const std::vector<HistoryStore::Change> changes = store.Changes(*newer);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].item, "Bi-D adjustment");
    EXPECT_EQ(changes[0].before, 0xFD);
    EXPECT_FALSE(changes[1].ok);
    EXPECT_EQ(changes[1].result, "RC_NO_RESPONSE");
    EXPECT_FALSE(changes[2].before);
}

// A database an older program wrote (schema version 1) is carried up to
// this one's and keeps what it held.
TEST_P(HistoryStoreTest, MigratesADatabaseOfTheFirstVersion)
{
    {
        // The version-1 tables are built by hand with plain SQL, as the older program left them.
        const bool postgres = GetParam() == HistoryBackend::Postgres;
        // Version 1 as the older program built it.
        QSqlDatabase db = postgres ? HistoryStore::PostgresConnection(place.Location(), "v1")
                                   : QSqlDatabase::addDatabase("QSQLITE", "v1");
        if (!postgres)
            db.setDatabaseName(place.Location());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        // The auto-increment key is written differently on each backend.
        const QString key = postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY AUTOINCREMENT";
        for (const QString& statement :
             {QString("CREATE TABLE schema_version (version INTEGER NOT NULL)"),
              QString("INSERT INTO schema_version VALUES (1)"),
              "CREATE TABLE printers (id " + key
                  + ", model TEXT NOT NULL, usb_id TEXT NOT NULL, ieee1394_id TEXT NOT NULL, head_id TEXT NOT NULL,"
                    " first_seen TEXT NOT NULL)",
              "CREATE TABLE repairs (id " + key
                  + ", printer_id BIGINT NOT NULL, started TEXT NOT NULL, ended TEXT, program_version TEXT NOT NULL,"
                    " technician TEXT NOT NULL)",
              "CREATE TABLE snapshots (id " + key
                  + ", repair_id BIGINT NOT NULL, taken TEXT NOT NULL, bytes TEXT NOT NULL)",
              "CREATE TABLE writes (id " + key
                  + ", repair_id BIGINT NOT NULL, at TEXT NOT NULL, item TEXT NOT NULL, address INTEGER NOT NULL,"
                    " before_value INTEGER, after_value INTEGER NOT NULL, ok INTEGER NOT NULL, result TEXT NOT NULL)",
              QString("INSERT INTO printers (model, usb_id, ieee1394_id, head_id, first_seen) VALUES"
                      " ('Pictava Line 4100', 'AB12CD34EF', '0000000A12', 'HEAD-1', '2025-01-01T10:00:00.000Z')"),
              QString("INSERT INTO repairs (printer_id, started, program_version, technician) VALUES"
                      " (1, '2025-01-01T10:00:00.000Z', 'pictava-adjust 1.0', 'Ann')"),
              QString("INSERT INTO writes (repair_id, at, item, address, before_value, after_value, ok, result)"
                      " VALUES (1, '2025-01-01T10:01:00.000Z', 'PF adjustment', 119, 0, 4, 1, 'RC_OK')")}) {
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
        }
        db.close();
    }
    // The connection is removed only after the block closes and destroys the handle, so Qt no
    // longer has it in use.
    QSqlDatabase::removeDatabase("v1");

    HistoryStore store(place.Location());
    ASSERT_TRUE(store.Open()) << store.TakeNotices().join("; ").toStdString();
    // FindPrinter, not FindOrAddPrinter, so a hit proves the version-1 printer row survived the
    // migration.
    const std::optional<qint64> printer = store.FindPrinter(PRINTER);
    ASSERT_TRUE(printer);
    ASSERT_EQ(store.Repairs(*printer).size(), 1u);
    const std::vector<HistoryStore::Change> changes = store.Changes(store.Repairs(*printer)[0].id);
    ASSERT_EQ(changes.size(), 1u);
    // Rows from the version-1 writes table become changes of kind Write.
    EXPECT_EQ(changes[0].kind, HistoryStore::ChangeKind::Write) << "rows of version 1 are writes";
    // The version-1 printers table has no name column, so this succeeds only if the migration
    // added one.
    EXPECT_TRUE(store.SetPrinterName(*printer, "Front desk printer"));
    EXPECT_EQ(store.PrinterName(*printer), "Front desk printer");
}

// Two programs on one history, each with its own repair, writing their
// changes at the same time: every record arrives.
TEST_P(HistoryStoreTest, TwoProgramsWritingAtOnceLoseNoRecord)
{
    // 15 batches of 8 give 120 changes for each program.
    constexpr int UNITS = 15;
    constexpr int PER_UNIT = 8;
    // Both repairs are created by a store that closes at the end of the block, before either
    // thread starts.
    std::optional<qint64> repairs[2];
    {
        HistoryStore store(place.Location());
        ASSERT_TRUE(store.Open());
        const std::optional<qint64> printer = store.FindOrAddPrinter(PRINTER);
        ASSERT_TRUE(printer);
        for (auto& repair : repairs)
            repair = store.BeginRepair(*printer, QDateTime::currentDateTime(), "pictava-adjust 1.1", "");
    }
    ASSERT_TRUE(repairs[0] && repairs[1]);
    // Each thread writes only its own counter, so the two never touch the same int.
    int failures[2] = {0, 0};
    auto program = [&](int which) {
        // Each thread opens its own store, as a separate program would.
        HistoryStore store(place.Location());
        for (int unit = 0; unit < UNITS; ++unit) {
            std::vector<HistoryStore::Change> changes;
            // Addresses run from 0 to 119 in write order, and the after value marks which thread
            // wrote the change.
            for (int i = 0; i < PER_UNIT; ++i)
                changes.push_back(Write(unit * PER_UNIT + i, 0, static_cast<std::uint8_t>(which)));
            if (!store.AddChanges(*repairs[which], changes))
                ++failures[which];
        }
    };
    std::thread first(program, 0);
    std::thread second(program, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
    HistoryStore store(place.Location());
    for (int which = 0; which < 2; ++which) {
        const std::vector<HistoryStore::Change> changes = store.Changes(*repairs[which]);
        ASSERT_EQ(changes.size(), static_cast<std::size_t>(UNITS * PER_UNIT));
        // Address i at position i shows that every batch arrived and that each repair's changes
        // kept their order.
        for (int i = 0; i < UNITS * PER_UNIT; ++i)
            EXPECT_EQ(changes[static_cast<std::size_t>(i)].address, i);
    }
}

// Test names end in Sqlite or Postgres, taken from BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, HistoryStoreTest, testing::ValuesIn(HistoryBackends()),
                         [](const testing::TestParamInfo<HistoryBackend>& param) { return BackendName(param.param); });

// A file that is no database, and one of a newer program, are moved aside
// as the virtual printer's EEPROM file is, and a new history starts.
TEST(HistoryStoreFileTest, ADatabaseThatCannotBeUsedIsSetAsideAndANewOneStarted)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    // The second file begins with the SQLite header but is only 116 bytes long.
    for (const Case& bad : {Case{"garbage", QByteArray(4096, 'x')},
                            Case{"cut short", QByteArray("SQLite format 3\0", 16) + QByteArray(100, '\1')}}) {
        SCOPED_TRACE(bad.name);
        const HistoryPlace place(HistoryBackend::Sqlite);
        {
            QFile file(place.Location());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bad.content);
        }
        HistoryStore store(place.Location());
        ASSERT_TRUE(store.Open());
        const QStringList notices = store.TakeNotices();
        // Exactly one notice, and it must say where the file was moved.
        ASSERT_EQ(notices.size(), 1);
        EXPECT_TRUE(notices[0].contains("moved to")) << notices[0].toStdString();
        // The set-aside file is found by the "*.bad-*" pattern in the history's folder, and
        // exactly one must match.
        const QStringList aside = QDir(QString::fromStdString(place.Folder())).entryList({"*.bad-*"});
        ASSERT_EQ(aside.size(), 1);
        QFile kept(QDir(QString::fromStdString(place.Folder())).filePath(aside[0]));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), bad.content) << "the old file is kept as it was";
        // The new history started in its place accepts writes.
        EXPECT_TRUE(store.FindOrAddPrinter(PRINTER));
    }
}

// A place no database can be made in (its folder is a file, which even
// root cannot write into): the history stays off and says why.
TEST(HistoryStoreFileTest, APlaceThatCannotHoldADatabaseLeavesTheHistoryOffWithAReason)
{
    const HistoryPlace place(HistoryBackend::Sqlite);
    // A plain file whose path is then used as the parent folder of the database.
    const QString notAFolder = QDir(QString::fromStdString(place.Folder())).filePath("not-a-folder");
    {
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    HistoryStore store(notAFolder + "/service-history.sqlite");
    EXPECT_FALSE(store.Open());
    EXPECT_FALSE(store.TakeNotices().isEmpty());
    // With Open failed, FindOrAddPrinter gives no id.
    EXPECT_FALSE(store.FindOrAddPrinter(PRINTER));
}

} // namespace

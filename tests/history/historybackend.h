#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUrl>

#include <atomic>
#include <string>
#include <unistd.h>
#include <vector>

#include "history/historystore.h"
#include "tempdir.h"

// Where a history test keeps its database: a SQLite file in a fresh folder,
// or, when PICTAVA_HISTORY_POSTGRES names a server (the test command starts
// a private one), a fresh database on it. The same tests run on both.
enum class HistoryBackend {
    Sqlite,
    Postgres,
};

inline std::string BackendName(HistoryBackend backend)
{
    return backend == HistoryBackend::Sqlite ? "Sqlite" : "Postgres";
}

inline QString PostgresServer()
{
    return qEnvironmentVariable("PICTAVA_HISTORY_POSTGRES");
}

class HistoryPlace {
public:
    explicit HistoryPlace(HistoryBackend backend)
    {
        if (backend == HistoryBackend::Sqlite) {
            location_ = QString::fromStdString(folder_.File("service-history.sqlite"));
            return;
        }
        static std::atomic<int> counter{0};
        const QString name = QStringLiteral("pictava_t%1_%2").arg(::getpid()).arg(counter++);
        QUrl url(PostgresServer());
        {
            QSqlDatabase admin = HistoryStore::PostgresConnection(PostgresServer(), "pictava-test-admin");
            if (admin.open()) {
                QSqlQuery query(admin);
                query.exec("CREATE DATABASE " + name);
            }
            admin.close();
        }
        QSqlDatabase::removeDatabase("pictava-test-admin");
        url.setPath("/" + name);
        location_ = url.toString();
    }

    QString Location() const { return location_; }
    std::string Folder() const { return folder_.Path().string(); }

private:
    TempDir folder_;
    QString location_;
};

// SQLite always; PostgreSQL where a server is given.
inline std::vector<HistoryBackend> HistoryBackends()
{
    std::vector<HistoryBackend> backends = {HistoryBackend::Sqlite};
    if (!PostgresServer().isEmpty())
        backends.push_back(HistoryBackend::Postgres);
    return backends;
}

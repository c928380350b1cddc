#include "qthostprocess.h"

#include <QStringList>

namespace {

// How long a killed host may take to go.
constexpr int KILL_WAIT_MS = 5000;

} // namespace

QtHostProcess::QtHostProcess()
{
    // The host's and wine's own words go where the program's go.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

bool QtHostProcess::Start(const std::string& program, const std::vector<std::string>& arguments, int deadlineMs,
                          std::string& error)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    process_.start(QString::fromStdString(program), list);
    if (process_.waitForStarted(deadlineMs))
        return true;
    error = process_.errorString().toStdString();
    return false;
}

void QtHostProcess::Write(std::span<const std::uint8_t> bytes)
{
    process_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

HostProcess::ReadResult QtHostProcess::Read(std::vector<std::uint8_t>& bytes, int deadlineMs)
{
    if (process_.bytesAvailable() == 0) {
        if (deadlineMs <= 0)
            return ReadResult::TimedOut;
        if (!process_.waitForReadyRead(deadlineMs) && process_.bytesAvailable() == 0)
            return process_.state() == QProcess::NotRunning ? ReadResult::Ended : ReadResult::TimedOut;
    }
    const QByteArray read = process_.readAll();
    bytes.insert(bytes.end(), read.begin(), read.end());
    return ReadResult::Data;
}

void QtHostProcess::Stop(int waitMs)
{
    process_.closeWriteChannel();
    if (!process_.waitForFinished(waitMs)) {
        process_.kill();
        process_.waitForFinished(KILL_WAIT_MS);
    }
}

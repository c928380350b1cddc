#include "qthostprocess.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <algorithm>

namespace {

// How long a killed host may take to go.
constexpr int KILL_WAIT_MS = 5000;
// A host that takes longer than this to answer lets the windows repaint
// while it waits, as the program's own waits do (user input stays out:
// the window is disabled while the printer works anyway).
constexpr int REPAINT_SLICE_MS = 50;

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
    const QDeadlineTimer deadline(std::max(deadlineMs, 0));
    while (process_.bytesAvailable() == 0) {
        const qint64 left = deadline.remainingTime();
        if (left <= 0)
            return ReadResult::TimedOut;
        if (process_.waitForReadyRead(static_cast<int>(std::min<qint64>(left, REPAINT_SLICE_MS))))
            break;
        if (process_.bytesAvailable() > 0)
            break;
        if (process_.state() == QProcess::NotRunning)
            return ReadResult::Ended;
        if (QCoreApplication::instance() != nullptr)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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

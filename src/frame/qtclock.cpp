/*
 * Gives the clock a steady millisecond counter, local wall time, and a Sleep that keeps handling
 * events while it waits.
 */
#include "qtclock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>

#include <chrono>
#include <optional>

#include "frame/inputgate.h"

std::int64_t QtClock::NowMs() const
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtClock::Sleep(int ms)
{
    QElapsedTimer timer;
    timer.start();
    std::optional<InputGate> gate;
    if (open_ != nullptr)
        gate.emplace(open_.data());
    // With no kept-open window, user input stays queued during the sleep; with one, all events are
    // handled and the gate drops input for other windows.
    const QEventLoop::ProcessEventsFlags flags = gate ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents;
    while (true) {
        QCoreApplication::processEvents(flags);
        const qint64 left = ms - timer.elapsed();
        if (left <= 0)
            break;
        // Sleeps at most 15 ms between event passes: with 40 ms left it sleeps 15, with 7 left
        // only 7.
        QThread::msleep(static_cast<unsigned long>(left < 15 ? left : 15));
    }
}

LocalDateTime QtClock::LocalNow() const
{
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date().year(), now.date().month(),  now.date().day(),
            now.time().hour(), now.time().minute(), now.time().second()};
}

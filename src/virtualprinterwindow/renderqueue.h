#pragma once

#include <QObject>
#include <QPointer>
#include <QThreadPool>

#include <functional>
#include <map>
#include <memory>
#include <optional>

// Pictures of sheets are drawn off the user interface thread: a large sheet
// takes far longer to draw than a window may keep a person waiting. Work
// runs on a pool of its own, on copies of what it draws; its result comes
// back on the user interface thread to whoever asked, if that is still
// there (a window closed meanwhile is not told, and nothing waits for it).
class RenderQueue final : public QObject {
    Q_OBJECT

public:
    // The one queue, made on first use on the user interface thread.
    static RenderQueue& Instance();

    // Runs work on the pool, then done with its result on this thread,
    // unless context has gone by then.
    template <class Result> void Run(QObject& context, std::function<Result()> work, std::function<void(Result&&)> done)
    {
        auto result = std::make_shared<std::optional<Result>>();
        Start(
            context, [work = std::move(work), result] { result->emplace(work()); },
            [done = std::move(done), result] { done(std::move(**result)); });
    }

    // Work started whose result was not delivered yet.
    std::size_t Pending() const { return jobs_.size(); }

    // Waits until every piece of work has run and its result was
    // delivered, and so for work those results started: tests and tools
    // look at the windows then, without sleeping or an event loop.
    static void WaitForIdle();

signals:
    // The last pending result was delivered.
    void Idle();

private:
    RenderQueue();
    ~RenderQueue() override;

    struct Job {
        QPointer<QObject> context;
        std::function<void()> deliver;
    };

    // Waits for the work running when the application goes.
    static void Drain();
    void Start(QObject& context, std::function<void()> work, std::function<void()> deliver);
    void Deliver(quint64 id);

    QThreadPool pool_;
    std::map<quint64, Job> jobs_;
    quint64 lastId_ = 0;
};

#include "renderqueue.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

RenderQueue& RenderQueue::Instance()
{
    static RenderQueue queue;
    return queue;
}

RenderQueue::RenderQueue()
{
    setObjectName("RenderQueue");
    // One core stays free for the user interface.
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
    // Work still running when the application goes ends first: it draws
    // with Qt, which needs the application's thread pool to the last.
    qAddPostRoutine(&RenderQueue::Drain);
}

RenderQueue::~RenderQueue()
{
    pool_.waitForDone();
}

void RenderQueue::Drain()
{
    Instance().pool_.waitForDone();
}

void RenderQueue::Start(QObject& context, std::function<void()> work, std::function<void()> deliver)
{
    const quint64 id = ++lastId_;
    jobs_.emplace(id, Job{&context, std::move(deliver)});
    pool_.start([this, id, work = std::move(work)] {
        work();
        QMetaObject::invokeMethod(
            this, [this, id] { Deliver(id); }, Qt::QueuedConnection);
    });
}

void RenderQueue::Deliver(quint64 id)
{
    const auto at = jobs_.find(id);
    if (at == jobs_.end())
        return;
    const Job job = std::move(at->second);
    jobs_.erase(at);
    if (job.context)
        job.deliver();
    if (jobs_.empty())
        emit Idle();
}

void RenderQueue::WaitForIdle()
{
    RenderQueue& queue = Instance();
    while (!queue.jobs_.empty()) {
        queue.pool_.waitForDone();
        QCoreApplication::sendPostedEvents(&queue, QEvent::MetaCall);
    }
}

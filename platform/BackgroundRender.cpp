// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "BackgroundRender.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <utility>

#if defined(__SANITIZE_THREAD__)
#include <sanitizer/tsan_interface.h>
#endif

namespace vortane {

namespace {

// What a worker hands to the owner: a column, or the end of its run (no counts).
class HandOver final : public QEvent {
public:
    static QEvent::Type Kind()
    {
        static const auto kind = static_cast<QEvent::Type>(QEvent::registerEventType());
        return kind;
    }

    HandOver(std::uint64_t job, int column, std::vector<std::int32_t> columnCounts, bool finished)
        : QEvent(Kind()), id(job), col(column), counts(std::move(columnCounts)), end(finished)
    {
    }

    const std::uint64_t id;
    const int col;
    const std::vector<std::int32_t> counts;
    const bool end;
};

// Posted events reach the owner's thread, in the order posted, through Qt's event queue.
// Qt's own locking is not built with ThreadSanitizer, so under it the hand-over of each event
// is declared to it: everything the worker wrote before posting is seen by the owner.
void Post(QObject* receiver, std::unique_ptr<HandOver> event)
{
#if defined(__SANITIZE_THREAD__)
    __tsan_release(event.get());
#endif
    QCoreApplication::postEvent(receiver, event.release());  // the queue owns it now
}

}  // namespace

BackgroundRender::BackgroundRender(EngineFactory makeEngine, QObject* parent)
    : QObject(parent), makeEngine_(std::move(makeEngine))
{
}

BackgroundRender::~BackgroundRender()
{
    waiting_.clear();
    running_.reset();
    for (Worker& worker : workers_) {
        worker.stop->store(true, std::memory_order_relaxed);
    }
    for (Worker& worker : workers_) {
        worker.thread.join();
    }
    // Events the workers posted before they ended are dropped with this object.
}

std::uint64_t BackgroundRender::Start(const EscapeJob& job, ColumnFn column, DoneFn done)
{
    const std::uint64_t id = nextId_++;
    waiting_.push_back(Queued{id, job, std::move(column), std::move(done)});
    if (!running_) {
        StartNext();
    }
    return id;
}

void BackgroundRender::StartNext()
{
    if (running_ || waiting_.empty()) {
        return;
    }
    running_ = std::move(waiting_.front());
    waiting_.pop_front();

    auto stop = std::make_shared<std::atomic<bool>>(false);
    EscapeJob job = running_->job;
    job.stop = stop.get();
    const std::uint64_t id = running_->id;
    // The worker owns its engine and its copy of the job; `stop` lives as long as the
    // Worker entry, which is removed only after the thread has been joined.
    std::thread thread([this, job, id, engine = std::shared_ptr<EscapeEngine>(makeEngine_())] {
        engine->Run(job, [this, id](int col, std::span<const std::int32_t> counts) {
            Post(this, std::make_unique<HandOver>(id, col, std::vector<std::int32_t>(counts.begin(), counts.end()), false));
        });
        // Sent also when stopped: the owner joins the thread then.
        Post(this, std::make_unique<HandOver>(id, 0, std::vector<std::int32_t>(), true));
    });
    workers_.push_back(Worker{id, std::move(stop), std::move(thread)});
}

bool BackgroundRender::event(QEvent* event)
{
    if (event->type() != HandOver::Kind()) {
        return QObject::event(event);
    }
#if defined(__SANITIZE_THREAD__)
    __tsan_acquire(event);
#endif
    const auto& handOver = static_cast<const HandOver&>(*event);
    if (handOver.end) {
        Finish(handOver.id);
    } else {
        Deliver(handOver.id, handOver.col, handOver.counts);
    }
    return true;
}

void BackgroundRender::Deliver(std::uint64_t id, int col, const std::vector<std::int32_t>& counts)
{
    if (running_ && running_->id == id && running_->column) {
        // A copy: the callback may cancel its own job, which destroys the job's callbacks.
        const auto column = running_->column;
        column(col, counts);
    }
}

void BackgroundRender::Finish(std::uint64_t id)
{
    Retire(id);
    if (!running_ || running_->id != id) {
        return;  // cancelled: its place has been given to the next job already
    }
    DoneFn done = std::move(running_->done);
    running_.reset();
    // The completion may start new jobs; the next waiting one starts after it.
    if (done) {
        done();
    }
    StartNext();
}

void BackgroundRender::Retire(std::uint64_t id)
{
    const auto worker = std::ranges::find(workers_, id, &Worker::id);
    if (worker == workers_.end()) {
        return;
    }
    worker->thread.join();
    workers_.erase(worker);
}

void BackgroundRender::Cancel(std::uint64_t id)
{
    std::erase_if(waiting_, [id](const Queued& queued) { return queued.id == id; });
    if (running_ && running_->id == id) {
        const auto worker = std::ranges::find(workers_, id, &Worker::id);
        if (worker != workers_.end()) {
            worker->stop->store(true, std::memory_order_relaxed);
        }
        running_.reset();
        StartNext();
    }
}

void BackgroundRender::CancelAll()
{
    waiting_.clear();
    if (running_) {
        Cancel(running_->id);
    }
}

bool BackgroundRender::Busy() const
{
    return running_.has_value() || !waiting_.empty();
}

}  // namespace vortane

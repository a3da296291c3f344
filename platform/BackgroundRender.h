// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QObject>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "EscapeEngine.h"

namespace vortane {

// Runs escape jobs away from the thread that owns it (a window's), one job at a time in the
// order they were started, and hands each job's columns back to that thread through its
// event loop, in scan order, then tells it the job is complete. A job can be cancelled at
// any time: the engine sees its stop flag within a few milliseconds, and nothing of the job
// reaches the owner after Cancel has returned.
//
// Who owns what:
// - The owner's thread (the one that created this object) owns the object, the queue of
//   waiting jobs and every callback: Start, Cancel, CancelAll and Busy are called there, and
//   the column and completion callbacks run there, from the event loop.
// - One worker thread per started job runs the engine on a copy of the job. It reads only
//   that copy and the job's stop flag and writes only its own engine; it reaches the owner
//   by posting events to this object (delivered on the owner's thread in the order posted)
//   that carry their own copies of the counts. A cancelled job's events are recognised by
//   its number and dropped.
// - The engine's own workers, inside Run, as the engine describes.
// The destructor stops every job and joins every worker thread before it returns.
class BackgroundRender final : public QObject {
    Q_OBJECT

public:
    using EngineFactory = std::function<std::unique_ptr<EscapeEngine>()>;
    using ColumnFn = std::function<void(int col, std::span<const std::int32_t> counts)>;
    using DoneFn = std::function<void()>;

    explicit BackgroundRender(EngineFactory makeEngine, QObject* parent = nullptr);
    ~BackgroundRender() override;
    BackgroundRender(const BackgroundRender&) = delete;
    BackgroundRender& operator=(const BackgroundRender&) = delete;

    // Queues a job; it runs once the jobs started before it are complete or cancelled.
    // `column` gets every column, `done` is called after the last one. Returns the job's
    // number, for Cancel.
    std::uint64_t Start(const EscapeJob& job, ColumnFn column, DoneFn done);

    // Stops the job if it is running or drops it if it is waiting; none of its callbacks is
    // called any more. A finished or unknown number is ignored.
    void Cancel(std::uint64_t id);
    void CancelAll();

    // A job is running or waiting.
    bool Busy() const;
    // Worker threads started and not yet joined: those of the running job and of cancelled
    // jobs whose engine has not yet seen its stop flag. A worker is joined once its end has
    // reached the owner's event loop.
    int Workers() const { return static_cast<int>(workers_.size()); }

protected:
    bool event(QEvent* event) override;

private:
    struct Queued {
        std::uint64_t id = 0;
        EscapeJob job;
        ColumnFn column;
        DoneFn done;
    };
    // A worker thread with the stop flag of its job; kept until the thread has been joined.
    struct Worker {
        std::uint64_t id = 0;
        std::shared_ptr<std::atomic<bool>> stop;
        std::thread thread;
    };

    void StartNext();
    void Deliver(std::uint64_t id, int col, const std::vector<std::int32_t>& counts);
    void Finish(std::uint64_t id);
    void Retire(std::uint64_t id);

    EngineFactory makeEngine_;
    std::deque<Queued> waiting_;
    std::optional<Queued> running_;
    std::vector<Worker> workers_;
    std::uint64_t nextId_ = 1;
};

}  // namespace vortane

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "BandRender.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <thread>

namespace vortane {

namespace {

// How often the caller hears that the last bands are still being consumed.
constexpr auto kWaitingInterval = std::chrono::milliseconds(100);

// Thrown from the engine's column sink to end a render at once.
struct StopRequested {};

// Hands finished bands to the consumer's thread: at most one waits while another is consumed.
class BandQueue {
public:
    // The constructor starts the consumer thread here, and it runs Consume at once. `consume_` is
    // held by reference, so the caller's function must outlive the queue.
    explicit BandQueue(const std::function<bool(const PictureBand&)>& consume)
        : consume_(consume), thread_([this] { Consume(); })
    {
    }
    // The destructor closes without a `waiting` callback. An early return from RenderBandsWith
    // (Refused or Stopped) therefore still lets the consumer drain the queue, and joins its
    // thread, before the members are destroyed.
    ~BandQueue() { Close(); }
    BandQueue(const BandQueue&) = delete;
    BandQueue& operator=(const BandQueue&) = delete;

    // Waits for room, then queues the band; false once the consumer has refused one.
    bool Push(PictureBand band)
    {
        std::unique_lock lock(mutex_);
        // Waits while a band is already queued. With one band being consumed, one waiting and one
        // being painted, at most three bands exist. Once the consumer has refused a band, this
        // stops waiting and returns false instead of blocking for good.
        changed_.wait(lock, [this] { return waiting_.empty() || refused_; });
        if (refused_) {
            return false;
        }
        waiting_.push_back(std::move(band));
        // notify_all because one condition variable serves the consumer (waiting for a band) and
        // the pushing and closing thread (waiting for room or for the end).
        changed_.notify_all();
        return true;
    }

    // Written on the consumer thread without the lock. It is read only after Close has joined that
    // thread, which orders the write before the read.
    bool OutOfMemory() const { return outOfMemory_; }

    bool Refused()
    {
        const std::lock_guard lock(mutex_);
        return refused_;
    }

    // Lets the consumer finish what is queued, and waits for it; `waiting`, if given, is
    // called on this thread about ten times a second until the consumer is done.
    void Close(const std::function<void()>& waiting = {})
    {
        {
            std::unique_lock lock(mutex_);
            closed_ = true;
            changed_.notify_all();
            // Without `waiting` this loop is skipped and the join below does all the waiting. With
            // it, each 100 ms that passes without `finished_` calls `waiting` with the lock
            // released, so the consumer can still take queued bands meanwhile.
            while (waiting && !finished_) {
                if (!changed_.wait_for(lock, kWaitingInterval, [this] { return finished_; })) {
                    lock.unlock();
                    waiting();
                    lock.lock();
                }
            }
        }
        // Close runs twice on a normal finish: once from RenderBandsWith and once from the
        // destructor. The second call finds the thread joined and waits for nothing.
        if (thread_.joinable()) {
            thread_.join();
        }
    }

private:
    void Consume()
    {
        for (;;) {
            PictureBand band;
            {
                std::unique_lock lock(mutex_);
                // Queued bands are still consumed after close, because only an empty queue ends
                // the loop; `closed_` alone does not.
                changed_.wait(lock, [this] { return !waiting_.empty() || closed_; });
                if (waiting_.empty()) {
                    finished_ = true;
                    changed_.notify_all();
                    return;
                }
                band = std::move(waiting_.front());
                waiting_.pop_front();
                changed_.notify_all();
                // After a refusal, the remaining bands are popped and dropped unconsumed, so Push
                // and Close can finish.
                if (refused_) {
                    continue;
                }
            }
            bool taken = false;
            try {
                // Called outside the lock, so Push can queue the next band while this one is
                // consumed.
                taken = consume_(band);
            } catch (const std::bad_alloc&) {
                // `taken` stays false, so running out of memory also counts as a refusal and later
                // bands are dropped.
                outOfMemory_ = true;  // read by the caller after Close()
            }
            if (!taken) {
                const std::lock_guard lock(mutex_);
                refused_ = true;
                changed_.notify_all();
            }
        }
    }

    const std::function<bool(const PictureBand&)>& consume_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<PictureBand> waiting_;
    bool closed_ = false;
    bool finished_ = false;  // the consumer has taken its last band
    bool refused_ = false;
    bool outOfMemory_ = false;
    std::thread thread_;  // last: started once everything it uses exists
};

}  // namespace

int BandRows(int width)
{
    // kBandPixels / width, at least 1, with a width below 1 taken as 1. Example: width 1920 gives
    // 4194304 / 1920 = 2184 rows.
    return static_cast<int>(std::max<std::uint64_t>(1, kBandPixels / static_cast<std::uint64_t>(std::max(width, 1))));
}

BandOutcome RenderBandsWith(const BandLayout& layout, const BandPainter& paint,
                            const std::function<bool(const PictureBand&)>& consume, const std::function<bool()>& stop,
                            const std::function<void(long long done, long long total)>& progress,
                            const std::function<void()>& finishing)
{
    const int width = layout.width;
    const int bandRows = std::max(layout.bandRows, 1);
    // Rounds the row count up to whole bands. Example: rows 0..4999 with 2184 rows per band gives
    // 7183 / 2184 = 3 bands, of 2184, 2184 and 632 rows.
    const int bands = (layout.lastRow - layout.firstRow + bandRows) / bandRows;
    // Progress counts columns per band, not pixels, so the total is bands × width.
    const long long total = static_cast<long long>(bands) * width;

    // The queue is created before the try, so a StopRequested or Refused exit leaves through its
    // destructor, which drains and joins.
    BandQueue queue(consume);
    try {
        for (int b = 0; b < bands; ++b) {
            PictureBand band;
            band.firstRow = layout.firstRow + b * bandRows;
            band.rows = std::min(bandRows, layout.lastRow - band.firstRow + 1);
            band.width = width;
            const auto pixels = static_cast<std::size_t>(band.rows) * static_cast<std::size_t>(width);
            band.rgb.resize(pixels * 3);
            if (layout.withCounts) {
                band.counts.resize(pixels);
            }
            // Starts from the columns of all earlier bands, so `done` keeps rising across bands.
            long long done = static_cast<long long>(b) * width;
            paint(band, [&](int columns) {
                if (stop && stop()) {
                    // Unwinds out of the painter and the engine to the catch below; the band being
                    // painted is dropped.
                    throw StopRequested{};
                }
                done += columns;
                if (progress) {
                    progress(done, total);
                }
            });
            if (!queue.Push(std::move(band))) {
                return BandOutcome::Refused;
            }
        }
    } catch (const StopRequested&) {
        return BandOutcome::Stopped;
    }
    queue.Close(finishing);
    if (queue.OutOfMemory()) {
        throw std::bad_alloc();
    }
    // Refused can also arise here, when the consumer refuses one of the last bands after every
    // Push has succeeded.
    return queue.Refused() ? BandOutcome::Refused : BandOutcome::Done;
}

BandOutcome RenderBands(const BandedPicture& picture, EscapeEngine& engine,
                        const std::function<bool(const PictureBand&)>& consume, const std::function<bool()>& stop,
                        const std::function<void(long long done, long long total)>& progress,
                        const std::function<void()>& finishing)
{
    const ExplorerState& state = *picture.state;
    const bool p = picture.plane == PlaneKind::P;
    // The plane picks the view, limit and colour offset together.
    const PlaneView& view = p ? state.PView : state.ZView;
    const std::int32_t limit = p ? state.MNmax : state.JNmax;
    const std::int32_t offset = p ? state.MColors : state.JColors;
    // The view's columns include both ends: Left 0 and Right 799 give 800.
    const int width = view.Right - view.Left + 1;

    EscapeJob job = PlaneJob(state, picture.plane);
    const ColourMap* const map = picture.colourMap;
    // Reused by every band and resized at the start of each; the engine fills it only on the
    // RunWithSamples path.
    std::vector<ColourSample> columnSamples;  // a band's samples, column by column as the engine writes them
    const BandLayout layout{picture.firstRow, picture.lastRow, width, BandRows(width), picture.withCounts};
    return RenderBandsWith(
        layout,
        [&](PictureBand& band, const ColumnsDone& columnsDone) {
            const auto pixels = static_cast<std::size_t>(band.rows) * static_cast<std::size_t>(width);
            if (map != nullptr) {
                columnSamples.resize(pixels);
                if (picture.withSamples) {
                    band.samples.resize(pixels);
                }
            }
            // Picture rows are turned into view rows by adding view.Top.
            job.band = EscapeJob::RowBand{view.Top + band.firstRow, view.Top + band.firstRow + band.rows - 1};
            const auto sink = [&](int col, std::span<const std::int32_t> counts) {
                columnsDone(1);
                const auto x = static_cast<std::size_t>(col - view.Left);
                // The column's samples, in the order of its counts (RunWithSamples).
                const ColourSample* samples =
                    map != nullptr ? columnSamples.data() + x * static_cast<std::size_t>(band.rows) : nullptr;
                for (std::size_t k = 0; k < counts.size(); ++k) {
                    // counts[k] is the band's row rows - 1 - k, counted from its top.
                    const std::size_t i = (static_cast<std::size_t>(band.rows) - 1 - k) * static_cast<std::size_t>(width) + x;
                    Colour colour = 0;
                    if (samples != nullptr) {
                        colour = map->SampleColour(samples[k], limit);
                        if (picture.withSamples) {
                            band.samples[i] = samples[k];
                        }
                    } else {
                        colour = ExploreColour(picture.colouring, picture.plane, counts[k], limit, offset, picture.channels);
                    }
                    band.rgb[3 * i] = RedOf(colour);
                    band.rgb[3 * i + 1] = GreenOf(colour);
                    band.rgb[3 * i + 2] = BlueOf(colour);
                    if (picture.withCounts) {
                        band.counts[i] = counts[k];
                    }
                }
            };
            if (map != nullptr) {
                // The engine fills `columnSamples` before handing each column to the sink, which
                // reads that column's slice.
                engine.RunWithSamples(job, map->Choice(), columnSamples, sink);
            } else {
                engine.Run(job, sink);
            }
        },
        consume, stop, progress, finishing);
}

}  // namespace vortane

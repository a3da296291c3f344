// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// BackgroundRender: jobs computed away from the owner's thread, their columns handed back in
// scan order on that thread, jobs one after another, and cancelled jobs silent and stopped.

#include <QCoreApplication>
#include <QTest>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>
#include <limits>
#include <memory>
#include <vector>

#include "BackgroundRender.h"
#include "FastEngine.h"
#include "SampledEngine.h"

using namespace vortane;

namespace {

// A view of `cols` x `rows` pixels showing the square of half-width `half` round (xc, yc).
EscapeJob Job(Real xc, Real yc, Real half, int cols, int rows, std::int32_t limit)
{
    EscapeJob job;
    job.plane = PlaneKind::P;
    job.view.Left = 10;
    job.view.Right = static_cast<std::uint16_t>(10 + cols - 1);
    job.view.Top = 20;
    job.view.Bottom = static_cast<std::uint16_t>(20 + rows - 1);
    job.view.Xc = xc;
    job.view.Yc = yc;
    job.view.HalfX = half;
    job.view.HalfY = half;
    DeriveView(job.view);
    job.limit = limit;
    return job;
}

// A job whose orbits crawl along the cusp of the cardioid for many minutes.
EscapeJob EndlessJob()
{
    return Job(-0.75L, 0, 1e-15L, 4, 4, 2'000'000'000);
}

// The Julia plane of z -> z^3 + c in its Siegel disc (golden-mean rotation), 8 x 8 pixels round
// the neutral fixed point at limit 2^31 - 1: no orbit ever escapes or is proved bounded, so
// each pixel alone would take many seconds.
EscapeJob SiegelDiscJob()
{
    EscapeJob job = Job(0.20921724033552622L, -0.5381091707820264L, 0.02L, 8, 8, std::numeric_limits<std::int32_t>::max());
    job.plane = PlaneKind::Z;
    job.degree = 3;
    job.cx = 0.3818031749679344L;
    job.cy = -0.6232627508834828L;
    return job;
}

// What a job handed back, and on which thread.
struct Received {
    std::vector<int> columns;
    std::vector<std::vector<std::int32_t>> counts;
    bool onOwnerThread = true;
    int done = 0;
    std::vector<int> order;  // job tags, one per callback, in the order they came
};

// The fast engine, noting when a Run has returned.
class WatchedEngine final : public EscapeEngine {
public:
    explicit WatchedEngine(std::shared_ptr<std::atomic<int>> returned) : returned_(std::move(returned)) {}
    void Run(const EscapeJob& job, const ColumnSink& sink) override
    {
        inner_.Run(job, sink);
        returned_->fetch_add(1);
    }

private:
    FastEngine inner_;
    std::shared_ptr<std::atomic<int>> returned_;
};

}  // namespace

class BackgroundRenderTest : public QObject {
    Q_OBJECT

    std::shared_ptr<std::atomic<int>> returned;

    std::unique_ptr<BackgroundRender> MakeRender()
    {
        returned = std::make_shared<std::atomic<int>>(0);
        auto counter = returned;
        return std::make_unique<BackgroundRender>([counter] { return std::make_unique<WatchedEngine>(counter); });
    }

    static void Record(Received& r, int tag, BackgroundRender& render, std::uint64_t* id, const EscapeJob& job)
    {
        const std::uint64_t started = render.Start(
            job,
            [&r, tag](int col, std::span<const std::int32_t> counts) {
                r.columns.push_back(col);
                r.counts.emplace_back(counts.begin(), counts.end());
                r.onOwnerThread = r.onOwnerThread && QThread::currentThread() == QCoreApplication::instance()->thread();
                r.order.push_back(tag);
            },
            [&r, tag] {
                ++r.done;
                r.order.push_back(-tag);
            });
        if (id != nullptr) {
            *id = started;
        }
    }

private slots:
    void columnsComeInScanOrderOnTheOwnersThreadEqualToTheReference()
    {
        const EscapeJob job = Job(-0.75L, 0.1L, 0.3L, 60, 40, 5000);
        std::vector<std::vector<std::int32_t>> expected;
        ReferenceEngine().Run(job, [&](int, std::span<const std::int32_t> counts) {
            expected.emplace_back(counts.begin(), counts.end());
        });
        auto render = MakeRender();
        Received r;
        Record(r, 1, *render, nullptr, job);
        QVERIFY(render->Busy());
        QVERIFY(r.columns.empty());  // nothing arrives before the event loop runs
        QTRY_VERIFY_WITH_TIMEOUT(r.done == 1, 60000);
        QVERIFY(!render->Busy());
        QCOMPARE(int(r.columns.size()), job.Columns());
        for (int c = 0; c < job.Columns(); ++c) {
            QCOMPARE(r.columns[c], job.view.Left + c);
        }
        QVERIFY(r.counts == expected);
        QVERIFY(r.onOwnerThread);
    }

    void jobsRunOneAfterAnotherInTheOrderStarted()
    {
        auto render = MakeRender();
        Received r;
        Record(r, 1, *render, nullptr, Job(-0.75L, 0.1L, 0.3L, 30, 20, 3000));
        Record(r, 2, *render, nullptr, Job(-0.5L, 0.5L, 0.2L, 30, 20, 3000));
        QTRY_VERIFY_WITH_TIMEOUT(r.done == 2, 60000);
        std::vector<int> expected(30, 1);
        expected.push_back(-1);
        expected.insert(expected.end(), 30, 2);
        expected.push_back(-2);
        QVERIFY(r.order == expected);
    }

    // A cancelled job calls nothing any more, its engine stops, and the next job runs.
    void cancelledJobsAreSilentAndStop()
    {
        auto render = MakeRender();
        Received endless;
        Received waiting;
        Received next;
        std::uint64_t endlessId = 0;
        std::uint64_t waitingId = 0;
        Record(endless, 1, *render, &endlessId, EndlessJob());
        Record(waiting, 2, *render, &waitingId, Job(-0.75L, 0.1L, 0.3L, 10, 10, 100));
        Record(next, 3, *render, nullptr, Job(-0.75L, 0.1L, 0.3L, 10, 10, 100));
        QTest::qWait(50);
        render->Cancel(waitingId);
        render->Cancel(endlessId);
        QTRY_VERIFY_WITH_TIMEOUT(next.done == 1, 60000);
        QCOMPARE(int(next.columns.size()), 10);
        QTRY_COMPARE_WITH_TIMEOUT(returned->load(), 2, 60000);  // the endless run returned too
        QTest::qWait(50);
        QVERIFY(endless.order.empty());
        QVERIFY(waiting.order.empty());
        QVERIFY(!render->Busy());
        // Numbers of finished or unknown jobs are ignored.
        render->Cancel(endlessId);
        render->Cancel(12345);
        QVERIFY(!render->Busy());
    }

    void cancelAllStopsEverything()
    {
        auto render = MakeRender();
        Received a;
        Received b;
        Record(a, 1, *render, nullptr, EndlessJob());
        Record(b, 2, *render, nullptr, EndlessJob());
        render->CancelAll();
        QVERIFY(!render->Busy());
        QTRY_COMPARE_WITH_TIMEOUT(returned->load(), 1, 60000);
        QTest::qWait(50);
        QVERIFY(a.order.empty() && b.order.empty());
        QCOMPARE(returned->load(), 1);  // the waiting one never started
    }

    // A job at limit 2^31 - 1 replaced while its engine is inside orbits has its worker thread
    // ended and joined at once (not after the orbit), and a render destroyed while such a job
    // runs returns at once. Generous bound: far below one orbit's many seconds.
    void replacedHighLimitJobEndsItsWorkerAtOnce_data()
    {
        QTest::addColumn<int>("stride");  // the preview engine's stride; 0: the full-picture engine
        QTest::newRow("preview engine") << 4;
        QTest::newRow("full-picture engine") << 0;
    }

    void replacedHighLimitJobEndsItsWorkerAtOnce()
    {
        QFETCH(int, stride);
        auto render = std::make_unique<BackgroundRender>([stride]() -> std::unique_ptr<EscapeEngine> {
            if (stride > 0) {
                return std::make_unique<SampledEngine>(stride);
            }
            return std::make_unique<FastEngine>();
        });
        Received replaced;
        Received current;
        std::uint64_t replacedId = 0;
        Record(replaced, 1, *render, &replacedId, SiegelDiscJob());
        QTest::qWait(50);
        render->Cancel(replacedId);
        Record(current, 2, *render, nullptr, SiegelDiscJob());
        QTRY_COMPARE_WITH_TIMEOUT(render->Workers(), 1, 3000);
        QTest::qWait(50);
        QVERIFY(render->Busy());
        QVERIFY(replaced.order.empty() && current.order.empty());
        QElapsedTimer clock;
        clock.start();
        render.reset();
        QVERIFY(clock.elapsed() < 3000);
    }

    // Destroyed while a job runs that would take many minutes: it stops the job and joins
    // its thread (a hang fails by the time-out).
    void destroyedWhileRunning()
    {
        auto render = MakeRender();
        Received r;
        Record(r, 1, *render, nullptr, EndlessJob());
        QTest::qWait(50);
        render.reset();
        QCOMPARE(returned->load(), 1);
        QTest::qWait(20);
        QVERIFY(r.order.empty());
    }
};

QTEST_GUILESS_MAIN(BackgroundRenderTest)
#include "tst_backgroundrender.moc"

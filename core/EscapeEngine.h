// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "ColourSample.h"
#include "Colouring.h"
#include "ExplorerState.h"
#include "ExtendedReal.h"
#include "OrbitExtras.h"

namespace vortane {

// One plane's worth of escape counts to compute: the derived view gives every pixel's plane
// point exactly as PixelToPlane does; P-plane pixels are the parameter c with the orbit
// starting at (startX, startY), Z-plane pixels are the start value with parameter (cx, cy).
struct EscapeJob {
    PlaneKind plane = PlaneKind::P;
    int degree = 2;
    PlaneView view;  // derived
    Real startX = 0;  // P plane: Z0x, Z0y
    Real startY = 0;
    Real cx = 0;      // Z plane: Px, Py
    Real cy = 0;
    std::int32_t limit = 100;
    // The rows to compute, when only a band of the view's rows is wanted (window rows, each
    // within Top..Bottom). Every pixel keeps the plane point the whole view gives it, so a
    // band's counts are those rows of the whole view's counts.
    struct RowBand {
        int top = 0;
        int bottom = 0;
    };
    std::optional<RowBand> band;
    // When given and set (from any thread), Run stops at its next check point: between
    // columns, between the orbits of a column, every 64 steps of the fast engine's degree-2
    // orbits run in pairs and every kStopCheckSteps steps of any other orbit, so a stop is
    // seen within a few milliseconds at any limit. The columns handed over before are complete
    // and exact; none is handed over once the stop has been seen, nor one the stop cut short.
    const std::atomic<bool>* stop = nullptr;

    bool Stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
    int Columns() const { return view.Right < view.Left ? 0 : view.Right - view.Left + 1; }
    int FirstRow() const { return band ? band->top : view.Top; }
    int LastRow() const { return band ? band->bottom : view.Bottom; }
    int Rows() const { return FirstRow() > LastRow() ? 0 : LastRow() - FirstRow() + 1; }
};

// The job of a plane as the state describes it: P plane with Degree, the derived PView,
// the start value (Z0x, Z0y) and MNmax; Z plane with Degree, the derived ZView, the Julia
// parameter (Px, Py) and JNmax.
inline EscapeJob PlaneJob(const ExplorerState& state, PlaneKind plane)
{
    EscapeJob job;
    job.plane = plane;
    job.degree = state.Degree;
    if (plane == PlaneKind::P) {
        job.view = state.PView;
        job.startX = state.Z0x;
        job.startY = state.Z0y;
        job.limit = state.MNmax;
    } else {
        job.view = state.ZView;
        job.cx = state.Px;
        job.cy = state.Py;
        job.limit = state.JNmax;
    }
    return job;
}

// Receives the counts of one column: `col` is the window column, counts[k] is the count of
// window row LastRow() - k, Bottom - k without a band (the bottom row first, as the scan sets them).
using ColumnSink = std::function<void(int col, std::span<const std::int32_t> counts)>;

// The same with every pixel's extras (OrbitExtras.h): extras[k] belongs to counts[k].
using ExtrasSink =
    std::function<void(int col, std::span<const std::int32_t> counts, std::span<const OrbitExtras> extras)>;

// Computes the counts of a job and hands them over column by column, from the left column
// to the right one, on the calling thread. Returns after the last column, or once the job's
// stop flag is seen.
class EscapeEngine {
public:
    virtual ~EscapeEngine() = default;
    virtual void Run(const EscapeJob& job, const ColumnSink& sink) = 0;

    // The counts of Run, column by column as Run hands them over, with the extras of `kind`
    // for every pixel (ReplayOrbit on each count). This form replays each column on the
    // calling thread as it arrives; engines that spread their work override it to replay
    // where they count. The counts are those of Run either way. It relies on Run's columns
    // being whole columns of the job, bottom row first (an engine that hands over other
    // columns, such as SampledEngine's strided ones, must override it or not be asked).
    virtual void RunWithExtras(const EscapeJob& job, ExtrasKind kind, const ExtrasSink& sink);

    // The counts of Run, handed to `sink` as Run does, and every pixel's colour sample for
    // `choice` (MakeColourSample on the extras the choice needs, the view's StepX as the pixel
    // spacing) written into the caller's store: what a picture keeps to be recoloured.
    // `samples` holds Columns() * Rows() entries, column by column from the left, each column
    // in the order of its counts: the sample of counts[k] of window column `col` is
    // samples[(col - Left) * Rows() + k], written before that column goes to the sink.
    // This form makes them on the calling thread from RunWithExtras.
    virtual void RunWithSamples(const EscapeJob& job, const ColourChoice& choice, std::span<ColourSample> samples,
                                const ColumnSink& sink);
};

// The definition of correct: one pixel at a time, in scan order, with the plain escape loop.
class ReferenceEngine final : public EscapeEngine {
public:
    void Run(const EscapeJob& job, const ColumnSink& sink) override;
};

// The engine the explorer and the headless renderer use by default.
std::unique_ptr<EscapeEngine> MakeDefaultEngine();

}  // namespace vortane

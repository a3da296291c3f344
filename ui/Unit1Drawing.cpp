// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The plane draws of the main window, computed in the background.
//
// Threads: everything in this file runs on the window's thread, which alone owns the
// window, its controls, ExplorerState, the draws below and the pixel caches. The counts are
// computed by BackgroundRender on threads of its own, which see only a copy of each draw's
// EscapeJob and hand finished columns back to this thread, in scan order, through the event
// loop; so the event loop keeps running (repaints, the close question, menus, dialogs) while
// a plane is computed.
//
// Each draw keeps a copy of the state it began with: input handled while it runs changes
// the state for the next draw, never this one, so every draw paints what it would have
// painted had it run to completion before that input, as in a single thread.

#include <QCheckBox>
#include <QElapsedTimer>
#include <cstring>

#include "BackgroundRender.h"
#include "PictureHolder.h"
#include "PlaneRenderer.h"
#include "ScanPainting.h"
#include "SpinEdit.h"
#include "Surface.h"
#include "Unit1.h"

namespace vortane {

namespace {

// Draws longer than this show their progress in the caption.
constexpr qint64 kProgressAfterMs = 1000;

Channels ChannelsOf(const QCheckBox* red, const QCheckBox* green, const QCheckBox* blue)
{
    return Channels{static_cast<std::uint8_t>(red->isChecked() ? 1 : 0),
                    static_cast<std::uint8_t>(green->isChecked() ? 1 : 0),
                    static_cast<std::uint8_t>(blue->isChecked() ? 1 : 0)};
}

// The same 80-bit value, bit for bit (the significand and the sign and exponent word).
bool SameBits(const Real& a, const Real& b)
{
    constexpr std::size_t kExtendedBytes = 10;
    return std::memcmp(&a, &b, kExtendedBytes) == 0;
}

bool SameView(const PlaneView& a, const PlaneView& b)
{
    return a.Left == b.Left && a.Right == b.Right && a.Bottom == b.Bottom && a.Top == b.Top &&
           SameBits(a.Xc, b.Xc) && SameBits(a.Yc, b.Yc) && SameBits(a.HalfX, b.HalfX) && SameBits(a.HalfY, b.HalfY) &&
           SameBits(a.XMin, b.XMin) && SameBits(a.XMax, b.XMax) && SameBits(a.YMin, b.YMin) &&
           SameBits(a.YMax, b.YMax) && SameBits(a.StepX, b.StepX) && SameBits(a.StepY, b.StepY);
}

// Everything a plane's pixels are computed from is the same: its job (degree, view, start
// value or parameter, limit), its colour offset and its channels.
bool SamePixels(const EscapeJob& a, std::int32_t colorsA, const Channels& channelsA, const EscapeJob& b,
                std::int32_t colorsB, const Channels& channelsB)
{
    return a.plane == b.plane && a.degree == b.degree && SameView(a.view, b.view) && SameBits(a.startX, b.startX) &&
           SameBits(a.startY, b.startY) && SameBits(a.cx, b.cx) && SameBits(a.cy, b.cy) && a.limit == b.limit &&
           colorsA == colorsB && channelsA.R == channelsB.R && channelsA.G == channelsB.G &&
           channelsA.B == channelsB.B;
}

}  // namespace

// One draw of a plane, from its start to its end.
struct TForm1::PlaneDraw {
    PlaneKind plane = PlaneKind::P;
    std::uint64_t id = 0;         // BackgroundRender's number of the job
    ExplorerState state;          // the state as the draw began
    Channels channels;
    EscapeJob job;
    std::int32_t colors = 0;
    std::string decimalSeparator;
    int columnsDone = 0;
    std::vector<Colour> colours;  // what has been painted, in scan order
    std::vector<std::function<void()>> after;  // exports waiting for this draw
    QElapsedTimer clock;
};

void TForm1::DrawMandel()
{
    const MandelControls controls{SpinEdit1->value(), ChannelsOf(CheckBox1, CheckBox2, CheckBox3), decimalSeparator_};
    const EscapeJob job = BeginMandel(State, ClientSurface->WindowCanvas(), controls);
    drawnP_ = DescriptionOf(State, PlaneKind::P, controls.channels);
    DrawInBackground(PlaneKind::P, job, controls.channels);
}

void TForm1::DrawJulia()
{
    const Channels channels = ChannelsOf(CheckBox7, CheckBox8, CheckBox9);
    const EscapeJob job = BeginJulia(State);
    // The first draw of the Z plane creates the Julia image (white until its pixels come).
    Image1->PictureCanvas();
    drawnZ_ = DescriptionOf(State, PlaneKind::Z, channels);
    DrawInBackground(PlaneKind::Z, job, channels);
}

void TForm1::DrawInBackground(PlaneKind plane, const EscapeJob& job, const Channels& channels)
{
    // The draw copies the check boxes into the state's channel switches before its pixels.
    State.ChanR = channels.R;
    State.ChanG = channels.G;
    State.ChanB = channels.B;

    auto draw = std::make_shared<PlaneDraw>();
    draw->plane = plane;
    draw->state = State;
    draw->channels = channels;
    draw->job = job;
    draw->colors = plane == PlaneKind::P ? State.MColors : State.JColors;
    draw->decimalSeparator = decimalSeparator_;
    draw->colours.reserve(static_cast<std::size_t>(job.Columns()) * static_cast<std::size_t>(job.Rows()));
    draw->clock.start();

    // This draw replaces the unfinished ones of its plane, except those that an export waits
    // for: they run to their end first.
    bool earlierKept = false;
    std::erase_if(draws_, [&](const std::shared_ptr<PlaneDraw>& other) {
        if (other->plane != plane) {
            return false;
        }
        if (!other->after.empty()) {
            earlierKept = true;
            return false;
        }
        renders_->Cancel(other->id);
        return true;
    });

    const std::optional<PlanePixels>& cached = plane == PlaneKind::P ? pixelsP_ : pixelsZ_;
    if (!earlierKept && cached &&
        SamePixels(cached->job, cached->colors, cached->channels, job, draw->colors, channels)) {
        // The plane's last complete draw had the same inputs: its pixels are the ones this
        // draw would compute. Painted the same way, column by column.
        const int rows = job.Rows();
        for (int c = 0; c < job.Columns(); ++c) {
            PaintColours(*draw, job.view.Left + c, cached->colours.data() + static_cast<std::size_t>(c) * rows);
        }
        FinishDraw(*draw, true);
        return;
    }

    draws_.push_back(draw);
    draw->id = renders_->Start(
        job, [this, draw](int col, std::span<const std::int32_t> counts) { PaintColumn(*draw, col, counts); },
        [this, draw] { FinishDraw(*draw, true); });
    if (!progressTimer_.isActive()) {
        progressTimer_.start();
    }
}

void TForm1::PaintColumn(PlaneDraw& draw, int col, std::span<const std::int32_t> counts)
{
    std::vector<Colour> colours;
    colours.reserve(counts.size());
    PaintCountColumn(draw.state, draw.plane, draw.channels, col, counts,
                     [&colours](int, int, Colour colour) { colours.push_back(colour); });
    PaintColours(draw, col, colours.data());
}

void TForm1::PaintColours(PlaneDraw& draw, int col, const Colour* colours)
{
    Canvas& window = ClientSurface->WindowCanvas();
    const int rows = draw.job.Rows();
    for (int k = 0; k < rows; ++k) {
        const int row = draw.job.view.Bottom - k;
        if (draw.plane == PlaneKind::P) {
            window.SetPixel(col, row, colours[k]);
        } else {
            SetJuliaPixel(window, &Image1->PictureCanvas(), col, row, colours[k]);
        }
    }
    draw.colours.insert(draw.colours.end(), colours, colours + rows);
    ++draw.columnsDone;
}

void TForm1::FinishDraw(PlaneDraw& draw, bool complete)
{
    const bool p = draw.plane == PlaneKind::P;
    if (!complete) {
        // The columns never computed get the mark of an unfinished picture.
        Canvas& window = ClientSurface->WindowCanvas();
        for (int col = draw.job.view.Left + draw.columnsDone; col <= draw.job.view.Right; ++col) {
            for (int row = draw.job.view.Bottom; row >= draw.job.view.Top; --row) {
                if (p) {
                    window.SetPixel(col, row, UncomputedColour(col, row));
                } else {
                    SetJuliaPixel(window, &Image1->PictureCanvas(), col, row, UncomputedColour(col, row));
                }
            }
        }
    }
    if (p) {
        EndMandel(draw.state, ClientSurface->WindowCanvas(),
                  MandelControls{draw.state.Degree, draw.channels, draw.decimalSeparator});
    } else {
        EndJulia(draw.state, ClientSurface->WindowCanvas(), JuliaControls{draw.channels, draw.decimalSeparator});
    }
    (p ? incompleteP_ : incompleteZ_) = !complete;
    if (complete) {
        (p ? pixelsP_ : pixelsZ_) = PlanePixels{draw.job, draw.colors, draw.channels, std::move(draw.colours)};
    }
    std::erase_if(draws_, [&draw](const std::shared_ptr<PlaneDraw>& d) { return d.get() == &draw; });
    ShowProgress();
    // Last: an export may open a message box, whose event loop delivers further columns.
    for (const std::function<void()>& action : std::exchange(draw.after, {})) {
        action();
    }
}

void TForm1::StopDrawing()
{
    const std::vector<std::shared_ptr<PlaneDraw>> stopped = std::exchange(draws_, {});
    for (const auto& draw : stopped) {
        renders_->Cancel(draw->id);
    }
    for (const auto& draw : stopped) {
        FinishDraw(*draw, false);
    }
}

void TForm1::AbandonDrawing()
{
    renders_->CancelAll();
    draws_.clear();
    ShowProgress();
}

bool TForm1::Drawing() const
{
    return !draws_.empty();
}

bool TForm1::PlaneIncomplete(PlaneKind plane) const
{
    return plane == PlaneKind::P ? incompleteP_ : incompleteZ_;
}

void TForm1::ShowProgress()
{
    QString caption = QString::fromLatin1(kForm1Caption);
    if (draws_.empty()) {
        progressTimer_.stop();
    } else {
        // The first unfinished draw is the one being computed (they run in order).
        const PlaneDraw& draw = *draws_.front();
        if (draw.clock.elapsed() >= kProgressAfterMs && draw.job.Columns() > 0) {
            caption += QStringLiteral(" (%1 plane %2%)")
                           .arg(draw.plane == PlaneKind::P ? QLatin1Char('P') : QLatin1Char('Z'))
                           .arg(100 * draw.columnsDone / draw.job.Columns());
        }
    }
    if (windowTitle() != caption) {
        setWindowTitle(caption);
    }
}

void TForm1::AfterJulia(std::function<void()> action)
{
    for (auto draw = draws_.rbegin(); draw != draws_.rend(); ++draw) {
        if ((*draw)->plane == PlaneKind::Z) {
            (*draw)->after.push_back(std::move(action));
            return;
        }
    }
    action();
}

}  // namespace vortane

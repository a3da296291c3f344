// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QImage>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "BackgroundRender.h"
#include "ColourMap.h"
#include "ExploreSamples.h"
#include "ExploreView.h"
#include "LogColouring.h"
#include "ProvedNavigation.h"

namespace vortane {

// The picture `old`, drawn of the view `from`, moved and scaled to where its plane points lie
// in the view `to` of `size` pixels, gray where it has nothing: an interim for the screen only.
QImage MovedPicture(const QImage& old, const PlaneView& from, const PlaneView& to, QSize size);
// The same by a map of the new picture's pixels to the old one's (views held exactly).
QImage MovedPicture(const QImage& old, const PixelMap& map, QSize size);

// The picture of one view, drawn away from the window's thread: first a coarse preview (every
// k-th pixel in both directions, each computed exactly as the full picture has it and shown
// as a k x k block from its own pixel to the right and down), then the full picture column by
// column over the preview. Every Start cancels what was being drawn and shows the old picture
// moved and scaled to the new view until the preview covers it. The picture's pixels
// (0, 0) at the top left are the view's pixels; every finished picture's counts are kept, so
// a change of colouring alone repaints without computing again.
class ExploreDrawing final : public QObject {
    Q_OBJECT

public:
    // `previewStride` 0 chooses by the picture's size (no preview for small pictures).
    explicit ExploreDrawing(QObject* parent = nullptr);
    ~ExploreDrawing() override;

    // Draws the place at that size in any colouring: the smooth and the distance colourings
    // keep every pixel's colour sample beside its count.
    void Start(const ExplorePlace& place, int width, int height, const ColourChoice& choice);
    // Recolours the finished picture when only the colouring, the colour offset or the channels
    // changed: the palette and the log bands from the counts, a new gradient, density, scale,
    // offset, interior colour or shading from the samples kept; false (a draw is needed) when
    // the picture is not complete or its samples lack what the choice needs (palette or log
    // bands to smooth: no smooth values; to distance or shading: no distances).
    bool Recolour(const ExplorePlace& place, int width, int height, const ColourChoice& choice);
    // The colouring of the draw last started or recoloured.
    const ColourChoice& Choice() const { return choice_; }
    // The colour samples of the full picture (column by column from the left, each column
    // bottom first), when its colouring keeps them.
    std::span<const ColourSample> Samples() const;
    // Stops the draw; the picture stays as far as it got.
    void Stop();

    bool Busy() const;
    // Worker threads of this drawing's draws, running or cancelled, not yet ended and joined.
    int Workers() const;
    const QImage& Picture() const { return picture_; }
    // The place of the draw last started.
    const ExplorePlace& Place() const { return place_; }
    // The stride of the preview of the current draw (1: no preview).
    int PreviewStride() const { return stride_; }
    // The full picture's columns computed so far, of Width().
    int ColumnsDone() const { return columnsDone_; }
    // The counts of the full picture, column-major from the left, each column top first, when complete.
    const std::vector<std::int32_t>& Counts() const { return counts_; }
    bool Complete() const { return complete_; }
    // The full picture has pixels no method could decide (proved arithmetic), marked in
    // kUndecidedColour.
    bool Undecided() const { return undecided_; }

    // Chooses the preview stride for a picture of width x height pixels.
    static int StrideFor(int width, int height);
    // Fixes the stride (tests); 0 goes back to choosing by size.
    void SetPreviewStride(int stride) { fixedStride_ = stride; }

signals:
    // The picture changed (a preview block column or a full column arrived, or a recolour).
    void PictureChanged();
    // The preview is complete.
    void PreviewDone();
    // The full picture is complete.
    void Finished();

private:
    Colour ColourOf(std::int32_t count) const;
    Colour SampleColourOf(const ColourSample& sample) const;
    bool KeepsSamples() const { return ExtrasFor(choice_) != ExtrasKind::None; }
    void UseChoice(const ColourChoice& choice);
    void PaintPreviewColumn(int col, std::span<const std::int32_t> counts);
    void PaintColumn(int col, std::span<const std::int32_t> counts);
    void StartFull();

    std::unique_ptr<BackgroundRender> preview_;
    std::unique_ptr<BackgroundRender> full_;
    int stride_ = 1;
    int fixedStride_ = 0;
    ExplorePlace place_;
    EscapeJob job_;
    ColourChoice choice_;
    std::unique_ptr<ColourMap> map_;  // choice_ made ready, when it keeps samples
    // The samples of the draw that runs (full picture and preview), and the choice the full
    // picture's samples were made for.
    SampleStore samples_;
    SampleStore previewSamples_;
    ColourChoice samplesFor_;
    QImage picture_;
    std::vector<std::int32_t> counts_;
    int columnsDone_ = 0;
    bool complete_ = false;
    bool undecided_ = false;
    std::uint64_t previewId_ = 0;
    std::uint64_t fullId_ = 0;
    bool running_ = false;
};

}  // namespace vortane

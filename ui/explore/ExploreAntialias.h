// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "BackgroundRender.h"
#include "ColourChoice.h"
#include "ExploreView.h"
#include "LogColouring.h"

class QComboBox;

namespace vortane {

class SubPixelColouring;

// The sub-pixels per side the explorer's live antialiasing offers: 1 (off), 2 and 3.
inline constexpr int kAntialiasChoices[] = {1, 2, 3};
// The choice the settings hold, bounded to kAntialiasChoices (anything else is off).
int AntialiasChoiceOf(int kept);
// The panel's choice of live antialiasing: "Antialias off", "Antialias 2x2", "Antialias 3x3",
// each item's data its K.
QComboBox* MakeAntialiasChoice();

// The view's picture drawn again with K x K sub-pixels a pixel, away from the window's thread,
// once its exact picture is complete: the picture vortane-render --supersample K draws of the
// view's command line, pixel for pixel (the same sub-pixel plane, the same colours of the
// sub-pixels, the same mean in linear light). The worker counts the sub-pixels, colours them
// (for smooth and distance from their final orbit values, replayed there) and hands over
// finished picture columns; the window's thread only copies them in. The pass starts from a copy of the plain exact
// picture and replaces it column by column from the left; Stop, or a new Start, cancels it at
// once (no column of a cancelled pass arrives afterwards).
class ExploreAntialias final : public QObject {
    Q_OBJECT

public:
    explicit ExploreAntialias(QObject* parent = nullptr);
    ~ExploreAntialias() override;

    // Starts the pass over `plain`, the complete exact picture of the place at its size in
    // that colour choice (as the drawing draws it: ColourChoiceNow). A recolour needs a new
    // Start: the pass keeps no sub-pixel samples. Cancels the pass that runs first. False (nothing runs) for k < 2, and
    // with Problem() saying why for a place whose command line is no picture the renderer
    // draws in the 80-bit arithmetic or whose sub-pixels' counts (held whole while the pass
    // runs, 4 bytes each) cannot be had.
    bool Start(const ExplorePlace& place, const ColourChoice& choice, int k, const QImage& plain);
    const QString& Problem() const { return problem_; }
    void Stop();

    bool Busy() const { return id_ != 0; }
    // The pass last started has drawn every column (and was not stopped or replaced since).
    bool Complete() const { return complete_; }
    // K of the pass last started.
    int Supersample() const { return k_; }
    // The place and colour choice of the pass last started.
    const ExplorePlace& Place() const { return place_; }
    const ColourChoice& Choice() const { return choice_; }
    // The antialiased columns drawn so far, of the picture's width.
    int ColumnsDone() const { return columnsDone_; }
    // The picture: the plain one with the columns done so far antialiased.
    const QImage& Picture() const { return picture_; }
    int Workers() const { return render_->Workers(); }

signals:
    void PictureChanged();
    void Finished();

private:
    void TakeColumn(int u, std::span<const std::int32_t> colours);

    std::unique_ptr<BackgroundRender> render_;
    std::uint64_t id_ = 0;
    bool complete_ = false;
    int k_ = 1;
    ExplorePlace place_;
    ColourChoice choice_;
    // How the pass last started colours its sub-pixels, for the engines its worker makes.
    std::shared_ptr<const SubPixelColouring> colouring_;
    int columnsDone_ = 0;
    QImage picture_;
    QString problem_;
};

}  // namespace vortane

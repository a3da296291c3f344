// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "MouseButton.h"
#include "PaintedControls.h"
#include "SurfaceCanvas.h"

namespace vortane {

// The window's client area: a retained picture that the window's canvas draws into and
// that the screen shows. Real controls (buttons, sliders, ...) are child widgets over it;
// labels and bevels are painted into it.
//
// A full repaint (the first show, or `Rebuild` whenever the picture must be made anew)
// fills the picture with the window colour, runs the paint handler, and paints the labels
// and bevels in creation order. Covering and uncovering the window needs no repaint of the
// picture: the screen is restored from it. The window colour with the labels and bevels
// alone is kept as the backdrop the canvas returns its text cells to.
class Surface final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 1016;
    static constexpr int kClientHeight = 718;

    explicit Surface(QWidget* parent = nullptr);
    ~Surface() override;

    Canvas& WindowCanvas() { return canvas_; }
    const SurfaceCanvas& WindowCanvasState() const { return canvas_; }
    const QImage& Picture() const { return picture_; }
    // The window colour with the labels and bevels, as the last full repaint painted them.
    const QImage& Backdrop() const { return backdrop_; }

    void SetWindowColour(const QColor& colour);
    const QColor& WindowColour() const { return windowColour_; }

    // The handler that draws a full repaint's own part (between the fill and the labels).
    void SetPaintHandler(std::function<void()> handler) { paintHandler_ = std::move(handler); }

    // Adds a label or bevel; they are painted in the order they were added.
    template <class Control>
    Control* AddPainted(std::unique_ptr<Control> control)
    {
        Control* raw = control.get();
        painted_.push_back(std::move(control));
        return raw;
    }
    const std::vector<std::unique_ptr<PaintedControl>>& PaintedControls() const { return painted_; }

    // The full repaint: fill, paint handler, labels and bevels; then the screen follows.
    void Rebuild();
    bool Built() const { return built_; }

signals:
    // A press of a mouse button on the client area outside every child control, in client
    // coordinates; the second press of a double click comes as a press too.
    void MousePressed(vortane::MouseButton button, int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void PaintControls(QImage& target);
    void FlushNow(const QRect& rect);
    void ScheduleShow();
    void ShowPending();
    void EmitPress(QMouseEvent* event);

    QImage picture_;
    QImage backdrop_;
    SurfaceCanvas canvas_;
    QColor windowColour_;
    std::function<void()> paintHandler_;
    std::vector<std::unique_ptr<PaintedControl>> painted_;
    bool built_ = false;
    bool showPending_ = false;
};

}  // namespace vortane

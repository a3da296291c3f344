// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QMainWindow>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "EscapeEngine.h"
#include "ExplorerState.h"
#include "MouseButton.h"
#include "RedrawPlan.h"
#include "PictureDescription.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;

namespace vortane {

class BackgroundRender;
class PaintedBevel;
class PaintedLabel;
class PictureHolder;
class PictureSaveDialog;
class SpinEdit;
class Surface;
class TrackBar;

// The main window's caption.
inline constexpr const char* kForm1Caption = "JULIA  SETS ";

// The explorer's main window. Its controls are built from the layout table (Unit1Layout)
// under the names the handlers use; the handlers are its methods.
class TForm1 final : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Shows the window centred on the screen.
    void ShowCentred();

    // The one explorer state of the run.
    ExplorerState State;

    // The client area: the retained picture the window's canvas draws into.
    Surface* ClientSurface = nullptr;

    // Controls, in creation order.
    PaintedLabel* Label1 = nullptr;
    PaintedBevel* Bevel1 = nullptr;
    PaintedLabel* Label2 = nullptr;
    PaintedBevel* Bevel2 = nullptr;
    PaintedLabel* Label3 = nullptr;
    PaintedBevel* Bevel3 = nullptr;
    PaintedLabel* Label4 = nullptr;
    PaintedBevel* Bevel4 = nullptr;
    PaintedBevel* Bevel5 = nullptr;
    PaintedBevel* Bevel7 = nullptr;
    PaintedLabel* Label5 = nullptr;
    PaintedLabel* Label7 = nullptr;
    PaintedLabel* Label9 = nullptr;
    PaintedLabel* Label6 = nullptr;
    PaintedBevel* Bevel6 = nullptr;
    PaintedLabel* Label8 = nullptr;
    PaintedLabel* Label10 = nullptr;
    PaintedBevel* Bevel8 = nullptr;
    PaintedBevel* Bevel12 = nullptr;
    PaintedBevel* Bevel13 = nullptr;
    PaintedBevel* Bevel9 = nullptr;
    PaintedLabel* Label11 = nullptr;
    PaintedLabel* Label12 = nullptr;
    PaintedLabel* Label13 = nullptr;
    PaintedLabel* Label14 = nullptr;
    PictureHolder* Image1 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    TrackBar* TrackBar1 = nullptr;
    TrackBar* TrackBar2 = nullptr;
    SpinEdit* SpinEdit1 = nullptr;
    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;
    QRadioButton* RadioButton2 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    TrackBar* TrackBar3 = nullptr;
    TrackBar* TrackBar4 = nullptr;
    QGroupBox* RadioGroup2 = nullptr;
    QRadioButton* RadioButton3 = nullptr;
    QRadioButton* RadioButton4 = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QCheckBox* CheckBox7 = nullptr;
    QCheckBox* CheckBox8 = nullptr;
    QCheckBox* CheckBox9 = nullptr;
    QRadioButton* RadioButton5 = nullptr;
    QRadioButton* RadioButton6 = nullptr;
    QRadioButton* RadioButton7 = nullptr;
    QRadioButton* RadioButton8 = nullptr;
    QRadioButton* RadioButton9 = nullptr;
    QRadioButton* RadioButton10 = nullptr;
    QRadioButton* RadioButton11 = nullptr;

    // The main menu.
    QMenu* Files1 = nullptr;
    QAction* SaveCtrS1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* N1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Edit1 = nullptr;
    QAction* Copy1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* About1 = nullptr;
    QAction* About2 = nullptr;

    // The picture save dialog.
    std::unique_ptr<PictureSaveDialog> SavePictureDialog1;

    // Handlers.
    void FormCreate();
    void FormPaint();
    void FormMouseDown(MouseButton Button, int X, int Y);
    void FormCloseQuery(bool& CanClose);
    void Button1Click();
    void Button2Click();
    void TrackBar1Change();
    void TrackBar2Change();
    void TrackBar3Change();
    void TrackBar4Change();
    void SpinEdit1Change();
    void SaveCtrS1Click();
    void SaveAs1Click();
    void Exit1Click();
    void Copy1Click();
    void About1Click();
    void About2Click();

    // The renderers on this window: the P plane, and the Z plane with the Julia image. Each
    // sets the state and draws what precedes the pixels at once, then computes the pixels in
    // the background, painting columns as they arrive, and draws what follows them at the
    // end. A draw of a plane stops an unfinished one of the same plane.
    void DrawMandel();
    void DrawJulia();
    // Esc: stops every unfinished draw. Its columns not computed are marked (stripes) and
    // the plane is drawn whole by the next Start.
    void StopDrawing();
    // A draw of either plane is unfinished.
    bool Drawing() const;
    // The plane's last draw was stopped before its end.
    bool PlaneIncomplete(PlaneKind plane) const;
    // Draws the planes a state change asks for, the P plane first.
    void Redraw(const RedrawPlan& plan);

    // The decimal separator the read-outs are written with (the user's locale).
    const std::string& DecimalSeparator() const { return decimalSeparator_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct PlaneDraw;
    // The pixels of a plane's last complete draw and what they were computed from.
    struct PlanePixels {
        EscapeJob job;
        std::int32_t colors = 0;
        Channels channels;
        std::vector<Colour> colours;  // scan order
    };

    void ReadDecimalSeparator();
    void DrawInBackground(PlaneKind plane, const EscapeJob& job, const Channels& channels);
    void PaintColumn(PlaneDraw& draw, int col, std::span<const std::int32_t> counts);
    void PaintColours(PlaneDraw& draw, int col, const Colour* colours);
    void FinishDraw(PlaneDraw& draw, bool complete);
    void ShowProgress();
    // Cancels every draw without finishing it (the window is closing).
    void AbandonDrawing();
    // Runs an export once the Z plane's last draw so far has ended (at once when none is
    // unfinished), as it would have run after that draw in one thread.
    void AfterJulia(std::function<void()> action);

    std::unique_ptr<BackgroundRender> renders_;
    // Unfinished draws, in the order they were started; each is also held by its callbacks.
    std::vector<std::shared_ptr<PlaneDraw>> draws_;
    std::optional<PlanePixels> pixelsP_;
    std::optional<PlanePixels> pixelsZ_;
    bool incompleteP_ = false;  // stopped with Esc: the next Start draws it
    bool incompleteZ_ = false;
    QTimer progressTimer_;
    std::string decimalSeparator_ = ".";
    // What each plane was last drawn from, for the command lines that Copy puts beside the
    // picture: sliders change the state before the next draw, so the state alone cannot tell.
    std::optional<PictureDescription> drawnP_;
    std::optional<PictureDescription> drawnZ_;
};

// The main window of the run (set by the program's entry).
extern TForm1* Form1;

}  // namespace vortane

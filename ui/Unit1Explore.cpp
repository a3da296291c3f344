// The handlers of exploring: the degree and the sliders, presses on the planes, and the
// export of the Julia picture.

#include <QRadioButton>
#include <array>

#include "ClipboardImage.h"
#include "Navigation.h"
#include "ParameterControls.h"
#include "PictureFile.h"
#include "PictureHolder.h"
#include "PictureSaveDialog.h"
#include "SpinEdit.h"
#include "TrackBar.h"
#include "Unit1.h"

namespace vortane {

void TForm1::Redraw(const RedrawPlan& plan)
{
    if (plan.Mandel) {
        DrawMandel();
    }
    if (plan.Julia) {
        DrawJulia();
    }
}

void TForm1::SpinEdit1Change()
{
    Redraw(controls::SpinEdit1Change(State, SpinEdit1->value()));
}

void TForm1::TrackBar1Change()
{
    controls::TrackBar1Change(State, TrackBar1->value());
}

void TForm1::TrackBar2Change()
{
    controls::TrackBar2Change(State, TrackBar2->value());
}

void TForm1::TrackBar3Change()
{
    controls::TrackBar3Change(State, TrackBar3->value());
}

void TForm1::TrackBar4Change()
{
    controls::TrackBar4Change(State, TrackBar4->value());
}

void TForm1::FormMouseDown(MouseButton Button, int X, int Y)
{
    // The zoom choice is the one checked radio button of the window, read at the press.
    const std::array<bool, 11> checked{RadioButton1->isChecked(),  RadioButton2->isChecked(),
                                       RadioButton3->isChecked(),  RadioButton4->isChecked(),
                                       RadioButton5->isChecked(),  RadioButton6->isChecked(),
                                       RadioButton7->isChecked(),  RadioButton8->isChecked(),
                                       RadioButton9->isChecked(),  RadioButton10->isChecked(),
                                       RadioButton11->isChecked()};
    Redraw(HandlePlanePress(State, Button, X, Y, ZoomChoiceFromChecked(checked)));
}

void TForm1::SaveCtrS1Click()
{
    if (State.SaveFileName.empty()) {
        SaveAs1Click();
        return;
    }
    // A picture that holds no bitmap writes nothing (the menu is out of reach until the
    // first Start has drawn the Z plane).
    if (const QImage* picture = Image1->Picture()) {
        SavePictureToFile(*picture, QString::fromStdString(State.SaveFileName));
    }
}

void TForm1::SaveAs1Click()
{
    if (!SavePictureDialog1->Execute()) {
        return;
    }
    State.SaveFileName = SavePictureDialog1->FileName().toStdString();
    SaveCtrS1Click();
}

void TForm1::Copy1Click()
{
    const QImage* picture = Image1->Picture();
    if (picture == nullptr) {
        return;
    }
    // Beside the picture, the command lines that draw both planes again exactly as they were
    // last drawn: the Z plane first (the picture's plane), then the P plane.
    QString commands;
    if (drawnZ_) {
        commands += QString::fromStdString(RenderCommandLine(*drawnZ_, "vortane-julia.png")) + QLatin1Char('\n');
    }
    if (drawnP_) {
        commands += QString::fromStdString(RenderCommandLine(*drawnP_, "vortane-mandel.png")) + QLatin1Char('\n');
    }
    CopyImageToClipboard(*picture, commands);
}

}  // namespace vortane

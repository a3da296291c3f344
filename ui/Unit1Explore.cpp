// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The handlers of exploring: the degree and the sliders, presses on the planes, and the
// export of the Julia picture.

#include <QDateTime>
#include <QRadioButton>
#include <QStringList>
#include <array>
#include <string>

#include "ClipboardImage.h"
#include "ErrorBox.h"
#include "Navigation.h"
#include "ParameterControls.h"
#include "PictureFile.h"
#include "PictureHolder.h"
#include "PictureSaveDialog.h"
#include "SpinEdit.h"
#include "TrackBar.h"
#include "Unit1.h"

namespace vortane {

namespace {

// "vortane-<plane>-<stamp>.png": the stamp holds only digits and '-', so the name stays a
// word a shell takes literally.
std::string PosterName(const char* plane, const QString& stamp)
{
    return std::string("vortane-") + plane + "-" + stamp.toStdString() + ".png";
}

}  // namespace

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
    // Writes the picture as it stands once the Z plane's draw so far is done. A picture
    // that holds no bitmap writes nothing (the menu is out of reach until the first Start
    // has drawn the Z plane).
    const QString name = QString::fromStdString(State.SaveFileName);
    AfterJulia([this, name] {
        RunReportingErrors(this, [this, &name] {
            if (const QImage* picture = Image1->Picture()) {
                SavePictureToFile(*picture, name);
            }
        });
    });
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
    // Beside the picture, the command lines that draw both planes again exactly as they were
    // last drawn: the Z plane first (the picture's plane), then the P plane, one line each and
    // no newline after the last, so that a paste into a terminal runs nothing by itself and
    // options typed after it join the last line. The output names carry the time of the copy,
    // so that posters of different copies in one folder do not replace each other.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QStringList lines;
    if (drawnZ_) {
        lines << QString::fromStdString(RenderCommandLine(*drawnZ_, PosterName("julia", stamp)));
    }
    if (drawnP_) {
        lines << QString::fromStdString(RenderCommandLine(*drawnP_, PosterName("mandel", stamp)));
    }
    const QString commands = lines.join(QLatin1Char('\n'));
    AfterJulia([this, commands] {
        if (const QImage* picture = Image1->Picture()) {
            CopyImageToClipboard(*picture, commands);
        }
    });
}

}  // namespace vortane

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer window's colouring: the choice the panel shows, recolouring without a new draw
// where the drawing keeps what it needs, and the gradient editor.
#include <QComboBox>
#include <QSignalBlocker>

#include "ColouringPanel.h"
#include "ExploreColourLine.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "ExploreWindow.h"
#include "GradientEditor.h"

namespace vortane {

ColourChoice ExploreWindow::PanelColourChoice() const
{
    return ShownColourChoice(panel_->colours->Choice(static_cast<ColouringKind>(panel_->colouring->currentData().toInt())));
}

ColourChoice ExploreWindow::ColourChoiceNow() const
{
    // Every colouring draws at every depth: below the 80-bit wall the proved engine gives the
    // final orbit values of its exact orbits.
    return PanelColourChoice();
}

void ExploreWindow::Recolour()
{
    // A recoloured picture ends as a finished draw does, so the antialiasing pass follows it.
    if (!drawing_->Recolour(view_->Place(), view_->Width(), view_->Height(), ColourChoiceNow())) {
        Redraw();
    }
    if (juliaShown_) {
        // The Julia pane is small: drawn again in the new colouring.
        const JuliaPaneContent shown = *juliaShown_;
        DrawJulia(shown.c, shown.texts);
    }
}

bool ExploreWindow::SetColourChoice(const ColourChoice& choice)
{
    QString problem;
    if (!panel_->colours->ShowChoice(choice, &problem)) {
        ShowMessage(problem);
        return false;
    }
    {
        const QSignalBlocker quiet(panel_->colouring);
        panel_->colouring->setCurrentIndex(panel_->colouring->findData(static_cast<int>(choice.kind)));
    }
    Recolour();
    return true;
}

void ExploreWindow::EditGradient()
{
    const Gradient& gradient = panel_->colours->ChosenGradient();
    // A built-in gradient is edited as a new one: saving it makes a file of its own.
    const QString file = BuiltinGradient(gradient.name) ? QString() : QString::fromStdString(gradient.name);
    GradientEditor editor(gradient, file, this);
    if (editorHook_) {
        editorHook_(editor);
    }
    connect(&editor, &GradientEditor::Applied, this, [this](const QString& path) {
        panel_->colours->LoadGradientFile(path);
    });
    editor.exec();
}

}  // namespace vortane

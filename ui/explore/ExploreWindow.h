// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "ColourChoice.h"
#include "ExploreView.h"
#include "LogColouring.h"

class QLabel;
class QProcess;
class QProgressBar;
class QPushButton;
class QSettings;
class QTimer;

namespace vortane {

class ExploreAntialias;
class ExploreCanvas;
class ExploreDrawing;
class ExplorePanel;
class GradientEditor;

// A bookmarked view: a name and the exact command line of the place.
struct ExploreBookmark {
    QString name;
    QString line;
};

// The explorer window: one view of a plane filling the window beside a panel of fields,
// buttons and the Julia pane, a status bar with the draw's progress. The view is drawn in the
// background: an exact coarse preview first, then the full picture; every change of the view
// restarts the draw. The last view, the window's geometry, the colouring and the bookmarks
// are kept in `settings` between runs.
class ExploreWindow final : public QMainWindow {
    Q_OBJECT

public:
    explicit ExploreWindow(QSettings& settings, QWidget* parent = nullptr);
    ~ExploreWindow() override;

    const ExploreView& View() const { return *view_; }
    ExploreCanvas* Canvas() const { return canvas_; }
    ExplorePanel* Panel() const { return panel_; }
    ExploreDrawing* Drawing() const { return drawing_; }
    ExploreDrawing* JuliaDrawing() const { return julia_; }
    // The live antialiasing of the view's finished picture (the panel's "Antialias").
    ExploreAntialias* Antialias() const { return antialias_; }
    // The sub-pixels per side chosen in the panel (1: off).
    int AntialiasChoice() const;
    // The picture the view shows: the antialiased one while it is drawn or once complete,
    // else the drawing's.
    const QImage& ShownPicture() const;
    const std::optional<PlanePoint>& Pinned() const { return pinned_; }
    QString StatusText() const;
    // The colouring the view is drawn in, as its words say it (ShownColourChoice): the one
    // chosen in the panel (PanelColourChoice), at every depth. Copy's
    // line, bookmarks and Save Image carry it.
    ColourChoice ColourChoiceNow() const;
    // The colouring the panel shows.
    ColourChoice PanelColourChoice() const;
    // Chooses a colouring: the panel shows it and the view is recoloured or drawn; false with
    // a message when its gradient file cannot be read.
    bool SetColourChoice(const ColourChoice& choice);
    // Opens the gradient editor on the gradient chosen; an applied gradient (saved to its
    // file) becomes the panel's.
    void EditGradient();
    // Called with the editor once it is made, before it is shown (tests drive it from here).
    void SetEditorHook(std::function<void(GradientEditor&)> hook) { editorHook_ = std::move(hook); }

    // The view's operations, as the mouse, the keys and the buttons use them.
    void ZoomAt(QPoint pixel, int steps);
    void ZoomBy(Real factor);  // about the view's middle
    // One step of the zoom while a button is held still on the view (in: the left button).
    void HoldZoomAt(QPoint pixel, bool in);
    void PanBy(int du, int dv);
    void DragTo(QPoint from, QPoint to);
    void BoxZoom(QPoint from, QPoint to);
    void ApplyFields();
    void GoBack();
    void GoForward();
    void GoHome();
    void StopDrawing();
    void ToggleJulia();
    // Reads text as a vortane-render command line and opens its view; false with a message
    // in the status bar when it is not one.
    bool PasteView(const QString& text);
    void CopyView();
    void SaveImage();
    void StopSaving();  // ends a Save Image that runs; finished film frames stay
    void AddBookmark(const QString& name);
    void OpenBookmark(int index);
    const QList<ExploreBookmark>& Bookmarks() const { return bookmarks_; }
    // Writes the bookmarks to a plain text file, each as a comment line "# NAME" and its
    // command line; false with a message when the file cannot be written.
    bool ExportBookmarks(const QString& path);
    // Adds the views of such a file (or of any file of vortane-render command lines, one a
    // line, each named by the comment line before it): the number added, and a message
    // naming the lines that are no view. Only a regular file of at most 4 MiB is read.
    int ImportBookmarks(const QString& path);
    // F11: the window fills the screen, or comes back from it.
    void ToggleFullScreen();
    // The renderer program run for Save Image: the one next to this program (or, in the build
    // tree, in build/cli), else vortane-render on the PATH; another one when set (tests).
    static QString RendererProgram();
    static QString RendererProgram(const QString& programFolder);
    void SetRendererProgram(const QString& program) { renderer_ = program; }
    // Wheel notches at most this far apart are one gesture, one history entry (400 ms).
    void SetWheelGestureMs(qint64 ms) { wheelGestureMs_ = ms; }
    // A Save Image is running.
    bool Saving() const { return saving_ != nullptr; }

    // The view's size in device pixels follows the canvas; tests on a fixed screen call it.
    void FollowCanvasSize();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildActions();
    void Connect();
    void Redraw();
    // After a change of the colouring alone: recoloured from what the drawing keeps, or drawn.
    void Recolour();
    void ShowHover(QPoint pixel);
    void PickAt(QPoint pixel);
    // The Julia set of c in the pane; `texts` are c's exact decimals (of a view held exactly,
    // more digits than the 80-bit c holds: the pane then draws that parameter proved).
    void DrawJulia(PlanePoint c, const std::pair<std::string, std::string>& texts);
    // After a change of the place: the Julia pane drawn again or emptied where what it shows
    // no longer belongs to the view (another degree, a point out of view).
    void FollowPlaceInJuliaPane();
    void ClearJuliaPane();
    void ShowProgress();
    // Once the exact picture is complete: starts the antialiasing pass if one is chosen, else
    // shows the plain picture.
    void FollowAntialias();
    void ShowPlainPicture();
    void ShowMessage(const QString& text);
    // Why a zoom step did not happen (the wheel, the keys, a held button).
    void ShowZoomRefused();
    void LoadSettings();
    // Brings a window size or place read from the settings within its screen's available area.
    void KeepOnScreen();
    void SaveSettings();
    void RefreshBookmarks();
    void StartSaving(const QString& program, const QStringList& arguments, const QString& what);
    void ShowSavingProgress();

    QSettings& settings_;
    std::unique_ptr<ExploreView> view_;
    ExploreCanvas* canvas_ = nullptr;
    ExplorePanel* panel_ = nullptr;
    ExploreDrawing* drawing_ = nullptr;
    ExploreDrawing* julia_ = nullptr;
    ExploreAntialias* antialias_ = nullptr;
    bool showingAntialias_ = false;
    QLabel* status_ = nullptr;
    QLabel* arithmetic_ = nullptr;  // the arithmetic and the magnification of the view
    QProgressBar* progress_ = nullptr;
    std::optional<PlanePoint> pinned_;
    std::pair<std::string, std::string> pinnedTexts_;  // the pinned point's exact decimals
    // What the Julia pane shows: the degree and the parameter it was drawn for.
    struct JuliaPaneContent {
        int degree = 2;
        PlanePoint c;
        std::pair<std::string, std::string> texts;  // c's exact decimals, as the pane draws it
    };
    std::optional<JuliaPaneContent> juliaShown_;
    std::optional<QPoint> hover_;  // the view's pixel under the pointer, as last reported
    std::optional<ExplorePlace> returnTo_;  // the P view the Julia plane was opened from
    QList<ExploreBookmark> bookmarks_;
    QProcess* saving_ = nullptr;
    QProgressBar* saveProgress_;  // in the status bar while a picture or film is saved
    QPushButton* stopSaving_;
    QTimer* savingTimer_;       // counts a film's finished frames
    int savingFrames_ = 0;      // the film's frames; 0 for a picture
    QString savingPattern_;     // the film's frame names ("...-%04d.png")
    bool savingStopped_ = false;
    // The wheel gesture that runs: the history entry before its first notch, and the time of
    // its last notch.
    std::optional<std::size_t> wheelGestureStart_;
    std::optional<std::size_t> heldZoomStart_;  // the history entry before the held zoom that runs
    QElapsedTimer wheelClock_;
    qint64 wheelGestureMs_ = 400;
    bool wheeling_ = false;
    bool restored_ = false;
    bool restoredRegion_ = false;  // the restored view's line gave the size it was shown at
    bool keepOnScreenAtShow_ = false;  // the geometry came from the settings
    QString renderer_;  // the first view came from the settings
    std::function<void(GradientEditor&)> editorHook_;
};

}  // namespace vortane

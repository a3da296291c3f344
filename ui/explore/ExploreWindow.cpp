// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The explorer window: layout, navigation and the background drawing of the view and the
// Julia pane. Output, bookmarks and settings are in ExploreOutput.cpp.
#include "ExploreWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ColouringPanel.h"
#include "DeepPlace.h"
#include "DepthLimit.h"
#include "ExploreAntialias.h"
#include "ExploreCanvas.h"
#include "ExploreDrawing.h"
#include "ExplorePanel.h"
#include "PictureDescription.h"
#include "ProvedNavigation.h"

namespace vortane {

namespace {

// One wheel notch multiplies the half-width by 4/5 (in) or 5/4 (out); a key step halves or doubles it.
constexpr Real kWheelIn = 0.8L;
constexpr Real kWheelOut = 1.25L;
constexpr Real kKeyZoom = 2.0L;
// A step of the zoom while a button is held: 25 steps a second shrink the half-width about
// 2.8 times a second.
constexpr Real kHeldIn = 0.96L;
// An arrow key moves the picture by this share of its width or height.
constexpr int kArrowShare = 8;
// The Julia pane's limit is at most this: it follows the cursor and must be quick.
constexpr std::int32_t kJuliaPaneLimit = 250;
constexpr int kDefaultWidth = 1100;
constexpr int kDefaultHeight = 720;

constexpr int kStopSavingWaitMs = 5000;

// The panel in a scroll area, so that a window too short for it scrolls the panel instead of
// squashing its fields into unreadable lines. The area is as wide as the panel while the panel
// fits (the view keeps its width) and wider by the scroll bar only while it is shown.
QScrollArea* PanelScroller(QWidget* panel)
{
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("panelScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setWidget(panel);
    QScrollBar* bar = scroll->verticalScrollBar();
    const auto fit = [scroll, panel, bar] {
        scroll->setFixedWidth(panel->minimumWidth() + (bar->maximum() > 0 ? bar->sizeHint().width() : 0));
    };
    QObject::connect(bar, &QScrollBar::rangeChanged, scroll, fit);
    fit();
    return scroll;
}

}  // namespace

ExploreWindow::ExploreWindow(QSettings& settings, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      view_(std::make_unique<ExploreView>(640, 480)),
      canvas_(new ExploreCanvas),
      panel_(new ExplorePanel),
      drawing_(new ExploreDrawing(this)),
      julia_(new ExploreDrawing(this)),
      antialias_(new ExploreAntialias(this)),
      status_(new QLabel),
      arithmetic_(new QLabel),
      progress_(new QProgressBar),
      saveProgress_(new QProgressBar),
      stopSaving_(new QPushButton(tr("Stop saving"))),
      savingTimer_(new QTimer(this))
{
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(canvas_, 1);
    layout->addWidget(PanelScroller(panel_));
    setCentralWidget(central);
    status_->setObjectName(QStringLiteral("status"));
    statusBar()->addWidget(status_, 1);
    arithmetic_->setObjectName(QStringLiteral("arithmetic"));
    statusBar()->addPermanentWidget(arithmetic_);
    statusBar()->addPermanentWidget(progress_);
    view_->SetExactNavigation(std::make_shared<ProvedNavigation>());
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setMaximumWidth(200);
    progress_->hide();
    statusBar()->addPermanentWidget(saveProgress_);
    statusBar()->addPermanentWidget(stopSaving_);
    saveProgress_->setObjectName(QStringLiteral("saveProgress"));
    saveProgress_->setMaximumWidth(160);
    saveProgress_->setFormat(tr("saving %v/%m"));
    saveProgress_->hide();
    stopSaving_->setObjectName(QStringLiteral("stopSaving"));
    stopSaving_->hide();
    savingTimer_->setInterval(250);
    connect(savingTimer_, &QTimer::timeout, this, &ExploreWindow::ShowSavingProgress);
    connect(stopSaving_, &QPushButton::clicked, this, &ExploreWindow::StopSaving);
    julia_->SetPreviewStride(1);
    resize(kDefaultWidth, kDefaultHeight);
    BuildActions();
    Connect();
    LoadSettings();
    // The default size too is kept within the screen (with a large scale factor it can be
    // larger than the screen's logical size), before the window is shown and once its frame
    // is known.
    KeepOnScreen();
    keepOnScreenAtShow_ = true;
    panel_->ShowPlace(view_->Place());
    ShowProgress();
}

ExploreWindow::~ExploreWindow() = default;

void ExploreWindow::BuildActions()
{
    const auto add = [this](QWidget* owner, const QList<QKeySequence>& keys, Qt::ShortcutContext context, auto slot) {
        auto* action = new QAction(owner);
        action->setShortcuts(keys);
        action->setShortcutContext(context);
        owner->addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    // Window-wide keys.
    add(this, {QKeySequence(Qt::ALT | Qt::Key_Left)}, Qt::WindowShortcut, [this] { GoBack(); });
    add(this, {QKeySequence(Qt::ALT | Qt::Key_Right)}, Qt::WindowShortcut, [this] { GoForward(); });
    add(this, {QKeySequence(Qt::Key_Escape)}, Qt::WindowShortcut, [this] { StopDrawing(); });
    // F11, and the platform's own full-screen key where it has another (one sequence twice
    // would be ambiguous, and neither would fire).
    QList<QKeySequence> fullScreenKeys{QKeySequence(Qt::Key_F11)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::FullScreen)) {
        if (!fullScreenKeys.contains(key)) {
            fullScreenKeys << key;
        }
    }
    add(this, fullScreenKeys, Qt::WindowShortcut, [this] { ToggleFullScreen(); });
    add(this, {QKeySequence::Save}, Qt::WindowShortcut, [this] { SaveImage(); });
    add(this, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V)}, Qt::WindowShortcut, [this] { panel_->paste->click(); });
    add(this, {QKeySequence(Qt::CTRL | Qt::Key_D)}, Qt::WindowShortcut, [this] { panel_->bookmark->click(); });
    // Keys of the view itself (the fields keep their own editing keys).
    add(canvas_, {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}, Qt::WidgetShortcut, [this] { ZoomBy(1 / kKeyZoom); });
    add(canvas_, {QKeySequence(Qt::Key_Minus)}, Qt::WidgetShortcut, [this] { ZoomBy(kKeyZoom); });
    add(canvas_, {QKeySequence(Qt::Key_Home)}, Qt::WidgetShortcut, [this] { GoHome(); });
    add(canvas_, {QKeySequence::Copy}, Qt::WidgetShortcut, [this] { CopyView(); });
    add(canvas_, {QKeySequence::Paste}, Qt::WidgetShortcut, [this] { panel_->paste->click(); });
    const struct {
        Qt::Key key;
        int du, dv;
    } arrows[] = {{Qt::Key_Left, 1, 0}, {Qt::Key_Right, -1, 0}, {Qt::Key_Up, 0, 1}, {Qt::Key_Down, 0, -1}};
    for (const auto& arrow : arrows) {
        // An arrow looks that way: the picture moves the other way.
        add(canvas_, {QKeySequence(arrow.key)}, Qt::WidgetShortcut, [this, arrow] {
            PanBy(arrow.du * std::max(1, view_->Width() / kArrowShare), arrow.dv * std::max(1, view_->Height() / kArrowShare));
        });
    }
}

void ExploreWindow::Connect()
{
    connect(canvas_, &ExploreCanvas::WheelZoom, this, &ExploreWindow::ZoomAt);
    connect(canvas_, &ExploreCanvas::Dragged, this, &ExploreWindow::DragTo);
    connect(canvas_, &ExploreCanvas::Boxed, this, &ExploreWindow::BoxZoom);
    connect(canvas_, &ExploreCanvas::Picked, this, &ExploreWindow::PickAt);
    connect(canvas_, &ExploreCanvas::Hovered, this, &ExploreWindow::ShowHover);
    connect(canvas_, &ExploreCanvas::HeldZoom, this, &ExploreWindow::HoldZoomAt);
    connect(canvas_, &ExploreCanvas::HeldZoomEnded, this, [this] { heldZoomStart_.reset(); });
    connect(canvas_, &ExploreCanvas::Resized, this, [this] { FollowCanvasSize(); });
    connect(panel_, &ExplorePanel::FieldsEntered, this, &ExploreWindow::ApplyFields);
    connect(panel_->back, &QPushButton::clicked, this, &ExploreWindow::GoBack);
    connect(panel_->forward, &QPushButton::clicked, this, &ExploreWindow::GoForward);
    connect(panel_->home, &QPushButton::clicked, this, &ExploreWindow::GoHome);
    connect(panel_->stop, &QPushButton::clicked, this, &ExploreWindow::StopDrawing);
    connect(panel_->openJulia, &QPushButton::clicked, this, &ExploreWindow::ToggleJulia);
    connect(panel_->autoLimit, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            Redraw();
        }
    });
    connect(panel_->colouring, &QComboBox::currentIndexChanged, this, [this] {
        panel_->colours->FollowKind(PanelColourChoice().kind);
        Recolour();
    });
    connect(panel_->colours, &ColouringPanel::ChoiceChanged, this, &ExploreWindow::Recolour);
    connect(panel_->colours, &ColouringPanel::Refused, this, &ExploreWindow::ShowMessage);
    connect(panel_->colours->editGradient, &QPushButton::clicked, this, &ExploreWindow::EditGradient);
    canvas_->SetPicture(&drawing_->Picture());
    connect(drawing_, &ExploreDrawing::PictureChanged, this, [this] {
        canvas_->update();
        ShowProgress();
    });
    connect(drawing_, &ExploreDrawing::Finished, this, [this] {
        canvas_->update();
        ShowProgress();
        if (drawing_->Undecided()) {
            ShowMessage(tr("Some pixels could not be decided by any method: they are marked in magenta, not guessed."));
        }
        FollowAntialias();
    });
    connect(antialias_, &ExploreAntialias::PictureChanged, this, [this] {
        canvas_->update();
        ShowProgress();
    });
    connect(antialias_, &ExploreAntialias::Finished, this, [this] { ShowProgress(); });
    connect(panel_->antialias, &QComboBox::currentIndexChanged, this, [this] {
        if (drawing_->Complete()) {
            FollowAntialias();
        }
    });
    connect(julia_, &ExploreDrawing::PictureChanged, this, [this] {
        QImage picture = julia_->Picture();
        picture.setDevicePixelRatio(panel_->julia->devicePixelRatioF());
        panel_->julia->setPixmap(QPixmap::fromImage(picture));
    });
}

int ExploreWindow::AntialiasChoice() const
{
    return AntialiasChoiceOf(panel_->antialias->currentData().toInt());
}

const QImage& ExploreWindow::ShownPicture() const
{
    return showingAntialias_ ? antialias_->Picture() : drawing_->Picture();
}

void ExploreWindow::FollowAntialias()
{
    // The exact picture stays in the drawing: Copy takes it while the pass runs, and a new
    // view's interim is moved from it.
    const int k = AntialiasChoice();
    if (k > 1 && drawing_->Complete() &&
        antialias_->Start(drawing_->Place(), ColourChoiceNow(), k, drawing_->Picture())) {
        showingAntialias_ = true;
        canvas_->SetPicture(&antialias_->Picture());
    } else {
        antialias_->Stop();
        ShowPlainPicture();
        if (!antialias_->Problem().isEmpty()) {
            ShowMessage(tr("This view is not antialiased: %1.").arg(antialias_->Problem()));
        }
    }
    ShowProgress();
}

void ExploreWindow::ShowPlainPicture()
{
    if (showingAntialias_) {
        showingAntialias_ = false;
        canvas_->SetPicture(&drawing_->Picture());
    }
}

void ExploreWindow::FollowCanvasSize()
{
    const QSize size = canvas_->DeviceSize();
    if (size.width() == view_->Width() && size.height() == view_->Height() && !drawing_->Picture().isNull()) {
        return;
    }
    if (drawing_->Picture().isNull() && !restored_) {
        // The first size of a window with no view kept from an earlier run: the home view of
        // that shape, as the view's first place.
        if (view_->Resize(size.width(), size.height())) {
            view_->Restart(HomePlace(view_->Place(), size.width(), size.height()));
        }
        Redraw();
        return;
    }
    // Every resize keeps the region that was in view; a view restored from the settings keeps
    // the region it had at its kept size (or, without one, its centre and half-width).
    const bool keepHalf = drawing_->Picture().isNull() && !restoredRegion_;
    if (!(keepHalf ? view_->Resize(size.width(), size.height()) : view_->ResizeShowingRegion(size.width(), size.height()))) {
        ShowMessage(tr("At this size the view's pixel steps would not be normal numbers; the view keeps its size."));
        return;
    }
    Redraw();
}

void ExploreWindow::Redraw()
{
    // Any other step ends a wheel gesture.
    if (!wheeling_) {
        wheelGestureStart_.reset();
    }
    if (panel_->autoLimit->isChecked()) {
        const std::int32_t limit = DepthLimit(view_->Place());
        if (limit != view_->Place().limit) {
            view_->SetLimit(limit);
        }
    }
    panel_->ShowPlace(view_->Place());
    panel_->back->setEnabled(view_->CanGoBack());
    panel_->forward->setEnabled(view_->CanGoForward());
    antialias_->Stop();
    ShowPlainPicture();
    drawing_->Start(view_->Place(), view_->Width(), view_->Height(), ColourChoiceNow());
    canvas_->update();
    ShowProgress();
    FollowPlaceInJuliaPane();
}

void ExploreWindow::FollowPlaceInJuliaPane()
{
    if (!juliaShown_ || view_->Place().plane != PlaneKind::P) {
        return;
    }
    const ExplorePlace& place = view_->Place();
    if (pinned_) {
        // A pinned parameter stays, drawn at the view's degree.
        if (juliaShown_->degree != place.degree) {
            DrawJulia(*pinned_, pinnedTexts_);
        }
        return;
    }
    // The pane follows the cursor: it shows the point under it in the new view, or nothing
    // when the pointer is elsewhere and the pane's point is of another degree or out of view.
    if (hover_ && canvas_->underMouse() && hover_->x() < view_->Width() && hover_->y() < view_->Height()) {
        const PlanePoint point = view_->PointAt(hover_->x(), hover_->y());
        if (juliaShown_->degree != place.degree || point.X != juliaShown_->c.X || point.Y != juliaShown_->c.Y) {
            DrawJulia(point, view_->PointTextsAt(hover_->x(), hover_->y()));
        }
        return;
    }
    const PlaneView view = view_->View();
    const PlanePoint c = juliaShown_->c;
    const bool inView = c.X >= view.XMin && c.X <= view.XMax && c.Y >= view.YMin && c.Y <= view.YMax;
    if (juliaShown_->degree != place.degree || !inView) {
        ClearJuliaPane();
    }
}

void ExploreWindow::ClearJuliaPane()
{
    julia_->Stop();
    juliaShown_.reset();
    panel_->julia->clear();
    panel_->parameter->clear();
}

void ExploreWindow::ZoomAt(QPoint pixel, int steps)
{
    const Real factor = steps > 0 ? std::pow(kWheelIn, static_cast<Real>(steps)) : std::pow(kWheelOut, static_cast<Real>(-steps));
    // Notches in quick succession, with nothing else between, are one wheel gesture: one
    // history entry, so that Back returns to the view before the gesture.
    const bool continuing = wheelGestureStart_.has_value() && wheelClock_.isValid() &&
                            wheelClock_.elapsed() <= wheelGestureMs_;
    const std::size_t before = view_->HistoryIndex();
    if (view_->ZoomAbout(pixel.x(), pixel.y(), factor)) {
        if (continuing) {
            view_->JoinSince(*wheelGestureStart_);
        } else {
            wheelGestureStart_ = before;
        }
        wheelClock_.start();
        wheeling_ = true;
        Redraw();
        wheeling_ = false;
    } else {
        ShowZoomRefused();
    }
}

void ExploreWindow::ShowZoomRefused()
{
    ShowMessage(tr("No deeper or wider: the pixel steps would not be normal numbers, or the view would pass 1e100."));
}

void ExploreWindow::HoldZoomAt(QPoint pixel, bool in)
{
    // Every step of one hold is one history entry, so that Back returns to the view before it.
    const std::size_t before = view_->HistoryIndex();
    if (view_->ZoomAbout(pixel.x(), pixel.y(), in ? kHeldIn : 1 / kHeldIn)) {
        if (heldZoomStart_) {
            view_->JoinSince(*heldZoomStart_);
        } else {
            heldZoomStart_ = before;
        }
        Redraw();
    } else {
        ShowZoomRefused();
    }
}

void ExploreWindow::ZoomBy(Real factor)
{
    if (view_->Zoom(factor)) {
        Redraw();
    } else {
        ShowZoomRefused();
    }
}

void ExploreWindow::PanBy(int du, int dv)
{
    if (view_->Pan(du, dv)) {
        Redraw();
    }
}

void ExploreWindow::DragTo(QPoint from, QPoint to)
{
    if (view_->Drag(from.x(), from.y(), to.x(), to.y())) {
        // The new draw shows the old picture moved to the new view at once.
        Redraw();
    }
}

void ExploreWindow::BoxZoom(QPoint from, QPoint to)
{
    if (view_->ZoomToBox(from.x(), from.y(), to.x(), to.y())) {
        Redraw();
    }
}

void ExploreWindow::ApplyFields()
{
    const ExploreFields fields = panel_->Fields();
    const bool limitTyped = fields.limit != FieldsOf(view_->Place()).limit;
    const FieldsResult result = PlaceFromFields(fields, view_->Place(), view_->Width(), view_->Height());
    if (!result.place || !view_->Go(WithTypedDigits(*result.place, fields, FieldsOf(view_->Place())))) {
        ShowMessage(QString::fromStdString(result.problem));
        return;
    }
    // A limit of one's own no longer follows the depth.
    if (limitTyped) {
        const QSignalBlocker quiet(panel_->autoLimit);
        panel_->autoLimit->setChecked(false);
    }
    // The fields are good now: a refusal shown for an earlier value no longer holds.
    statusBar()->clearMessage();
    // A new colour offset or channels alone recolour the counts already there.
    if (drawing_->Recolour(view_->Place(), view_->Width(), view_->Height(), ColourChoiceNow())) {
        panel_->ShowPlace(view_->Place());
        panel_->back->setEnabled(view_->CanGoBack());
        panel_->forward->setEnabled(view_->CanGoForward());
    } else {
        Redraw();
    }
}

void ExploreWindow::GoBack()
{
    if (view_->Back()) {
        Redraw();
    }
}

void ExploreWindow::GoForward()
{
    if (view_->Forward()) {
        Redraw();
    }
}

void ExploreWindow::GoHome()
{
    view_->Home();
    Redraw();
}

void ExploreWindow::StopDrawing()
{
    const bool antialiasing = antialias_->Busy();
    drawing_->Stop();
    antialias_->Stop();
    ShowPlainPicture();
    ShowProgress();
    if (antialiasing) {
        ShowMessage(tr("Stopped the antialiasing: the view shows its exact picture without sub-pixels."));
        return;
    }
    ShowMessage(tr("Stopped: the columns to the right of the last computed one show the preview."));
}

void ExploreWindow::ShowHover(QPoint pixel)
{
    if (pixel.x() < 0 || pixel.y() < 0 || pixel.x() >= view_->Width() || pixel.y() >= view_->Height()) {
        return;
    }
    hover_ = pixel;
    const PlanePoint point = view_->PointAt(pixel.x(), pixel.y());
    const auto texts = view_->PointTextsAt(pixel.x(), pixel.y());
    status_->setText(QStringLiteral("%1, %2").arg(QString::fromStdString(texts.first), QString::fromStdString(texts.second)));
    if (view_->Place().plane == PlaneKind::P && !pinned_) {
        DrawJulia(point, texts);
    }
}

void ExploreWindow::PickAt(QPoint pixel)
{
    if (view_->Place().plane != PlaneKind::P) {
        return;
    }
    const PlanePoint point = view_->PointAt(pixel.x(), pixel.y());
    const auto texts = view_->PointTextsAt(pixel.x(), pixel.y());
    // A click on the pinned pixel lets the pane follow the cursor again.
    if (pinned_ && pinned_->X == point.X && pinned_->Y == point.Y && pinnedTexts_ == texts) {
        pinned_.reset();
    } else {
        pinned_ = point;
        pinnedTexts_ = texts;
    }
    DrawJulia(point, texts);
}

void ExploreWindow::DrawJulia(PlanePoint c, const std::pair<std::string, std::string>& texts)
{
    ExplorePlace place = view_->Place();
    place.plane = PlaneKind::Z;
    place.px = c.X;
    place.py = c.Y;
    // The pane's home view with the exact parameter where it has more digits than c's 80 bits.
    place.exact.reset();
    if (texts.first != ExactDecimal(c.X) || texts.second != ExactDecimal(c.Y)) {
        place.exact = ExactPlaceTexts{"", "", "", texts.first, texts.second};
    }
    place.limit = std::min(place.limit, kJuliaPaneLimit);
    place.colors = kDefaultZColors;
    const int side = std::max(2, static_cast<int>(std::lround(ExplorePanel::kJuliaSide * panel_->julia->devicePixelRatioF())));
    place = HomePlace(place, side, side);
    julia_->Start(place, side, side, ColourChoiceNow());
    juliaShown_ = JuliaPaneContent{place.degree, c, texts};
    panel_->parameter->setText(tr("%1c = %2, %3")
                                   .arg(pinned_ ? tr("Pinned: ") : QString(), QString::fromStdString(texts.first),
                                        QString::fromStdString(texts.second)));
}

void ExploreWindow::ToggleJulia()
{
    if (view_->Place().plane == PlaneKind::Z) {
        ExplorePlace back = returnTo_.value_or(HomePlace(ExplorePlace{}, view_->Width(), view_->Height()));
        returnTo_.reset();
        view_->Go(back);
        Redraw();
        return;
    }
    const PlanePoint c = pinned_.value_or(PlanePoint{view_->Place().px, view_->Place().py});
    returnTo_ = view_->Place();
    ExplorePlace julia = view_->Place();
    julia.plane = PlaneKind::Z;
    julia.exact.reset();
    julia.px = c.X;
    julia.py = c.Y;
    julia.colors = kDefaultZColors;
    if (view_->Go(HomePlace(julia, view_->Width(), view_->Height()))) {
        Redraw();
    }
}

void ExploreWindow::ShowProgress()
{
    const bool antialiasing = antialias_->Busy();
    const bool busy = drawing_->Busy() || antialiasing;
    progress_->setVisible(busy);
    progress_->setMaximum(std::max(1, view_->Width()));
    progress_->setValue(antialiasing ? antialias_->ColumnsDone() : drawing_->ColumnsDone());
    arithmetic_->setText(ArithmeticText(view_->Place()));
    const QString plane = view_->Place().plane == PlaneKind::P ? tr("P plane") : tr("Z plane");
    // The caption names the view's size in device pixels (the size of its command line) and
    // whether a draw is running.
    setWindowTitle(QStringLiteral("Vortane Explore - %1 %2x%3%4")
                       .arg(plane)
                       .arg(view_->Width())
                       .arg(view_->Height())
                       .arg(antialiasing ? tr(" - antialiasing") : busy ? tr(" - drawing") : QString()));
}

void ExploreWindow::ToggleFullScreen()
{
    if (isFullScreen()) {
        showNormal();
    } else {
        showFullScreen();
    }
}

void ExploreWindow::ShowMessage(const QString& text)
{
    statusBar()->showMessage(text, 8000);
}

QString ExploreWindow::StatusText() const
{
    return statusBar()->currentMessage();
}

void ExploreWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (keepOnScreenAtShow_) {
        keepOnScreenAtShow_ = false;
        KeepOnScreen();
    }
}

void ExploreWindow::closeEvent(QCloseEvent* event)
{
    SaveSettings();
    drawing_->Stop();
    antialias_->Stop();
    julia_->Stop();
    // A save that runs is stopped as Stop saving does (SIGTERM, so the renderer removes its
    // temporary files) rather than killed when the window goes.
    if (saving_ != nullptr) {
        StopSaving();
        saving_->waitForFinished(kStopSavingWaitMs);
    }
    event->accept();
}

}  // namespace vortane

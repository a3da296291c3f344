// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "Unit1.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLayout>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "BackgroundRender.h"
#include "CompactStyle.h"
#include "ConfirmBox.h"
#include "ErrorBox.h"
#include "MenuBarStyle.h"
#include "ParameterControls.h"
#include "PictureHolder.h"
#include "PictureSaveDialog.h"
#include "PlaneRenderer.h"
#include "ScreenPlacement.h"
#include "SpinEdit.h"
#include "Surface.h"
#include "TrackBar.h"
#include "Unit1Layout.h"
#include "Unit2.h"
#include "Unit3.h"

namespace vortane {

TForm1* Form1 = nullptr;

namespace {

constexpr const char* kCloseQuestion = "Are you sure?";
constexpr const char* kIconResource = ":/vortane/icon.png";
// How often the caption shows the share of a long draw done.
constexpr int kProgressIntervalMs = 250;

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(kForm1Caption));
    setWindowIcon(QIcon(QString::fromLatin1(kIconResource)));
    // A fixed frame with the system menu and the close box, no minimise or maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    ClientSurface = new Surface(this);  // owned by the window
    ClientSurface->setObjectName(QStringLiteral("ClientArea"));
    ClientSurface->SetWindowColour(kWindowColour);
    ClientSurface->setFont(LayoutFont(FontRef::Window).font);
    setCentralWidget(ClientSurface);
    BuildForm1Menu(*this, *menuBar());
    auto* menuBarStyle = new MenuBarStyle;  // owned by the window, outlives its menu bar
    menuBarStyle->setParent(this);
    menuBar()->setStyle(menuBarStyle);
    BuildForm1Controls(*this, *ClientSurface);
    auto* compact = new CompactStyle;  // owned by the window, outlives its controls
    compact->setParent(this);
    for (QAbstractButton* button : ClientSurface->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            button->setStyle(compact);
        }
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    ClientSurface->SetPaintHandler([this] { RunReportingErrors(this, [this] { FormPaint(); }); });
    connect(ClientSurface, &Surface::MousePressed, this, [this](MouseButton button, int x, int y) {
        RunReportingErrors(this, [&] { FormMouseDown(button, x, y); });
    });
    SavePictureDialog1 = std::make_unique<PictureSaveDialog>(this);

    renders_ = std::make_unique<BackgroundRender>([] { return MakeDefaultEngine(); });
    // Esc stops the drawing; menus and dialogs take their own Esc first.
    auto* stop = new QShortcut(QKeySequence(Qt::Key_Escape), this);  // owned by the window
    connect(stop, &QShortcut::activated, this, [this] { StopDrawing(); });
    progressTimer_.setInterval(kProgressIntervalMs);
    connect(&progressTimer_, &QTimer::timeout, this, [this] { ShowProgress(); });

    ReadDecimalSeparator();
    FormCreate();
}

TForm1::~TForm1()
{
    // Stops and joins the draws' threads before the controls their callbacks paint go.
    renders_.reset();
}

void TForm1::ShowCentred()
{
    adjustSize();
    CentreOnScreen(this);
    show();
    CentreOnScreen(this);
}

void TForm1::FormCreate()
{
    InitExplorerState(State);
    SpinEdit1->setEnabled(false);
    SpinEdit1->SetReadOnly(true);
    TrackBar1->setEnabled(false);
    TrackBar2->setEnabled(false);
    TrackBar3->setEnabled(false);
    TrackBar4->setEnabled(false);
    Files1->menuAction()->setEnabled(false);
    Edit1->menuAction()->setEnabled(false);
}

void TForm1::FormPaint()
{
    PaintFrames(State, ClientSurface->WindowCanvas());
    if (State.FirstStartDone) {
        DrawMandel();
        DrawJulia();
    }
}

void TForm1::Button1Click()
{
    State.Started = true;
    if (!State.FirstStartDone) {
        Button2->setEnabled(true);
        TrackBar1->setEnabled(true);
        TrackBar2->setEnabled(true);
        TrackBar3->setEnabled(true);
        TrackBar4->setEnabled(true);
        Files1->menuAction()->setEnabled(true);
        Edit1->menuAction()->setEnabled(true);
        RadioButton1->setChecked(true);
        for (QRadioButton* other : {RadioButton2, RadioButton3, RadioButton4, RadioButton5, RadioButton6,
                                    RadioButton7, RadioButton8, RadioButton9, RadioButton10, RadioButton11}) {
            other->setChecked(false);
        }
        CheckBox1->setChecked(true);
        CheckBox2->setChecked(true);
        CheckBox3->setChecked(false);
        CheckBox7->setChecked(true);
        CheckBox8->setChecked(true);
        CheckBox9->setChecked(false);
        SpinEdit1->setEnabled(true);
        State.FirstStartDone = true;
    }
    RedrawPlan plan = controls::StartRedrawPlan(State);
    // A plane whose drawing was stopped is drawn whole again.
    plan.Mandel = plan.Mandel || incompleteP_;
    plan.Julia = plan.Julia || incompleteZ_;
    Redraw(plan);
    controls::FinishStart(State);
    SpinEdit1->SetReadOnly(false);
}

void TForm1::Button2Click()
{
    close();
}

void TForm1::Exit1Click()
{
    close();
}

void TForm1::FormCloseQuery(bool& CanClose)
{
    CanClose = AskConfirmation(this, QString::fromLatin1(kCloseQuestion));
}

void TForm1::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    RunReportingErrors(this, [&] { FormCloseQuery(canClose); });
    if (canClose) {
        // Nothing more is computed: the program ends at once.
        AbandonDrawing();
        event->accept();
    } else {
        event->ignore();
    }
}

void TForm1::About2Click()
{
    // A fresh window every time, owned by this one and freed when it closes, also when
    // showing it fails.
    auto window = std::make_unique<TAboutBox>(this);
    AboutBox = window.get();
    AboutBox->exec();
}

void TForm1::About1Click()
{
    auto window = std::make_unique<TAboutBox1>(this);
    AboutBox1 = window.get();
    AboutBox1->exec();
}

void TForm1::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        ReadDecimalSeparator();
    }
    QMainWindow::changeEvent(event);
}

void TForm1::ReadDecimalSeparator()
{
    const QString separator = QLocale::system().decimalPoint();
    decimalSeparator_ = separator.isEmpty() ? std::string(".") : separator.toStdString();
}

}  // namespace vortane

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <vector>

#include "Navigation.h"
#include "RealBits.h"

using namespace vortane;
using test::Hex;

namespace {

using Z = ZoomChoice;

// The tables below would not tell the extended constants from the double ones otherwise.
static_assert(1.5L * 0.1L != 1.5L * static_cast<Real>(0.1));
// 0.2 and 1e-10 are also inexact in binary, so a threshold or factor taken as a double would round
// differently and fail the exact comparisons below.
static_assert(1.5L * 0.2L != 1.5L * static_cast<Real>(0.2));
static_assert(1e-10L != static_cast<Real>(1e-10));

// The default state with values no press may change set away from their defaults.
ExplorerState Fresh(bool started)
{
    ExplorerState s;
    InitExplorerState(s);
    // Both flags move together, giving a state either wholly before or wholly after the first
    // Start.
    s.Started = started;
    s.FirstStartDone = started;
    s.Degree = 4;
    s.MNmax = 316;
    s.JNmax = 31623;
    s.MColors = 12;
    s.JColors = 987;
    // RedrawP and RedrawZ get opposite values, so a press that set or cleared either flag is
    // caught.
    s.RedrawP = false;
    s.RedrawZ = true;
    return s;
}

// All ten fields are compared, the derived bounds and steps included, so a press that left a view
// half updated is caught.
void ExpectSameView(const PlaneView& a, const PlaneView& b)
{
    EXPECT_EQ(Hex(a.Xc), Hex(b.Xc));
    EXPECT_EQ(Hex(a.Yc), Hex(b.Yc));
    EXPECT_EQ(Hex(a.HalfX), Hex(b.HalfX));
    EXPECT_EQ(Hex(a.HalfY), Hex(b.HalfY));
    EXPECT_EQ(Hex(a.XMin), Hex(b.XMin));
    EXPECT_EQ(Hex(a.XMax), Hex(b.XMax));
    EXPECT_EQ(Hex(a.YMin), Hex(b.YMin));
    EXPECT_EQ(Hex(a.YMax), Hex(b.YMax));
    EXPECT_EQ(Hex(a.StepX), Hex(b.StepX));
    EXPECT_EQ(Hex(a.StepY), Hex(b.StepY));
}

void ExpectSameParameter(const ExplorerState& a, const ExplorerState& b)
{
    EXPECT_EQ(Hex(a.Px), Hex(b.Px));
    EXPECT_EQ(Hex(a.Py), Hex(b.Py));
    EXPECT_EQ(a.MarkX, b.MarkX);
    EXPECT_EQ(a.MarkY, b.MarkY);
}

// What a press may never change, whatever it does.
void ExpectSettingsKept(const ExplorerState& a, const ExplorerState& b)
{
    EXPECT_EQ(a.Degree, b.Degree);
    EXPECT_EQ(a.MNmax, b.MNmax);
    EXPECT_EQ(a.JNmax, b.JNmax);
    EXPECT_EQ(a.MColors, b.MColors);
    EXPECT_EQ(a.JColors, b.JColors);
    EXPECT_EQ(a.RedrawP, b.RedrawP);
    EXPECT_EQ(a.RedrawZ, b.RedrawZ);
    EXPECT_EQ(a.Started, b.Started);
    EXPECT_EQ(a.FirstStartDone, b.FirstStartDone);
}

// A press followed by the draws it asks for, as far as they touch the state: each draw
// begins by deriving its plane's view.
RedrawPlan PressAndDraw(ExplorerState& s, MouseButton button, int x, int y, ZoomChoice choice)
{
    const RedrawPlan plan = HandlePlanePress(s, button, x, y, choice);
    // Only the planes named in the plan are derived. A plane with no draw keeps the derived fields
    // it had before the press.
    if (plan.Mandel) {
        DeriveView(s.PView);
    }
    if (plan.Julia) {
        DeriveView(s.ZView);
    }
    return plan;
}

// ---------------------------------------------------------------------------------------
// Which press does what: rectangle borders, buttons, before and after the first Start.

enum class Effect { Ignored, PRecentre, PickParameter, ZRecentre };

// One press: the pixel, the button, whether Start was pressed, and the effect expected.
struct PressCase {
    const char* name;
    bool started;
    MouseButton button;
    int x, y;
    Effect effect;
};

void PrintTo(const PressCase& c, std::ostream* os) { *os << c.name; }

class PressTable : public testing::TestWithParam<PressCase> {};

TEST_P(PressTable, ActsOnlyOnTheRightPlane)
{
    const PressCase& c = GetParam();
    // Copying before the press gives every case a fixed state to compare against.
    const ExplorerState before = Fresh(c.started);
    ExplorerState s = before;
    // "NO" checked: every accepted press recentres without zooming.
    const RedrawPlan plan = HandlePlanePress(s, c.button, c.x, c.y, Z::RadioButton9);

    ExpectSettingsKept(s, before);
    switch (c.effect) {
    case Effect::Ignored:
        EXPECT_EQ(plan, (RedrawPlan{false, false}));
        ExpectSameView(s.PView, before.PView);
        ExpectSameView(s.ZView, before.ZView);
        ExpectSameParameter(s, before);
        break;
    // The centre moves to the pressed point, read in the view before the press, and the
    // half-extent stays at the home 1.5. The marker is not checked, because the parameter stays
    // where it was while the view moves under it.
    case Effect::PRecentre: {
        EXPECT_EQ(plan, (RedrawPlan{true, false}));
        const PlanePoint pressed = PixelToPlane(before.PView, c.x, c.y);
        EXPECT_EQ(Hex(s.PView.Xc), Hex(pressed.X));
        EXPECT_EQ(Hex(s.PView.Yc), Hex(pressed.Y));
        EXPECT_EQ(s.PView.HalfX, 1.5L);
        EXPECT_EQ(s.PView.HalfY, 1.5L);
        ExpectSameView(s.ZView, before.ZView);
        EXPECT_EQ(Hex(s.Px), Hex(before.Px));
        EXPECT_EQ(Hex(s.Py), Hex(before.Py));
        break;
    }
    // A right press inside P sets the parameter to the pressed point and the marker to the pressed
    // pixel. Both planes are asked to redraw, and neither view changes.
    case Effect::PickParameter: {
        EXPECT_EQ(plan, (RedrawPlan{true, true}));
        const PlanePoint pressed = PixelToPlane(before.PView, c.x, c.y);
        EXPECT_EQ(Hex(s.Px), Hex(pressed.X));
        EXPECT_EQ(Hex(s.Py), Hex(pressed.Y));
        EXPECT_EQ(s.MarkX, c.x);
        EXPECT_EQ(s.MarkY, c.y);
        ExpectSameView(s.PView, before.PView);
        ExpectSameView(s.ZView, before.ZView);
        break;
    }
    // Any button moves the Z centre, while its half-extent stays at the home 2.0.
    case Effect::ZRecentre: {
        EXPECT_EQ(plan, (RedrawPlan{false, true}));
        const PlanePoint pressed = PixelToPlane(before.ZView, c.x, c.y);
        EXPECT_EQ(Hex(s.ZView.Xc), Hex(pressed.X));
        EXPECT_EQ(Hex(s.ZView.Yc), Hex(pressed.Y));
        EXPECT_EQ(s.ZView.HalfX, 2.0L);
        EXPECT_EQ(s.ZView.HalfY, 2.0L);
        // The press does not derive the Z view; its draw does.
        EXPECT_EQ(Hex(s.ZView.XMin), Hex(before.ZView.XMin));
        EXPECT_EQ(Hex(s.ZView.YMin), Hex(before.ZView.YMin));
        ExpectSameView(s.PView, before.PView);
        ExpectSameParameter(s, before);
        break;
    }
    }
}

// Short names for the buttons, used to keep the rows of the table below compact.
constexpr auto L = MouseButton::Left;
constexpr auto R = MouseButton::Right;
constexpr auto M = MouseButton::Middle;

// The cases sit on each border line and one pixel inside it, so an off-by-one in the inside test
// flips one of them. P takes only left and right presses, and only after Start.
INSTANTIATE_TEST_SUITE_P(
    Presses, PressTable,
    testing::Values(
        // P plane: columns 51..449, rows 141..439.
        PressCase{"PTopLeftInside", true, L, 51, 141, Effect::PRecentre},
        PressCase{"PBottomRightInside", true, L, 449, 439, Effect::PRecentre},
        PressCase{"PLeftBorder", true, L, 50, 290, Effect::Ignored},
        PressCase{"PRightBorder", true, L, 450, 290, Effect::Ignored},
        PressCase{"PTopBorder", true, L, 250, 140, Effect::Ignored},
        PressCase{"PBottomBorder", true, L, 250, 440, Effect::Ignored},
        PressCase{"PRightOnBorder", true, R, 450, 290, Effect::Ignored},
        PressCase{"PRightInside", true, R, 51, 141, Effect::PickParameter},
        PressCase{"PMiddle", true, M, 250, 290, Effect::Ignored},
        PressCase{"PLeftBeforeStart", false, L, 250, 290, Effect::Ignored},
        PressCase{"PRightBeforeStart", false, R, 250, 290, Effect::Ignored},
        // Z plane: columns 631..829, rows 181..379; any button, Started or not.
        PressCase{"ZTopLeftInside", true, L, 631, 181, Effect::ZRecentre},
        PressCase{"ZBottomRightInside", true, L, 829, 379, Effect::ZRecentre},
        PressCase{"ZLeftBorder", true, L, 630, 280, Effect::Ignored},
        PressCase{"ZRightBorder", true, R, 830, 280, Effect::Ignored},
        PressCase{"ZTopBorder", true, M, 730, 180, Effect::Ignored},
        PressCase{"ZBottomBorder", false, L, 730, 380, Effect::Ignored},
        PressCase{"ZRight", true, R, 700, 250, Effect::ZRecentre},
        PressCase{"ZMiddle", true, M, 700, 250, Effect::ZRecentre},
        PressCase{"ZLeftBeforeStart", false, L, 700, 250, Effect::ZRecentre},
        PressCase{"ZMiddleBeforeStart", false, M, 631, 379, Effect::ZRecentre},
        // Between and around the planes.
        PressCase{"BetweenPlanes", true, L, 540, 280, Effect::Ignored},
        PressCase{"AboveP", true, R, 250, 100, Effect::Ignored},
        PressCase{"NegativeCoordinates", true, L, -300, -10, Effect::Ignored},
        PressCase{"FarRightAndBelow", true, M, 70000, 70000, Effect::Ignored}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// One press with each zoom choice, from a given half-extent: factors, thresholds, and
// buttons of the other frame.

struct ZoomCase {
    // zPlane picks the view being pressed, and expectedHalf is the half-extent after the press.
    const char* name;
    bool zPlane;
    Real startHalf;
    ZoomChoice choice;
    Real expectedHalf;
};

void PrintTo(const ZoomCase& c, std::ostream* os) { *os << c.name; }

class ZoomTable : public testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomTable, ScalesBothHalfExtentsAboutThePressedPoint)
{
    const ZoomCase& c = GetParam();
    ExplorerState s = Fresh(true);
    PlaneView& view = c.zPlane ? s.ZView : s.PView;
    view.HalfX = view.HalfY = c.startHalf;
    // The view is derived before it is copied, so the press and PixelToPlane both use fields that
    // match startHalf.
    DeriveView(view);
    const PlaneView before = view;
    // Both pixels lie off their plane's centre pixel, so a press that only recentres still moves
    // the centre.
    const int x = c.zPlane ? 700 : 300;
    const int y = c.zPlane ? 250 : 200;

    // Only the half-extents and the centre are checked, and the press sets these directly, so no
    // draw is needed.
    HandlePlanePress(s, MouseButton::Left, x, y, c.choice);

    EXPECT_EQ(Hex(view.HalfX), Hex(c.expectedHalf));
    EXPECT_EQ(Hex(view.HalfY), Hex(c.expectedHalf));
    const PlanePoint pressed = PixelToPlane(before, x, y);
    // The centre moves to the pressed point whether or not the zoom is accepted.
    EXPECT_EQ(Hex(view.Xc), Hex(pressed.X));
    EXPECT_EQ(Hex(view.Yc), Hex(pressed.Y));
}

// The next Real above 1e-10L. It tells a refusal at half-extents at or below 1e-10 apart from one
// below 1e-10 only.
const Real kJustAbove = std::nextafter(1e-10L, 1.0L);

// The expected products are taken in extended precision, for example 1.5L * 0.1L, so the
// half-extent must match the code's product bit for bit.
INSTANTIATE_TEST_SUITE_P(
    Factors, ZoomTable,
    testing::Values(
        ZoomCase{"PTenth", false, 1.5L, Z::RadioButton7, 1.5L * 0.1L},
        ZoomCase{"PFifth", false, 1.5L, Z::RadioButton5, 1.5L * 0.2L},
        ZoomCase{"PHalf", false, 1.5L, Z::RadioButton1, 0.75L},
        ZoomCase{"PTenfold", false, 0.75L, Z::RadioButton8, 7.5L},
        ZoomCase{"PFivefold", false, 0.75L, Z::RadioButton6, 3.75L},
        ZoomCase{"PDouble", false, 0.75L, Z::RadioButton2, 1.5L},
        ZoomCase{"PNo", false, 0.75L, Z::RadioButton9, 0.75L},
        ZoomCase{"ZHalf", true, 2.0L, Z::RadioButton3, 1.0L},
        ZoomCase{"ZFifth", true, 2.0L, Z::RadioButton10, 2.0L * 0.2L},
        ZoomCase{"ZDouble", true, 1.0L, Z::RadioButton4, 2.0L},
        ZoomCase{"ZFivefold", true, 1.0L, Z::RadioButton11, 5.0L}),
    [](const auto& info) { return std::string(info.param.name); });

// Zooming out needs a half-extent below home (1.5 for P, 2.0 for Z). Just below home, doubling
// gives just under 3 and fivefold gives just under 10.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, ZoomTable,
    testing::Values(
        // Zooming out is refused at the home half-extents themselves.
        ZoomCase{"PTenfoldAtHome", false, 1.5L, Z::RadioButton8, 1.5L},
        ZoomCase{"PFivefoldAtHome", false, 1.5L, Z::RadioButton6, 1.5L},
        ZoomCase{"PDoubleAtHome", false, 1.5L, Z::RadioButton2, 1.5L},
        ZoomCase{"PDoubleJustBelowHome", false, std::nextafter(1.5L, 0.0L), Z::RadioButton2,
                 std::nextafter(1.5L, 0.0L) * 2},
        ZoomCase{"ZDoubleAtHome", true, 2.0L, Z::RadioButton4, 2.0L},
        ZoomCase{"ZFivefoldAtHome", true, 2.0L, Z::RadioButton11, 2.0L},
        ZoomCase{"ZFivefoldJustBelowHome", true, std::nextafter(2.0L, 0.0L), Z::RadioButton11,
                 std::nextafter(2.0L, 0.0L) * 5},
        // Zooming in is refused at 1e-10 itself and accepted just above it.
        ZoomCase{"PTenthAtLimit", false, 1e-10L, Z::RadioButton7, 1e-10L},
        ZoomCase{"PFifthAtLimit", false, 1e-10L, Z::RadioButton5, 1e-10L},
        ZoomCase{"PHalfAtLimit", false, 1e-10L, Z::RadioButton1, 1e-10L},
        ZoomCase{"PHalfJustAboveLimit", false, kJustAbove, Z::RadioButton1, kJustAbove * 0.5L},
        ZoomCase{"PTenthJustAboveLimit", false, kJustAbove, Z::RadioButton7, kJustAbove * 0.1L},
        ZoomCase{"ZHalfAtLimit", true, 1e-10L, Z::RadioButton3, 1e-10L},
        ZoomCase{"ZFifthAtLimit", true, 1e-10L, Z::RadioButton10, 1e-10L},
        ZoomCase{"ZFifthJustAboveLimit", true, kJustAbove, Z::RadioButton10, kJustAbove * 0.2L}),
    [](const auto& info) { return std::string(info.param.name); });

// A button for the other plane, the "NO" button, or no button at all still recentres but leaves
// the half-extent unchanged.
INSTANTIATE_TEST_SUITE_P(
    OtherFrame, ZoomTable,
    testing::Values(
        // A "Z-Scaling" button leaves a P press without a zoom, and vice versa.
        ZoomCase{"PWithZHalf", false, 0.75L, Z::RadioButton3, 0.75L},
        ZoomCase{"PWithZFifth", false, 0.75L, Z::RadioButton10, 0.75L},
        ZoomCase{"PWithZDouble", false, 0.75L, Z::RadioButton4, 0.75L},
        ZoomCase{"PWithZFivefold", false, 0.75L, Z::RadioButton11, 0.75L},
        ZoomCase{"ZWithPHalf", true, 1.0L, Z::RadioButton1, 1.0L},
        ZoomCase{"ZWithPDouble", true, 1.0L, Z::RadioButton2, 1.0L},
        ZoomCase{"ZWithPFifth", true, 1.0L, Z::RadioButton5, 1.0L},
        ZoomCase{"ZWithPFivefold", true, 1.0L, Z::RadioButton6, 1.0L},
        ZoomCase{"ZWithPTenth", true, 1.0L, Z::RadioButton7, 1.0L},
        ZoomCase{"ZWithPTenfold", true, 1.0L, Z::RadioButton8, 1.0L},
        ZoomCase{"ZWithNo", true, 1.0L, Z::RadioButton9, 1.0L},
        ZoomCase{"PWithNoneChecked", false, 0.75L, Z::None, 0.75L},
        ZoomCase{"ZWithNoneChecked", true, 1.0L, Z::None, 1.0L}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Sequences of presses on one plane: zoom-out stops below 15 (P) and 10 (Z).

struct Step {
    // halfAfter is the half-extent expected once the press and its draws are done.
    ZoomChoice choice;
    Real halfAfter;
};

struct SequenceCase {
    const char* name;
    bool zPlane;
    std::vector<Step> steps;
};

void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class ZoomSequence : public testing::TestWithParam<SequenceCase> {};

// Each step uses PressAndDraw, so the view is derived between presses, as in the running program.
// view is a reference and so sees every update.
TEST_P(ZoomSequence, EachPressSeesTheHalfExtentTheLastOneLeft)
{
    const SequenceCase& c = GetParam();
    ExplorerState s = Fresh(true);
    const PlaneView& view = c.zPlane ? s.ZView : s.PView;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        SCOPED_TRACE(i);
        PressAndDraw(s, MouseButton::Left, c.zPlane ? 760 : 300, 250, c.steps[i].choice);
        EXPECT_EQ(view.HalfX, c.steps[i].halfAfter);
        EXPECT_EQ(view.HalfY, c.steps[i].halfAfter);
    }
}

// Trace for P: tenfold at 1.5 is refused, half gives 0.75, and tenfold gives 7.5. From 7.5,
// tenfold, fivefold and double are all refused, since 7.5 is not below 1.5. Z runs the same way
// with fivefold: 2, 1, 5, then refused.
INSTANTIATE_TEST_SUITE_P(
    OutwardReach, ZoomSequence,
    testing::Values(
        SequenceCase{"PHalfThenTenfoldThenRefused",
                     false,
                     {{Z::RadioButton8, 1.5L},
                      {Z::RadioButton1, 0.75L},
                      {Z::RadioButton8, 7.5L},
                      {Z::RadioButton8, 7.5L},
                      {Z::RadioButton6, 7.5L},
                      {Z::RadioButton2, 7.5L}}},
        SequenceCase{"ZHalfThenFivefoldThenRefused",
                     true,
                     {{Z::RadioButton11, 2.0L},
                      {Z::RadioButton3, 1.0L},
                      {Z::RadioButton11, 5.0L},
                      {Z::RadioButton11, 5.0L},
                      {Z::RadioButton4, 5.0L}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Zooming in: the last accepted press may go below 1e-10; every later one only recentres.
struct ReachCase {
    // acceptedPresses counts the presses that change the half-extent before zooming in is refused.
    const char* name;
    bool zPlane;
    ZoomChoice choice;
    int acceptedPresses;
    Real finalHalf;  // approximate
};

void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class ZoomInReach : public testing::TestWithParam<ReachCase> {};

// Trace for PTenth: after 10 presses the half-extent is 1.5e-10, still above 1e-10, so the 11th
// press gives 1.5e-11. Every later press is refused.
TEST_P(ZoomInReach, StopsAtTheThresholdButKeepsRecentring)
{
    const ReachCase& c = GetParam();
    ExplorerState s = Fresh(true);
    const PlaneView& view = c.zPlane ? s.ZView : s.PView;
    const int x = c.zPlane ? 760 : 300;
    int accepted = 0;
    // Three presses beyond the accepted ones check that refusals go on recentring.
    for (int press = 0; press < c.acceptedPresses + 3; ++press) {
        const Real half = view.HalfX;
        const Real xc = view.Xc;
        PressAndDraw(s, MouseButton::Left, x, 250, c.choice);
        if (view.HalfX != half) {
            ++accepted;
        }
        // The press column lies off the centre pixel, so every press must shift Xc, refused zoom
        // or not.
        EXPECT_NE(view.Xc, xc) << "press " << press << " did not recentre";
    }
    EXPECT_EQ(accepted, c.acceptedPresses);
    EXPECT_LE(view.HalfX, 1e-10L);
    EXPECT_NEAR(view.HalfX, c.finalHalf, c.finalHalf * 0.01L);
}

// Fifth: 1.5 * 0.2^14 is about 2.46e-10, so a 15th press is needed to reach 4.9152e-11. ZHalf: 2 *
// 2^-34 is still above 1e-10, so it takes 35 presses to reach 2^-34.
INSTANTIATE_TEST_SUITE_P(
    InwardReach, ZoomInReach,
    testing::Values(ReachCase{"PTenth", false, Z::RadioButton7, 11, 1.5e-11L},
                    ReachCase{"PFifth", false, Z::RadioButton5, 15, 4.9152e-11L},
                    ReachCase{"PHalf", false, Z::RadioButton1, 34, std::ldexp(1.5L, -34)},
                    ReachCase{"ZHalf", true, Z::RadioButton3, 35, std::ldexp(1.0L, -34)},
                    ReachCase{"ZFifth", true, Z::RadioButton10, 15, 6.5536e-11L}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// The marker after a P-plane zoom, the parameter pick, and a double click.

TEST(PlanePress, HalfZoomOnTheOriginDerivesTheViewAndMovesTheMarker)
{
    // The home view is centred on (-0.75, 0), with pixel (250, 290) at its centre and a step of
    // 0.0075. Column 350 is 100 steps to the right, which is x = 0.
    ExplorerState s = Fresh(true);
    const PlaneView zBefore = s.ZView;
    const RedrawPlan plan = HandlePlanePress(s, MouseButton::Left, 350, 290, Z::RadioButton1);
    EXPECT_EQ(plan, (RedrawPlan{true, false}));
    EXPECT_EQ(s.PView.Xc, 0);
    EXPECT_EQ(s.PView.Yc, 0);
    EXPECT_EQ(s.PView.HalfX, 0.75L);
    EXPECT_EQ(s.PView.HalfY, 0.75L);
    EXPECT_EQ(s.PView.XMin, -0.75L);
    EXPECT_EQ(s.PView.YMin, -0.75L);
    // At half-extent 0.75, StepX is 1.5 / 400 and StepY is -1.5 / 300. StepY is negative because
    // rows grow downwards.
    EXPECT_EQ(s.PView.StepX, 0.00375L);
    EXPECT_EQ(s.PView.StepY, -0.005L);
    // The parameter (0, 0) is now the centre of the view, so the marker sits on the centre pixel.
    EXPECT_EQ(s.MarkX, 250);
    EXPECT_EQ(s.MarkY, 290);
    EXPECT_EQ(s.Px, 0);
    EXPECT_EQ(s.Py, 0);
    ExpectSameView(s.ZView, zBefore);
}

TEST(PlanePress, DoubleClickZoomsTwiceUnderTheSamePixel)
{
    ExplorerState s = Fresh(true);
    // A P press derives its own view, so the second press already sees the zoomed view even though
    // no draw ran between the presses.
    HandlePlanePress(s, MouseButton::Left, 350, 290, Z::RadioButton1);
    const RedrawPlan second = HandlePlanePress(s, MouseButton::Left, 350, 290, Z::RadioButton1);
    EXPECT_EQ(second, (RedrawPlan{true, false}));
    // Pixel (350, 290) of the view centred on 0 with half-extent 0.75 is (0.375, 0).
    EXPECT_EQ(s.PView.Xc, 0.375L);
    EXPECT_EQ(s.PView.Yc, 0);
    EXPECT_EQ(s.PView.HalfX, 0.375L);
    EXPECT_EQ(s.PView.XMin, 0);
    EXPECT_EQ(s.PView.YMin, -0.375L);
    // The parameter 0 now lies on the left border column: a marker the draw leaves out.
    EXPECT_EQ(s.MarkX, 50);
    EXPECT_EQ(s.MarkY, 290);
}

TEST(PlanePress, RightPressPicksTheParameterExactly)
{
    ExplorerState s = Fresh(true);
    const ExplorerState before = s;
    // Pixel (250, 290) is the exact centre of the home view. The tenth-zoom choice has no effect
    // on a right press.
    const RedrawPlan plan = HandlePlanePress(s, MouseButton::Right, 250, 290, Z::RadioButton7);
    EXPECT_EQ(plan, (RedrawPlan{true, true}));
    EXPECT_EQ(s.Px, -0.75L);
    EXPECT_EQ(s.Py, 0);
    EXPECT_EQ(s.MarkX, 250);
    EXPECT_EQ(s.MarkY, 290);
    ExpectSameView(s.PView, before.PView);
    ExpectSameView(s.ZView, before.ZView);
}

TEST(PlanePress, MarkerFollowsTheParameterAcrossZooms)
{
    // Pick a parameter, then zoom on it: it stays under the centre pixel.
    ExplorerState s = Fresh(true);
    // The right press puts the parameter under pixel (150, 200). The left press recentres on that
    // same point, so the marker moves to the centre pixel.
    HandlePlanePress(s, MouseButton::Right, 150, 200, Z::RadioButton1);
    HandlePlanePress(s, MouseButton::Left, 150, 200, Z::RadioButton1);
    EXPECT_EQ(s.MarkX, 250);
    EXPECT_EQ(s.MarkY, 290);
    // Zooming back out about the same point keeps it there.
    HandlePlanePress(s, MouseButton::Left, 250, 290, Z::RadioButton2);
    EXPECT_EQ(s.PView.HalfX, 1.5L);
    EXPECT_EQ(s.MarkX, 250);
    EXPECT_EQ(s.MarkY, 290);
}

TEST(PlanePress, DeepZoomAwayFromTheParameterPutsTheMarkerOutsideWithoutFaults)
{
    ExplorerState s = Fresh(true);
    // Flags are cleared first, so the check after the loop sees only what these presses raise.
    std::feclearexcept(FE_ALL_EXCEPT);
    // Towards the top left corner; the parameter (0, 0) is to the right and below.
    for (int press = 0; press < 12; ++press) {
        // Eleven of the twelve presses zoom in. Each pushes the parameter further from the view in
        // pixel terms.
        HandlePlanePress(s, MouseButton::Left, 60, 150, Z::RadioButton7);
        EXPECT_FALSE(StrictlyInside(s.PView, s.MarkX, s.MarkY)) << "press " << press;
    }
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
    // Not wrapped into the 16-bit range: still to the right of and below the rectangle.
    EXPECT_GT(s.MarkX, s.PView.Right);
    EXPECT_GT(s.MarkY, s.PView.Bottom);
}

// ---------------------------------------------------------------------------------------

struct CheckedCase {
    // One flag per radio button, in the order of the ZoomChoice buttons. Flags left out of a brace
    // list are false.
    const char* name;
    std::array<bool, 11> checked;
    ZoomChoice expected;
};

void PrintTo(const CheckedCase& c, std::ostream* os) { *os << c.name; }

class ZoomChoiceFromCheckedTest : public testing::TestWithParam<CheckedCase> {};

TEST_P(ZoomChoiceFromCheckedTest, NamesTheCheckedButton)
{
    EXPECT_EQ(ZoomChoiceFromChecked(GetParam().checked), GetParam().expected);
}

// Each case has at most one button checked, and with none checked the result is None.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ZoomChoiceFromCheckedTest,
    testing::Values(CheckedCase{"First", {true}, Z::RadioButton1},
                    CheckedCase{"Seventh", {false, false, false, false, false, false, true}, Z::RadioButton7},
                    CheckedCase{"Tenth", {false, false, false, false, false, false, false, false, false, true},
                                Z::RadioButton10},
                    CheckedCase{"Last", {false, false, false, false, false, false, false, false, false, false, true},
                                Z::RadioButton11},
                    CheckedCase{"NoneChecked", {}, Z::None}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <vector>

#include "Navigation.h"
#include "ParameterControls.h"
#include "RealBits.h"

using namespace vortane;
using test::Hex;

namespace {

// Names the four slider controls so that table rows can say which one moves.
enum class Slider { TrackBar1, TrackBar2, TrackBar3, TrackBar4 };

// Sends a slider position to the matching controls::TrackBarNChange handler, so each table row
// goes through the same handler the control would call.
void Move(ExplorerState& s, Slider slider, int position)
{
    switch (slider) {
    case Slider::TrackBar1: controls::TrackBar1Change(s, position); break;
    case Slider::TrackBar2: controls::TrackBar2Change(s, position); break;
    case Slider::TrackBar3: controls::TrackBar3Change(s, position); break;
    case Slider::TrackBar4: controls::TrackBar4Change(s, position); break;
    }
}

// The state right after the first Start.
ExplorerState AfterFirstStart()
{
    ExplorerState s;
    InitExplorerState(s);
    s.Started = true;
    s.FirstStartDone = true;
    // FinishStart runs only after Started and FirstStartDone are set, which gives the state the
    // tests treat as just after the first Start; NextStart shows that FinishStart leaves RedrawP
    // and RedrawZ both true.
    controls::FinishStart(s);
    return s;
}

// ---------------------------------------------------------------------------------------
// Each slider: the value it stores and what it does to the redraw flags.

enum class Flags { Kept, POnly, ZOnly };

// One row of the slider table: which slider moves to what position, which int32 field of
// ExplorerState must then hold expected, and what the redraw flags must become.
struct SliderCase {
    const char* name;
    Slider slider;
    int position;
    // A pointer to member lets one test body read the row's field through s.*field, and skip that
    // same field when it checks that the other fields stay put.
    std::int32_t ExplorerState::*field;
    std::int32_t expected;
    Flags flags;
};

// Lets gtest print a row by its name instead of its raw bytes when a check fails.
void PrintTo(const SliderCase& c, std::ostream* os) { *os << c.name; }

class SliderTable : public testing::TestWithParam<SliderCase> {};

TEST_P(SliderTable, StoresTheValueAndMarksThePlane)
{
    const SliderCase& c = GetParam();
    // From every combination of the flags, so that "kept" cannot pass by coincidence.
    for (const bool redrawP : {false, true}) {
        for (const bool redrawZ : {false, true}) {
            SCOPED_TRACE(testing::Message() << "RedrawP " << redrawP << ", RedrawZ " << redrawZ);
            // A fresh state for each flag combination, so one combination cannot leak into the
            // next.
            ExplorerState s = AfterFirstStart();
            s.RedrawP = redrawP;
            s.RedrawZ = redrawZ;
            // The snapshot is taken after the flags are forced, so it records exactly the state
            // the move starts from.
            const ExplorerState before = s;
            Move(s, c.slider, c.position);

            EXPECT_EQ(s.*c.field, c.expected);
            // Kept means each flag must equal its forced starting value; otherwise RedrawP must be
            // true exactly for POnly. For example, a POnly row that starts from RedrawP false and
            // RedrawZ true must end with RedrawP true and RedrawZ false, so a POnly move also
            // clears RedrawZ.
            EXPECT_EQ(s.RedrawP, c.flags == Flags::Kept ? redrawP : c.flags == Flags::POnly);
            EXPECT_EQ(s.RedrawZ, c.flags == Flags::Kept ? redrawZ : c.flags == Flags::ZOnly);
            // Nothing else moves.
            for (auto other : {&ExplorerState::MNmax, &ExplorerState::JNmax, &ExplorerState::MColors,
                               &ExplorerState::JColors}) {
                // The row's own field is expected to change, so only the other three of the four
                // listed fields must equal the snapshot.
                if (other != c.field) {
                    EXPECT_EQ(s.*other, before.*other);
                }
            }
            // The view values are compared through Hex rather than as Real numbers.
            EXPECT_EQ(Hex(s.PView.Xc), Hex(before.PView.Xc));
            EXPECT_EQ(Hex(s.PView.HalfX), Hex(before.PView.HalfX));
            EXPECT_EQ(Hex(s.ZView.HalfX), Hex(before.ZView.HalfX));
            EXPECT_EQ(s.MarkX, before.MarkX);
            EXPECT_EQ(s.Degree, before.Degree);
        }
    }
}

// The expected limits follow 10 to the power position/8: TrackBar2 at 16, 24 and 40 gives 100,
// 1000 and 100000, and TrackBar3 at 8 and 32 gives 10 and 10000. TrackBar1 turns on only RedrawP,
// TrackBar3 and TrackBar4 turn on only RedrawZ, and TrackBar2 leaves both flags alone.
INSTANTIATE_TEST_SUITE_P(
    Sliders, SliderTable,
    testing::Values(
        // The colour slider shows 335 at first while the offset is 340: its first move sets it.
        SliderCase{"MColorsFirstMove", Slider::TrackBar1, 335, &ExplorerState::MColors, 335, Flags::POnly},
        SliderCase{"MColorsHigh", Slider::TrackBar1, 1000, &ExplorerState::MColors, 1000, Flags::POnly},
        SliderCase{"MNmaxLowest", Slider::TrackBar2, 16, &ExplorerState::MNmax, 100, Flags::Kept},
        SliderCase{"MNmaxThousand", Slider::TrackBar2, 24, &ExplorerState::MNmax, 1000, Flags::Kept},
        SliderCase{"MNmaxHighest", Slider::TrackBar2, 40, &ExplorerState::MNmax, 100000, Flags::Kept},
        SliderCase{"JNmaxLowest", Slider::TrackBar3, 8, &ExplorerState::JNmax, 10, Flags::ZOnly},
        SliderCase{"JNmaxHighest", Slider::TrackBar3, 32, &ExplorerState::JNmax, 10000, Flags::ZOnly},
        SliderCase{"JColorsLow", Slider::TrackBar4, 1, &ExplorerState::JColors, 1, Flags::ZOnly},
        SliderCase{"JColorsUnchangedPosition", Slider::TrackBar4, 270, &ExplorerState::JColors, 270, Flags::ZOnly}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// Slider moves between two Starts: the last flag-setting slider decides what Start redraws.

struct MoveStep {
    Slider slider;
    int position;
};

// A run of slider moves made after the first Start, and the plan StartRedrawPlan must return for
// the next Start.
struct StartCase {
    const char* name;
    std::vector<MoveStep> moves;
    RedrawPlan expected;
};

void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class NextStart : public testing::TestWithParam<StartCase> {};

TEST_P(NextStart, RedrawsWhatTheLastFlagSettingSliderMarked)
{
    const StartCase& c = GetParam();
    ExplorerState s = AfterFirstStart();
    for (const MoveStep& move : c.moves) {
        Move(s, move.slider, move.position);
    }
    // The plan only reads the flags the moves left behind; FinishStart then sets both flags, so
    // the following Start with no move redraws both planes.
    EXPECT_EQ(controls::StartRedrawPlan(s), c.expected);
    controls::FinishStart(s);
    EXPECT_TRUE(s.RedrawP);
    EXPECT_TRUE(s.RedrawZ);
    // The Start after that, with no slider moved, redraws both.
    EXPECT_EQ(controls::StartRedrawPlan(s), (RedrawPlan{true, true}));
}

constexpr RedrawPlan kBoth{true, true};
constexpr RedrawPlan kPOnly{true, false};
constexpr RedrawPlan kZOnly{false, true};

// An MNmax move keeps the flags, so after a JNmax or MColors move the earlier slider's plan wins,
// and on its own it leaves FinishStart's both-true flags in place. An MColors and JColors pair
// shows that the later one decides, and three identical events give the same plan as one.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NextStart,
    testing::Values(StartCase{"NoSlider", {}, kBoth},
                    StartCase{"MColors", {{Slider::TrackBar1, 500}}, kPOnly},
                    StartCase{"JColors", {{Slider::TrackBar4, 100}}, kZOnly},
                    StartCase{"JNmax", {{Slider::TrackBar3, 20}}, kZOnly},
                    StartCase{"MNmaxAlone", {{Slider::TrackBar2, 24}}, kBoth},
                    StartCase{"JNmaxThenMNmax", {{Slider::TrackBar3, 20}, {Slider::TrackBar2, 24}}, kZOnly},
                    StartCase{"MColorsThenMNmax", {{Slider::TrackBar1, 7}, {Slider::TrackBar2, 30}}, kPOnly},
                    StartCase{"MColorsThenJColors", {{Slider::TrackBar1, 500}, {Slider::TrackBar4, 600}}, kZOnly},
                    StartCase{"JColorsThenMColors", {{Slider::TrackBar4, 600}, {Slider::TrackBar1, 500}}, kPOnly},
                    StartCase{"RepeatedEventsOfOneMove",
                              {{Slider::TrackBar1, 500}, {Slider::TrackBar1, 500}, {Slider::TrackBar1, 500}},
                              kPOnly}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------
// A degree step: home view of the new degree, parameter (0, 0), both planes drawn.

struct DegreeCase {
    const char* name;
    int from;
    int to;
    // The P view's expected home centre, and the marker column that this centre gives for
    // parameter (0, 0).
    Real homeXc;
    std::uint16_t markX;
};

void PrintTo(const DegreeCase& c, std::ostream* os) { *os << c.name; }

class DegreeStep : public testing::TestWithParam<DegreeCase> {};

TEST_P(DegreeStep, ResetsThePPlaneAndTheParameterOnly)
{
    const DegreeCase& c = GetParam();
    ExplorerState s = AfterFirstStart();
    // The starting degree is set directly, not through SpinEdit1Change, so only the step under
    // test goes through the handler.
    s.Degree = static_cast<std::uint8_t>(c.from);
    // Explore first: zoom both planes, pick a parameter, move sliders.
    HandlePlanePress(s, MouseButton::Left, 300, 200, ZoomChoice::RadioButton7);
    HandlePlanePress(s, MouseButton::Right, 120, 380, ZoomChoice::RadioButton7);
    HandlePlanePress(s, MouseButton::Left, 700, 250, ZoomChoice::RadioButton10);
    // Derives the Z view after the presses so that its derived fields, StepX among them, hold
    // values the checks below can find unchanged.
    DeriveView(s.ZView);
    controls::TrackBar2Change(s, 30);
    controls::TrackBar4Change(s, 444);
    // A snapshot of the explored state; the degree step must leave all of it alone apart from the
    // P view, the parameter and the marker.
    const ExplorerState before = s;

    // SpinEdit1Change returns its plan rather than setting RedrawP and RedrawZ; the flag checks
    // below find both flags as they were, while the plan asks for both planes.
    const RedrawPlan plan = controls::SpinEdit1Change(s, c.to);

    EXPECT_EQ(plan, (RedrawPlan{true, true}));
    EXPECT_EQ(s.Degree, c.to);
    EXPECT_EQ(s.PView.Xc, c.homeXc);
    EXPECT_EQ(s.PView.Yc, 0);
    EXPECT_EQ(s.PView.HalfX, 1.5L);
    EXPECT_EQ(s.PView.HalfY, 1.5L);
    EXPECT_EQ(s.Px, 0);
    EXPECT_EQ(s.Py, 0);
    EXPECT_EQ(s.MarkX, c.markX);
    EXPECT_EQ(s.MarkY, 290);
    // The Z view, the limits, the colour offsets and the flags stay as they were.
    EXPECT_EQ(Hex(s.ZView.Xc), Hex(before.ZView.Xc));
    EXPECT_EQ(Hex(s.ZView.Yc), Hex(before.ZView.Yc));
    EXPECT_EQ(Hex(s.ZView.HalfX), Hex(before.ZView.HalfX));
    EXPECT_EQ(Hex(s.ZView.StepX), Hex(before.ZView.StepX));
    EXPECT_EQ(s.MNmax, before.MNmax);
    EXPECT_EQ(s.JNmax, before.JNmax);
    EXPECT_EQ(s.MColors, before.MColors);
    EXPECT_EQ(s.JColors, before.JColors);
    EXPECT_EQ(s.RedrawP, before.RedrawP);
    EXPECT_EQ(s.RedrawZ, before.RedrawZ);
    // The marker is the pixel of the parameter once the draw derives the home view.
    DeriveView(s.PView);
    const PixelPos origin = PlaneToPixel(s.PView, 0, 0);
    EXPECT_EQ(origin.X, s.MarkX);
    EXPECT_EQ(origin.Y, s.MarkY);
}

// Only degree 2 has a home centre away from zero. Its centre of -0.75 puts the origin 100 pixels
// to the right of where centre 0 puts it, at column 350 against 250. The rows from degrees 2, 4
// and 5 all expect that same centre and column.
INSTANTIATE_TEST_SUITE_P(Degrees, DegreeStep,
                         testing::Values(DegreeCase{"TwoToThree", 2, 3, 0, 250},
                                         DegreeCase{"ThreeToTwo", 3, 2, -0.75L, 350},
                                         DegreeCase{"FourToFive", 4, 5, 0, 250},
                                         DegreeCase{"FiveToSix", 5, 6, 0, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

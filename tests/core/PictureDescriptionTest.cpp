// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The words of a picture description: each word's form, the words left out where they have
// nothing to say, and the callers' order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PictureDescription.h"
#include "RealBits.h"

namespace vortane {
namespace {

PictureDescription ZPicture()
{
    PictureDescription picture;
    picture.plane = PlaneKind::Z;
    picture.degree = 3;
    picture.xc = -0.5L;
    picture.yc = 0.25L;
    picture.halfX = 2;
    picture.halfY = 1.125L;
    picture.px = -0.75L;
    picture.py = 0.1L;
    picture.limit = 7;
    picture.colors = 270;
    picture.channels = Channels{1, 0, 1};
    picture.width = 640;
    picture.height = 480;
    picture.colouring = ColourChoice{.kind = ColouringKind::Log};
    picture.supersample = 3;
    return picture;
}

// The Z picture made plain: the P plane, square, in the palette, without supersampling.
PictureDescription PlainPicture()
{
    PictureDescription picture = ZPicture();
    picture.plane = PlaneKind::P;
    picture.halfY = picture.halfX;
    picture.colouring = ColourChoice{};
    picture.supersample = 1;
    return picture;
}

// The plain picture coloured smooth with every colour word away from its default.
PictureDescription SmoothPicture()
{
    PictureDescription picture = PlainPicture();
    picture.colouring.kind = ColouringKind::Smooth;
    picture.colouring.gradient = "fire";
    picture.colouring.density = 12500000;
    picture.colouring.scale = DensityScale::Log;
    picture.colouring.offset = 250000;
    picture.colouring.interior = 0x302010;  // red in the low byte
    picture.colouring.shade = 1500000;
    return picture;
}

// The plain picture coloured by the distance estimate with a gradient file.
PictureDescription DistancePicture()
{
    PictureDescription picture = PlainPicture();
    picture.colouring.kind = ColouringKind::Distance;
    picture.colouring.gradient = "/tmp/a.gradient";
    picture.colouring.density = 3 * kMicro;
    return picture;
}

struct WordCase {
    const char* name;
    PictureDescription picture;
    WordSpec spec;
    std::vector<std::string> words;
};

void PrintTo(const WordCase& c, std::ostream* os) { *os << c.name; }

class PictureWordForms : public ::testing::TestWithParam<WordCase> {};

TEST_P(PictureWordForms, AreTheRenderersOptions)
{
    EXPECT_EQ(PictureWords(GetParam().picture, {GetParam().spec}), GetParam().words);
}

using enum PictureWord;
constexpr WordForm kJoined = WordForm::Joined;

INSTANTIATE_TEST_SUITE_P(
    Words, PictureWordForms,
    ::testing::Values(
        WordCase{"PlaneSplit", ZPicture(), {Plane}, {"--plane", "z"}},
        WordCase{"PlaneJoined", PlainPicture(), {Plane, kJoined}, {"--plane=p"}},
        WordCase{"Degree", ZPicture(), {Degree}, {"--degree", "3"}},
        // Values that may start with '-' are joined whatever the form.
        WordCase{"CentreAlwaysJoined", ZPicture(), {Centre}, {"--centre=-0.5,0.25"}},
        WordCase{"Half", ZPicture(), {Half}, {"--half=2"}},
        WordCase{"HalfY", PlainPicture(), {HalfY}, {"--half-y=2"}},
        WordCase{"OwnHalfYOfItsOwn", ZPicture(), {OwnHalfY}, {"--half-y=1.125"}},
        WordCase{"OwnHalfYOfTheHalfWidth", PlainPicture(), {OwnHalfY}, {}},
        WordCase{"SizeSplit", ZPicture(), {Size}, {"--size", "640x480"}},
        WordCase{"SizeJoined", ZPicture(), {Size, kJoined}, {"--size=640x480"}},
        WordCase{"Square", ZPicture(), {Square}, {"--square"}},
        WordCase{"ParamOnP", PlainPicture(), {Param}, {"--param=-0.75,0.1"}},
        WordCase{"ParamOfZOnZ", ZPicture(), {ParamOfZ}, {"--param=-0.75,0.1"}},
        WordCase{"ParamOfZOnP", PlainPicture(), {ParamOfZ}, {}},
        WordCase{"LimitJoined", ZPicture(), {Limit, kJoined}, {"--limit=7"}},
        WordCase{"Colors", ZPicture(), {Colors}, {"--colors", "270"}},
        WordCase{"Channels", ZPicture(), {Channels, kJoined}, {"--channels=101"}},
        WordCase{"ColouringLog", ZPicture(), {Colouring}, {"--colouring", "log"}},
        WordCase{"ColouringPalette", PlainPicture(), {Colouring}, {}},
        WordCase{"ColouringSmoothEveryWord", SmoothPicture(), {Colouring},
                 {"--colouring", "smooth", "--gradient", "fire", "--density", "12.5", "--density-scale", "log",
                  "--gradient-offset", "0.25", "--interior", "102030", "--shade", "1.5"}},
        WordCase{"ColouringDistanceJoined", DistancePicture(), {Colouring, kJoined},
                 {"--colouring=distance", "--gradient=/tmp/a.gradient", "--density=3"}},
        WordCase{"Supersample", ZPicture(), {Supersample, kJoined}, {"--supersample=3"}},
        WordCase{"NoSupersampling", PlainPicture(), {Supersample}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PictureWordsText, KeepsTheCallersOrderWithSingleSpaces)
{
    EXPECT_EQ(PictureWordsText(ZPicture(), {{Limit}, {Plane}, {Colouring}, {Supersample}, {Centre}}),
              "--limit 7 --plane z --colouring log --supersample 3 --centre=-0.5,0.25");
    // Words with nothing to say leave no blank behind.
    EXPECT_EQ(PictureWordsText(PlainPicture(), {{Colouring}, {Degree}, {OwnHalfY}}), "--degree 3");
    EXPECT_EQ(PictureWordsText(PlainPicture(), {{Colouring}, {Supersample}}), "");
}

// The window's drawn plane, described and made a state again, is the plane the window drew:
// the same view, rectangle, limit, colour offset, degree and parameter.
TEST(PictureDescriptionState, IsTheDrawnPlanesState)
{
    for (const PlaneKind plane : {PlaneKind::P, PlaneKind::Z}) {
        ExplorerState drawn;
        InitExplorerState(drawn);
        ResetPView(drawn, 4);
        drawn.Degree = 4;
        PlaneView& view = plane == PlaneKind::P ? drawn.PView : drawn.ZView;
        view.Xc = -0.1L / 3;
        view.Yc = 0.7L;
        view.HalfX = 0.003L;
        view.HalfY = 0.002L;
        drawn.Px = -0.75L;
        drawn.Py = 0.1L;
        drawn.MNmax = 1234;
        drawn.JNmax = 4321;
        drawn.MColors = 17;
        drawn.JColors = 71;
        const ExplorerState state = StateOf(DescriptionOf(drawn, plane, vortane::Channels{1, 1, 0}));
        const PlaneView& got = plane == PlaneKind::P ? state.PView : state.ZView;
        EXPECT_EQ(test::Bits(got.Xc), test::Bits(view.Xc));
        EXPECT_EQ(test::Bits(got.Yc), test::Bits(view.Yc));
        EXPECT_EQ(test::Bits(got.HalfX), test::Bits(view.HalfX));
        EXPECT_EQ(test::Bits(got.HalfY), test::Bits(view.HalfY));
        EXPECT_EQ(got.Left, view.Left);
        EXPECT_EQ(got.Top, view.Top);
        EXPECT_EQ(got.Right, view.Right);
        EXPECT_EQ(got.Bottom, view.Bottom);
        EXPECT_EQ(state.Degree, 4);
        EXPECT_EQ(test::Bits(state.Px), test::Bits(drawn.Px));
        EXPECT_EQ(test::Bits(state.Py), test::Bits(drawn.Py));
        if (plane == PlaneKind::P) {
            EXPECT_EQ(state.MNmax, 1234);
            EXPECT_EQ(state.MColors, 17);
        } else {
            EXPECT_EQ(state.JNmax, 4321);
            EXPECT_EQ(state.JColors, 71);
        }
    }
}

// With a size of its own the picture keeps the plane's top-left corner and takes that many
// columns and rows.
TEST(PictureDescriptionState, TakesThePicturesSize)
{
    ExplorerState home;
    InitExplorerState(home);
    PictureDescription picture = PlainPicture();  // 640 x 480
    const ExplorerState sized = StateOf(picture);
    EXPECT_EQ(sized.PView.Left, home.PView.Left);
    EXPECT_EQ(sized.PView.Top, home.PView.Top);
    EXPECT_EQ(sized.PView.Right - sized.PView.Left + 1, 640);
    EXPECT_EQ(sized.PView.Bottom - sized.PView.Top + 1, 480);
    // Without a size of its own: the plane's own rectangle in the window.
    picture.width = 0;
    picture.height = 0;
    const ExplorerState own = StateOf(picture);
    EXPECT_EQ(own.PView.Left, home.PView.Left);
    EXPECT_EQ(own.PView.Right, home.PView.Right);
    EXPECT_EQ(own.PView.Top, home.PView.Top);
    EXPECT_EQ(own.PView.Bottom, home.PView.Bottom);
}

}  // namespace
}  // namespace vortane

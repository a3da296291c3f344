// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Command lines pasted into the explorer window: read by the renderer's option names and the
// picture words' reader as the renderer reads them, and the window's view of a place is the
// renderer's picture of its --size WxH --square line.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <cstring>

#include "HeadlessRender.h"
#include "LogColouring.h"
#include "PastedView.h"
#include "RenderOptions.h"
#include "ShellWords.h"

namespace vortane {
namespace {

bool SameBits(Real a, Real b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

TEST(PastedViewTest, ReadsTheViewOfALine)
{
    const struct {
        const char* text;
        PlaneKind plane;
        int degree;
        Real xc, yc, half, px, py;
        std::int32_t limit, colors;
        const char* channels;
        bool note;
    } cases[] = {
        // What Copy in the `vortane` window gives: the Z line, then the P line, which is taken.
        {"vortane-render --plane z --degree 2 --centre=0.3599999999999999999,0.23999999999999999979 --half=2 "
         "--param=-1.2290625,-0.28375000000000000005 --limit 100 --colors 270 --channels 110 --image j.png\n"
         "vortane-render --plane p --degree 2 --centre=-1.2637500000000000001,-0.31750000000000000005 "
         "--half=0.1875 --limit 100 --colors 340 --channels 110 --image m.png",
         PlaneKind::P, 2, -1.2637500000000000001L, -0.31750000000000000005L, 0.1875L, 0, 0, 100, 340, "110", false},
        {"  /usr/bin/vortane-render --plane z --param '-0.8,0.156' --limit 500 --channels 011  \n\n",
         PlaneKind::Z, 2, 0, 0, 2, -0.8L, 0.156L, 500, 270, "011", false},
        {"--plane p --degree 4 --half 0.5 --colors 12", PlaneKind::P, 4, 0, 0, 0.5L, 0, 0, 100, 12, "110", false},
        {"vortane-render --plane p --half 1 --half-y 0.5 --size 800x600", PlaneKind::P, 2, -0.75L, 0, 1, 0, 0, 100,
         340, "110", true},
    };
    for (const auto& c : cases) {
        const PastedPlace pasted = PlaceFromCommandLine(QString::fromUtf8(c.text), 200, 200);
        ASSERT_TRUE(pasted.place) << c.text << ": " << pasted.problem.toStdString();
        const ExplorePlace& p = *pasted.place;
        EXPECT_EQ(p.plane, c.plane);
        EXPECT_EQ(p.degree, c.degree);
        EXPECT_TRUE(SameBits(p.xc, c.xc)) << c.text;
        EXPECT_TRUE(SameBits(p.yc, c.yc)) << c.text;
        EXPECT_TRUE(SameBits(p.half, c.half)) << c.text;
        EXPECT_TRUE(SameBits(p.px, c.px)) << c.text;
        EXPECT_TRUE(SameBits(p.py, c.py)) << c.text;
        EXPECT_EQ(p.limit, c.limit);
        EXPECT_EQ(p.colors, c.colors);
        EXPECT_EQ(std::string(FieldsOf(p).channels), c.channels);
        EXPECT_EQ(!pasted.note.isEmpty(), c.note) << c.text;
    }
}

// A pasted line's colour words become its colour choice; the explorer's colours of counts
// follow its kind (the log bands for log, else the palette).
TEST(PastedViewTest, ReadsTheColourChoiceOfALine)
{
    const PastedPlace smooth = PlaceFromCommandLine(
        QStringLiteral("vortane-render --plane p --colouring smooth --gradient ice --density 2.5 --density-scale log "
                       "--gradient-offset 0.5 --interior FF0000 --shade 3"),
        200, 200);
    ASSERT_TRUE(smooth.place) << smooth.problem.toStdString();
    EXPECT_EQ(smooth.colourChoice.kind, ColouringKind::Smooth);
    EXPECT_EQ(ColourChoiceWords(smooth.colourChoice),
              " --colouring smooth --gradient ice --density 2.5 --density-scale log --gradient-offset 0.5 "
              "--interior FF0000 --shade 3");
    EXPECT_EQ(ExploreColour(smooth.colourChoice.kind, PlaneKind::P, 7, 100, 1, {1, 1, 1}),
              EscapeColour(PlaneKind::P, 7, 100, 1, {1, 1, 1}));
    const PastedPlace log = PlaceFromCommandLine(QStringLiteral("--plane z --colouring=log"), 200, 200);
    ASSERT_TRUE(log.place) << log.problem.toStdString();
    EXPECT_EQ(log.colourChoice.kind, ColouringKind::Log);
    EXPECT_EQ(ExploreColour(log.colourChoice.kind, PlaneKind::Z, 7, 100, 1, {1, 1, 1}),
              LogBandColour(7, 100, 1, {1, 1, 1}));
    const PastedPlace bad = PlaceFromCommandLine(QStringLiteral("--plane p --colouring smooth --density 0"), 200, 200);
    EXPECT_FALSE(bad.place);
    EXPECT_TRUE(bad.problem.startsWith(QStringLiteral("--density: "))) << bad.problem.toStdString();
}

TEST(PastedViewTest, RefusesWhatIsNotAViewWithAMessage)
{
    const struct {
        const char* text;
        const char* problemPart;
    } cases[] = {
        {"", "no command line"},
        {"   \n \n", "no command line"},
        {"vortane-render --plane q", "--plane"},
        {"vortane-render --plane p --degree 9", "--degree"},
        {"vortane-render --plane p --half 0", "--half"},
        {"vortane-render --plane p --plane z", "more than once"},
        {"vortane-render --plane p --centre '-0.5,0", "unterminated"},
        {"vortane-render --help", "help"},
        {"vortane-render --join out.png a.png b.png", "joins"},
        {"vortane-render --plane p --centre \"$(rm -rf ~),0\"", "--centre"},
        // A proved picture's line too deep for the 80-bit window.
        {"vortane-render --plane p --half=1e-5000 --arithmetic proved", "--half: expects a finite decimal number"},
        {"vortane-render --plane p --arithmetic fixed", "--arithmetic"},
    };
    for (const auto& c : cases) {
        const PastedPlace pasted = PlaceFromCommandLine(QString::fromUtf8(c.text), 3, 2);
        EXPECT_FALSE(pasted.place) << c.text;
        EXPECT_TRUE(pasted.problem.contains(QLatin1String(c.problemPart))) << c.text << ": " << pasted.problem.toStdString();
    }
    EXPECT_FALSE(PlaceFromCommandLine(QString(100000, QLatin1Char('x')), 200, 200).place);
    // Accepted by the renderer over the plane's own 401 columns, too deep for a window 60000
    // pixels wide: refused by the window's own check.
    const PastedPlace deep = PlaceFromCommandLine(QStringLiteral("--plane p --half 1e-4929"), 60000, 2);
    EXPECT_FALSE(deep.place);
    EXPECT_TRUE(deep.problem.startsWith(QLatin1String("half-width"))) << deep.problem.toStdString();
    EXPECT_TRUE(PlaceFromCommandLine(QStringLiteral("--plane p --half 1e-4929"), 401, 2).place);
}

// The line the window copies reads back as its place, and the renderer builds the same
// geometry from it as the window does: the same pixels.
TEST(PastedViewTest, CopiedLineIsTheWindowsView)
{
    const struct {
        PlaneKind plane;
        int degree, w, h;
        Real xc, yc, half;
    } cases[] = {
        {PlaneKind::P, 2, 640, 480, -0.743643887037151L, 0.131825904205330L, 1.1e-12L},
        {PlaneKind::P, 5, 333, 777, 0.1L, 1.0L / 3, 0.7L},
        {PlaneKind::Z, 3, 2, 2, 0, 0, 2},
        {PlaneKind::P, 2, 70000, 300, -0.75L, 0, 1.5L},  // beyond 16-bit positions from the window's corner
    };
    for (const auto& c : cases) {
        ExplorePlace place;
        place.plane = c.plane;
        place.degree = c.degree;
        place.xc = c.xc;
        place.yc = c.yc;
        place.half = c.half;
        if (c.plane == PlaneKind::Z) {  // the P plane's line has no parameter
            place.px = -0.12L;
            place.py = 0.75L;
        }
        place.limit = 777;
        place.colors = c.plane == PlaneKind::P ? 340 : 270;
        const int w = std::min(c.w, 65535);
        const std::string line = PlaceCommandLine(place, w, c.h, "x.png");
        const PastedPlace pasted = PlaceFromCommandLine(QString::fromStdString(line), w, c.h);
        ASSERT_TRUE(pasted.place) << line << ": " << pasted.problem.toStdString();
        EXPECT_TRUE(*pasted.place == place) << line;
        EXPECT_TRUE(pasted.note.isEmpty());  // --size and --square are the window's own

        const ParsedCommandLine parsed = ParseCommandLine(*SplitShellWords(QString::fromStdString(line)));
        ASSERT_TRUE(parsed.request) << parsed.text.toStdString();
        const ExplorerState cli = StateForRequest(*parsed.request);
        const ExplorerState window = StateForPlace(place, w, c.h);
        PlaneView a = c.plane == PlaneKind::P ? cli.PView : cli.ZView;
        DeriveView(a);  // as the renderer's draw does
        const PlaneView& b = c.plane == PlaneKind::P ? window.PView : window.ZView;
        EXPECT_EQ(a.Left, b.Left);
        EXPECT_EQ(a.Right, b.Right);
        EXPECT_EQ(a.Top, b.Top);
        EXPECT_EQ(a.Bottom, b.Bottom);
        const std::pair<Real, Real> values[] = {{a.Xc, b.Xc},     {a.Yc, b.Yc},     {a.HalfX, b.HalfX},
                                                 {a.HalfY, b.HalfY}, {a.XMin, b.XMin}, {a.YMin, b.YMin},
                                                 {a.StepX, b.StepX}, {a.StepY, b.StepY}};
        for (std::size_t i = 0; i < std::size(values); ++i) {
            EXPECT_TRUE(SameBits(values[i].first, values[i].second)) << line << " value " << i;
        }
        EXPECT_EQ(cli.Degree, window.Degree);
        EXPECT_TRUE(SameBits(cli.Px, window.Px));
        EXPECT_EQ(c.plane == PlaneKind::P ? cli.MNmax : cli.JNmax, 777);
        EXPECT_EQ(c.plane == PlaneKind::P ? window.MNmax : window.JNmax, 777);
    }
}

}  // namespace
}  // namespace vortane

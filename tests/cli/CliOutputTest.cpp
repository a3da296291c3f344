// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include "BmpWriter.h"
#include "CliRun.h"
#include "CountRecorder.h"
#include "ImageCanvas.h"
#include "PlaneRenderer.h"
#include "RecordingCanvas.h"

namespace vortane {
namespace {

using test::ReadAll;
using test::RunCli;

// A command line and the explorer state it must render.
struct GoodCase {
    const char* name;
    QStringList arguments;
    PlaneKind plane;
    int degree;
    // The case's centre and half go into the view of the plane being rendered, and half sets both
    // HalfX and HalfY; px, py set the parameter.
    Real xc, yc, half, px, py;
    // The limit fills both MNmax and JNmax, and colors fills both MColors and JColors, so one
    // value covers both planes.
    std::int32_t limit, colors;
    Channels channels;
    // With "bmp" the file is compared byte for byte with EncodeBmp24; any other suffix is only
    // checked for the PNG signature.
    const char* imageSuffix;
};

// Lets gtest print a failing case by its name instead of its raw bytes.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

// What the window's renderers draw for that state, computed here in-process.
struct Expected {
    QImage plane;
    QImage julia;
    // Each count is four little-endian bytes, top row first, in the layout the program writes for
    // --counts.
    QByteArray counts;
    QByteArray readouts;
};

// Copies the inclusive rectangle Left..Right by Top..Bottom, so Left 0 and Right 399 give 400
// columns; each pixel in it is read through value(), so the whole view is expected to be drawn.
QImage Region(const RecordingCanvas& canvas, const PlaneView& view)
{
    QImage image(view.Right - view.Left + 1, view.Bottom - view.Top + 1, QImage::Format_RGB32);
    for (int row = view.Top; row <= view.Bottom; ++row) {
        for (int col = view.Left; col <= view.Right; ++col) {
            image.setPixel(col - view.Left, row - view.Top, ToQRgb(canvas.PixelAt(col, row).value()));
        }
    }
    return image;
}

// Walks rows top to bottom and columns left to right, which is the order the counts file is
// compared in.
QByteArray CountsTopRowFirst(const CountGrid& grid, const PlaneView& view)
{
    QByteArray bytes;
    for (int row = view.Top; row <= view.Bottom; ++row) {
        for (int col = view.Left; col <= view.Right; ++col) {
            char little[4];
            qToLittleEndian<std::int32_t>(grid.At(col, row), little);
            bytes.append(little, 4);
        }
    }
    return bytes;
}

// The second text of every read-out, in draw order: the degree has no first text.
QByteArray SecondTexts(const RecordingCanvas& canvas, PlaneKind plane)
{
    const auto texts = canvas.Texts();
    QByteArray lines;
    // Starting at index 1 and stepping by 2 takes each value after its label. With seven texts
    // (three label and value pairs plus the degree), this takes indices 1, 3 and 5.
    for (std::size_t i = 1; i < texts.size(); i += 2) {
        lines += QByteArray::fromStdString(texts[i].Text) + '\n';
    }
    // On P the degree is the last, unpaired text, which the odd steps miss; it is appended here. Z
    // has no degree read-out.
    if (plane == PlaneKind::P) {
        lines += QByteArray::fromStdString(texts.back().Text) + '\n';
    }
    return lines;
}

Expected RenderInProcess(const GoodCase& c)
{
    ExplorerState state;
    // Starts from the defaults and overrides only what the case names, as the command line does.
    InitExplorerState(state);
    state.Degree = static_cast<std::uint8_t>(c.degree);
    // Only the rendered plane's view takes the case's centre and half; the other view keeps its
    // defaults.
    PlaneView& view = c.plane == PlaneKind::P ? state.PView : state.ZView;
    view.Xc = c.xc;
    view.Yc = c.yc;
    view.HalfX = view.HalfY = c.half;
    state.Px = c.px;
    state.Py = c.py;
    state.MNmax = state.JNmax = c.limit;
    state.MColors = state.JColors = c.colors;

    RecordingCanvas window;
    ImageCanvas julia(200, 200);
    ReferenceEngine reference;
    // Wraps the reference engine so that the iteration count of every computed pixel can be read
    // back afterwards.
    CountRecorder engine(reference);
    if (c.plane == PlaneKind::P) {
        DrawMandel(state, window, MandelControls{c.degree, c.channels, "."}, engine);
    } else {
        // Z draws into the window and also into the 200×200 Julia canvas; P draws only into the
        // window.
        DrawJulia(state, window, &julia, JuliaControls{c.channels, "."}, engine);
    }
    return Expected{Region(window, view), julia.Image(), CountsTopRowFirst(engine.Counts(), view),
                    SecondTexts(window, c.plane)};
}

class CliOutput : public ::testing::TestWithParam<GoodCase> {};

TEST_P(CliOutput, FilesAndReadoutsMatchTheInProcessRenderer)
{
    const GoodCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString image = dir.filePath(QStringLiteral("plane.") + c.imageSuffix);
    const QString counts = dir.filePath(QStringLiteral("counts.bin"));
    const QString julia = dir.filePath(QStringLiteral("julia.bmp"));
    QStringList arguments = c.arguments;
    // Mixes the spellings: --image takes its path as a separate argument, while --counts= carries
    // it after an equals sign.
    arguments << QStringLiteral("--image") << image << QStringLiteral("--counts=") + counts
              << QStringLiteral("--readouts");
    if (c.plane == PlaneKind::Z) {
        arguments << QStringLiteral("--julia-image") << julia;
    }

    const auto result = RunCli(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // Without --progress, and with no terminal, any text on standard error fails the case.
    EXPECT_TRUE(result.err.isEmpty()) << result.err.toStdString();

    const Expected expected = RenderInProcess(c);
    EXPECT_EQ(result.out, expected.readouts);
    // Converting to RGB32 compares only pixel values, whatever format the file was decoded into.
    EXPECT_EQ(QImage(image).convertToFormat(QImage::Format_RGB32), expected.plane);
    if (QString::fromLatin1(c.imageSuffix) == QLatin1String("bmp")) {
        EXPECT_EQ(ReadAll(image), EncodeBmp24(expected.plane));
    } else {
        EXPECT_TRUE(ReadAll(image).startsWith("\x89PNG"));
    }
    EXPECT_EQ(ReadAll(counts), expected.counts);
    if (c.plane == PlaneKind::Z) {
        const QByteArray bmp = ReadAll(julia);
        // 200×200 pixels at 3 bytes each is 120000 bytes, plus a 54-byte header; each 600-byte row
        // is already a multiple of 4, so rows need no padding.
        EXPECT_EQ(bmp.size(), 120054);
        EXPECT_EQ(bmp, EncodeBmp24(expected.julia));
    } else {
        // Without --julia-image, no Julia file may appear.
        EXPECT_FALSE(QFile::exists(julia));
    }
}

// "--channels 011" gives Channels{0, 1, 1}, so the digits map in order; this default is 110.
const Channels kDefaultChannels{1, 1, 0};

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliOutput,
    ::testing::Values(
        GoodCase{"PDefaults", {"--plane", "p"}, PlaneKind::P, 2, -0.75L, 0, 1.5L, 0, 0, 100, 340, kDefaultChannels, "bmp"},
        GoodCase{"PDegree3Home", {"--plane", "p", "--degree", "3"}, PlaneKind::P, 3, 0, 0, 1.5L, 0, 0, 100, 340,
                 kDefaultChannels, "png"},
        GoodCase{"PEveryOption",
                 {"--plane=p", "--degree=4", "--centre", "-0.1,0.65", "--half=0.125", "--limit", "300", "--colors",
                  "1000", "--channels", "011", "--engine", "reference"},
                 PlaneKind::P, 4, -0.1L, 0.65L, 0.125L, 0, 0, 300, 1000, Channels{0, 1, 1}, "bmp"},
        GoodCase{"ZDefaults", {"--plane", "z"}, PlaneKind::Z, 2, 0, 0, 2, 0, 0, 100, 270, kDefaultChannels, "png"},
        GoodCase{"ZParameterWithEquals", {"--plane", "z", "--param=-0.75,0.1", "--limit", "1000"}, PlaneKind::Z, 2, 0,
                 0, 2, -0.75L, 0.1L, 1000, 270, kDefaultChannels, "png"},
        GoodCase{"ZNegativeValuesAsSeparateArguments",
                 {"--plane", "z", "--centre", "-0.5,-0.25", "--half", "1e-1", "--param", "-0.3,-0.5", "--degree", "5",
                  "--colors", "1", "--channels", "101", "--engine=reference"},
                 PlaneKind::Z, 5, -0.5L, -0.25L, 0.1L, -0.3L, -0.5L, 100, 1, Channels{1, 0, 1}, "bmp"},
        GoodCase{"ZCentreWithEquals", {"--plane", "z", "--centre=-0.75,0", "--limit", "1"}, PlaneKind::Z, 2, -0.75L, 0,
                 2, 0, 0, 1, 270, kDefaultChannels, "bmp"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliOutput, JuliaImageTopLeftPixelOfTheDefaultView)
{
    QTemporaryDir dir;
    const QString julia = dir.filePath(QStringLiteral("j.bmp"));
    ASSERT_EQ(RunCli({"--plane", "z", "--julia-image", julia}).exitCode, 0);
    const QImage image(julia, "BMP");
    ASSERT_EQ(image.size(), QSize(200, 200));
    // Pixel (0,0) is the top-left corner of the default Z view.
    EXPECT_EQ(image.pixel(0, 0), qRgb(162, 221, 0));
    EXPECT_EQ(image.pixel(100, 100), qRgb(0, 0, 0));  // the point 0
}

TEST(CliOutput, ReadoutsUseTheLocaleSeparatorWhileNumbersAlwaysUseAPoint)
{
    // 0.000091552734375 is 1.5 × 2⁻¹⁴, exact in binary; it is written with a point although the
    // locale is German.
    const auto result = RunCli({"--plane", "p", "--half=0.000091552734375", "--readouts"}, "de_DE.UTF-8");
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The read-outs use the locale's comma, and the degree line "2 " comes last.
    EXPECT_EQ(result.out, QByteArray(" Pxc = -0,75\n Pyc = 0\n d P = 9,155E-5\n2 \n"));
}

TEST(CliOutput, HelpShowsEveryOptionWithItsDefault)
{
    const auto result = RunCli({"--help"});
    ASSERT_EQ(result.exitCode, 0);
    const QString help = QString::fromUtf8(result.out);
    for (const char* option : {"--plane", "--degree", "--centre", "--half", "--param", "--limit", "--colors",
                               "--channels", "--image", "--julia-image", "--counts", "--readouts", "--engine",
                               "--half-y", "--size", "--progress", "--quiet"}) {
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    }
    for (const char* defaults : {"Default 2.", "-0.75,0 at degree 2", "Default P 1.5, Z 2.", "Default 0,0.",
                                 "Default 100.", "Default P 340, Z 270.", "Default 110.", "Default fast."}) {
        // simplified() joins wrapped lines and collapses runs of spaces, so a default split across
        // help lines still matches.
        EXPECT_TRUE(help.simplified().contains(QLatin1String(defaults))) << defaults;
    }
}

}  // namespace
}  // namespace vortane

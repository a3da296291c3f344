// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// --size and --half-y: the window's geometry on any rectangle, the sizes refused, and a
// picture too large for the memory there is.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <sys/resource.h>

#include "CliRun.h"
#include "Colouring.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"

namespace vortane {
namespace {

using test::Entries;
using test::ReadAll;
using test::RunCli;

// A plane drawn with --size: the counts of every pixel, computed here with the reference
// engine on a view whose rectangle has the requested columns and rows, and the colours.
struct SizeCase {
    const char* name;
    QStringList arguments;
    PlaneKind plane;
    int width, height;
    Real xc, yc, halfX, halfY, px, py;
    std::int32_t limit, colors;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class CliSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CliSize, EveryPixelIsThePlanePointOfTheWindowsGeometryOnTheLargerRectangle)
{
    const SizeCase& c = GetParam();
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("plane.png"));
    const QString counts = dir.filePath(QStringLiteral("counts.bin"));
    const auto result = RunCli(c.arguments + QStringList{"--image", image, "--counts", counts});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();

    // Independent of the renderer: DeriveView and PixelToPlane on a rectangle from (0, 0).
    EscapeJob job;
    job.plane = c.plane;
    job.view.Left = 0;
    job.view.Right = static_cast<std::uint16_t>(c.width - 1);
    job.view.Top = 0;
    job.view.Bottom = static_cast<std::uint16_t>(c.height - 1);
    job.view.Xc = c.xc;
    job.view.Yc = c.yc;
    job.view.HalfX = c.halfX;
    job.view.HalfY = c.halfY;
    DeriveView(job.view);
    job.cx = c.px;
    job.cy = c.py;
    job.limit = c.limit;
    std::vector<std::int32_t> expected(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
    ReferenceEngine().Run(job, [&](int col, std::span<const std::int32_t> column) {
        for (std::size_t k = 0; k < column.size(); ++k) {
            const int row = c.height - 1 - static_cast<int>(k);
            expected[static_cast<std::size_t>(row) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(col)] =
                column[k];
        }
    });

    const QByteArray bytes = ReadAll(counts);
    ASSERT_EQ(bytes.size(), static_cast<qsizetype>(expected.size() * 4));
    const QImage picture = QImage(image).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(c.width, c.height));
    int wrongCounts = 0;
    int wrongColours = 0;
    for (int row = 0; row < c.height; ++row) {
        for (int col = 0; col < c.width; ++col) {
            const std::size_t i = static_cast<std::size_t>(row) * static_cast<std::size_t>(c.width) +
                                  static_cast<std::size_t>(col);
            const auto count = qFromLittleEndian<std::int32_t>(bytes.constData() + 4 * i);
            wrongCounts += count != expected[i];
            const Colour colour = EscapeColour(c.plane, expected[i], c.limit, c.colors, Channels{1, 1, 0});
            wrongColours += picture.pixel(col, row) != qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
        }
    }
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_EQ(wrongColours, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CliSize,
    ::testing::Values(
        SizeCase{"PWiderAndTaller", {"--plane", "p", "--size", "97x61", "--limit", "50"}, PlaneKind::P, 97, 61,
                 -0.75L, 0, 1.5L, 1.5L, 0, 0, 50, 340},
        SizeCase{"PSquarePixelsWithHalfY",
                 {"--plane", "p", "--size=160x90", "--centre=-0.5,0.25", "--half", "1.6", "--half-y", "0.9"},
                 PlaneKind::P, 160, 90, -0.5L, 0.25L, 1.6L, 0.9L, 0, 0, 100, 340},
        // --square: half-height = half-width * (HEIGHT-1)/(WIDTH-1), with the default half-width too.
        SizeCase{"PSquare", {"--plane", "p", "--size=160x90", "--square"}, PlaneKind::P, 160, 90, -0.75L, 0, 1.5L,
                 (1.5L * 89) / 159, 0, 0, 100, 340},
        SizeCase{"ZSquareTallWithHalf", {"--plane", "z", "--size=41x97", "--half", "0.5", "--square", "--param=0.3,0.5"},
                 PlaneKind::Z, 41, 97, 0, 0, 0.5L, (0.5L * 96) / 40, 0.3L, 0.5L, 100, 270},
        SizeCase{"ZSmallerThanThePlane",
                 {"--plane", "z", "--size", "2x3", "--param=-0.1875,0.75", "--colors", "500"}, PlaneKind::Z, 2, 3, 0,
                 0, 2, 2, -0.1875L, 0.75L, 100, 500},
        SizeCase{"ZTallWithHalfY",
                 {"--plane", "z", "--size", "33x257", "--half-y=3.5", "--param=0.3,0.5", "--limit", "200"},
                 PlaneKind::Z, 33, 257, 0, 0, 2, 3.5L, 0.3L, 0.5L, 200, 270}),
    [](const auto& info) { return std::string(info.param.name); });

// At the plane's own size the output is the one without --size, byte for byte.
TEST(CliSize, ThePlanesOwnSizeChangesNoByte)
{
    QTemporaryDir dir;
    for (const auto& [plane, size] : {std::pair{"p", "401x301"}, std::pair{"z", "201x201"}}) {
        QStringList files;
        for (const bool sized : {false, true}) {
            const QString base = dir.filePath(QStringLiteral("%1-%2").arg(QLatin1String(plane), sized ? QLatin1String("sized") : QLatin1String("plain")));
            QStringList arguments{"--plane", plane, "--param=-0.1875,0.75", "--image", base + ".bmp",
                                  "--counts", base + ".counts", "--readouts"};
            if (sized) {
                arguments << "--size" << size;
            }
            const auto result = RunCli(arguments);
            ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
            files << QString::fromLatin1(result.out) << QString::fromLatin1(ReadAll(base + ".bmp").toBase64())
                  << QString::fromLatin1(ReadAll(base + ".counts").toBase64());
        }
        EXPECT_EQ(files.mid(0, 3), files.mid(3, 3)) << plane;
    }
}

// The read-outs are the window's texts whatever the size.
TEST(CliSize, ReadoutsStayTheWindowsTexts)
{
    const QStringList view{"--plane", "z", "--centre=0.125,-0.5", "--half", "0.75", "--param=-0.1875,0.75",
                           "--readouts"};
    const auto plain = RunCli(view);
    const auto sized = RunCli(view + QStringList{"--size", "640x480", "--half-y", "0.5625"});
    ASSERT_EQ(sized.exitCode, 0) << sized.err.toStdString();
    EXPECT_EQ(sized.out, plain.out);
    EXPECT_EQ(sized.out, QByteArray(" Px = -0.1875\n Py = 0.75\n Xc = 0.125\n Yc = -0.5\n d Z = 0.75\n"));
}

// The largest side in each direction: the picture has it, and its corners are the region's.
TEST(CliSize, LargestSideInEachDirection)
{
    QTemporaryDir dir;
    for (const char* size : {"65535x2", "2x65535"}) {
        const QString image = dir.filePath(QStringLiteral("largest.png"));
        const auto result = RunCli({"--plane", "z", "--size", size, "--limit", "1", "--image", image});
        ASSERT_EQ(result.exitCode, 0) << size << result.err.toStdString();
        const QSize expected = QString::fromLatin1(size).startsWith(QLatin1String("65535")) ? QSize(65535, 2)
                                                                                             : QSize(2, 65535);
        EXPECT_EQ(QImage(image).size(), expected) << size;
    }
}

struct RefusedSize {
    const char* name;
    QStringList arguments;
    const char* mentions;
};

void PrintTo(const RefusedSize& c, std::ostream* os) { *os << c.name; }

class CliSizeRefused : public ::testing::TestWithParam<RefusedSize> {};

TEST_P(CliSizeRefused, ExitsWithTwoBeforeAnyWork)
{
    const RefusedSize& c = GetParam();
    QTemporaryDir dir;
    const auto result = RunCli(c.arguments + QStringList{"--image", dir.filePath(QStringLiteral("out.png"))});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliSizeRefused,
    ::testing::Values(
        RefusedSize{"WidthBeyondTheLargest", {"--plane", "p", "--size", "65536x2"}, "--size"},
        RefusedSize{"HeightBeyondTheLargest", {"--plane", "p", "--size", "2x65536"}, "--size"},
        RefusedSize{"OneColumnHasNoStep", {"--plane", "p", "--size", "1x300"}, "--size"},
        RefusedSize{"ZeroRows", {"--plane", "z", "--size", "300x0"}, "--size"},
        RefusedSize{"HugeNumber", {"--plane", "z", "--size", "99999999999999999999x2"}, "--size"},
        RefusedSize{"OneNumber", {"--plane", "p", "--size", "401"}, "--size"},
        RefusedSize{"CapitalX", {"--plane", "p", "--size", "401X301"}, "--size"},
        RefusedSize{"Signed", {"--plane", "p", "--size", "+401x301"}, "--size"},
        RefusedSize{"Blank", {"--plane", "p", "--size", "401x 301"}, "--size"},
        RefusedSize{"Exponent", {"--plane", "p", "--size", "4e2x300"}, "--size"},
        RefusedSize{"ArabicIndicDigits", {"--plane", "p", "--size", "\u0664\u0660\u0661x301"}, "--size"},
        RefusedSize{"HalfYZero", {"--plane", "p", "--half-y", "0"}, "--half-y"},
        RefusedSize{"HalfYNegative", {"--plane", "z", "--half-y=-1"}, "--half-y"},
        RefusedSize{"HalfYInfinite", {"--plane", "z", "--half-y", "inf"}, "--half-y"},
        RefusedSize{"HalfYBeyondTheBound", {"--plane", "z", "--half-y", "1e101"}, "--half-y"},
        // Accepted at the plane's own size (its smallest is 6.73e-4930), but over 16383 columns
        // the steps would be subnormal.
        RefusedSize{"HalfStepsSubnormalAtALargerSize", {"--plane", "p", "--size", "16384x2", "--half", "1e-4929", "--arithmetic", "x87"},
                    "--half: expects a finite decimal number from 2.76e-4928"},
        RefusedSize{"HalfYStepsSubnormal", {"--plane", "z", "--half-y", "1e-4932", "--arithmetic", "x87"}, "--half-y"},
        RefusedSize{"JuliaImageAtAnotherSize", {"--plane", "z", "--size", "300x300", "--julia-image", "j.bmp"},
                    "--julia-image"},
        RefusedSize{"SquareAndHalfY", {"--plane", "p", "--square", "--half-y", "1"}, "--square"},
        RefusedSize{"ProgressAndQuiet", {"--plane", "z", "--progress", "--quiet"}, "--quiet"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest BMP, which is assembled whole in memory, asks for about 800 MiB; with 512 MiB of
// address space it cannot be held, and the renderer says so before it computes or writes
// anything. (A PNG is written in bands: see CliBandMemory.)
TEST(CliSize, PictureThatCannotBeHeldIsRefusedBeforeAnyWork)
{
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer maps terabytes of shadow memory at start, so no program of this build
    // starts under an address-space limit: the limit cannot stand for a small machine here.
    GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#endif
    QTemporaryDir dir;
    QProcess process;
    process.setChildProcessModifier([] {
        const rlimit limit{512ULL << 20, 512ULL << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QStringLiteral(VORTANE_RENDER_EXE),
                  {"--plane", "p", "--size", "16384x16384", "--image", dir.filePath(QStringLiteral("poster.bmp")),
                   "--counts", dir.filePath(QStringLiteral("poster.counts"))});
    ASSERT_TRUE(process.waitForFinished(test::kProcessTimeoutMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("cannot be had"));
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

}  // namespace
}  // namespace vortane

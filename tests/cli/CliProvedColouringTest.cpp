// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// --colouring smooth and distance in the proved arithmetic: every pixel is the colour map of
// the sample --dump-values writes, the counts are the proved palette picture's, parts join
// into the whole, and where 80 bits resolve the view the picture is close to the x87 one.
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdint>
#include <cstdlib>

#include "CliRun.h"
#include "ColourMap.h"
#include "GradientFile.h"
#include "RenderOptions.h"
#include "RequestColours.h"

namespace vortane {
namespace {

using test::ReadAll;
using test::RunCli;

struct ProvedCase {
    const char* name;
    QStringList arguments;  // the picture words, with --size and --colouring
};

void PrintTo(const ProvedCase& c, std::ostream* os) { *os << c.name; }

// A boundary view at 1e-30 (beside the Misiurewicz point i), drawn proved: most pixels escape.
const QStringList kDeep{"--plane", "p", "--centre=0.0000000000000000000000000000004,1", "--half", "1e-30",
                        "--size", "40x24", "--limit", "2000", "--quiet"};

class CliProvedSamples : public ::testing::TestWithParam<ProvedCase> {};

// The dump is what the picture shows, its counts are the proved palette picture's, and parts
// of the rows join into the whole byte for byte.
TEST_P(CliProvedSamples, PixelsAreTheColoursOfTheDumpAndPartsJoin)
{
    const ProvedCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    auto run = RunCli(c.arguments + QStringList{"--image", path("whole.png"), "--dump-values", path("whole.dump")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList palette = c.arguments;
    palette.remove(palette.indexOf(QStringLiteral("--colouring")), 2);
    run = RunCli(palette + QStringList{"--counts", path("palette.counts")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const ParsedCommandLine parsed =
        ParseCommandLine(QStringList{"vortane-render"} << c.arguments << QStringLiteral("--counts") << QStringLiteral("x"));
    ASSERT_TRUE(parsed.request) << parsed.text.toStdString();
    const RenderRequest& request = *parsed.request;
    ASSERT_EQ(request.arithmetic, Arithmetic::Proved);
    const GradientRead gradient = FindGradient(GradientName(request.colouring));
    ASSERT_TRUE(gradient.gradient) << gradient.error;
    const ColourMap map(request.colouring, *gradient.gradient);
    const std::vector<ColourSample> dumped = ColourSamplesOf(ReadAll(path("whole.dump")));
    const QImage picture = QImage(path("whole.png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(dumped.size(), static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()));
    const QByteArray counts = ReadAll(path("palette.counts"));
    ASSERT_EQ(static_cast<std::size_t>(counts.size()), 4 * dumped.size());
    int wrongColours = 0;
    int wrongCounts = 0;
    int escaped = 0;
    int unlikeTheFirst = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()) + static_cast<std::size_t>(x);
            const Colour colour = map.SampleColour(dumped[i], request.limit);
            wrongColours += picture.pixel(x, y) != qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour)) ? 1 : 0;
            wrongCounts += dumped[i].count != qFromLittleEndian<std::int32_t>(counts.constData() + 4 * i) ? 1 : 0;
            escaped += dumped[i].count < request.limit ? 1 : 0;
            unlikeTheFirst += picture.pixel(x, y) != picture.pixel(0, 0) ? 1 : 0;
        }
    }
    EXPECT_EQ(wrongColours, 0);
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_GT(escaped, picture.width() * picture.height() / 2);
    EXPECT_GT(unlikeTheFirst, picture.width() * picture.height() / 4);

    QStringList parts;
    for (const char* rows : {"0:6", "7:7", "8:23"}) {
        parts << dir.filePath(QStringLiteral("rows-%1.png").arg(QLatin1String(rows).left(1)));
        ASSERT_EQ(RunCli(c.arguments + QStringList{"--rows", rows, "--image", parts.last()}).exitCode, 0);
    }
    run = RunCli(QStringList{"--join", path("joined.png")} + parts);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(path("joined.png")), ReadAll(path("whole.png")));
}

INSTANTIATE_TEST_SUITE_P(
    Deep, CliProvedSamples,
    ::testing::Values(ProvedCase{"Smooth", kDeep + QStringList{"--colouring", "smooth", "--gradient", "ice"}},
                      ProvedCase{"Distance", kDeep + QStringList{"--colouring", "distance"}},
                      ProvedCase{"SmoothShadedLog", kDeep + QStringList{"--colouring", "smooth", "--shade", "2",
                                                                        "--density-scale", "log", "--density", "2"}}),
    [](const auto& info) { return std::string(info.param.name); });

class CliProvedNearX87 : public ::testing::TestWithParam<ProvedCase> {};

// Where 80 bits resolve the view, the proved picture is the x87 one up to the last bits of
// the orbit values (which long orbits near the set magnify): of the pixels whose counts
// agree, at least 95 % have every channel within one 8-bit level.
TEST_P(CliProvedNearX87, MostPixelsWithinOneLevel)
{
    const ProvedCase& c = GetParam();
    QTemporaryDir dir;
    const auto path = [&dir](const char* name) { return dir.filePath(QString::fromLatin1(name)); };
    for (const char* arithmetic : {"x87", "proved"}) {
        const QString name = QString::fromLatin1(arithmetic);
        const auto run = RunCli(c.arguments + QStringList{"--arithmetic", name, "--image", dir.filePath(name + ".png"),
                                                          "--counts", dir.filePath(name + ".counts")});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
    const QImage x87 = QImage(path("x87.png")).convertToFormat(QImage::Format_RGB32);
    const QImage proved = QImage(path("proved.png")).convertToFormat(QImage::Format_RGB32);
    const QByteArray x87Counts = ReadAll(path("x87.counts"));
    const QByteArray provedCounts = ReadAll(path("proved.counts"));
    ASSERT_EQ(x87.size(), proved.size());
    int sameCount = 0;
    int close = 0;
    for (int y = 0; y < x87.height(); ++y) {
        for (int x = 0; x < x87.width(); ++x) {
            const auto i = static_cast<std::size_t>(y * x87.width() + x);
            if (qFromLittleEndian<std::int32_t>(x87Counts.constData() + 4 * i) !=
                qFromLittleEndian<std::int32_t>(provedCounts.constData() + 4 * i)) {
                continue;
            }
            ++sameCount;
            const QRgb a = x87.pixel(x, y);
            const QRgb b = proved.pixel(x, y);
            close += std::abs(qRed(a) - qRed(b)) <= 1 && std::abs(qGreen(a) - qGreen(b)) <= 1 &&
                             std::abs(qBlue(a) - qBlue(b)) <= 1
                         ? 1
                         : 0;
        }
    }
    EXPECT_GT(sameCount, x87.width() * x87.height() * 9 / 10);
    EXPECT_GE(close * 100, sameCount * 95) << close << " of " << sameCount;
}

const QStringList kResolved{"--plane", "p", "--centre=-0.743643887037151,0.13182590420533", "--half", "1e-10",
                            "--size", "96x72", "--limit", "2000", "--quiet"};

INSTANTIATE_TEST_SUITE_P(
    Resolved, CliProvedNearX87,
    ::testing::Values(ProvedCase{"Smooth", kResolved + QStringList{"--colouring", "smooth"}},
                      ProvedCase{"Distance", kResolved + QStringList{"--colouring", "distance"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// --supersample: every pixel the linear-light mean of its K x K sub-pixels, checked against
// the (WIDTH*K) x (HEIGHT*K) picture reduced here by the documented rule.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <string>
#include <variant>

#include "CliRun.h"
#include "FilmTestSupport.h"
#include "LinearLight.h"
#include "PictureCommandText.h"

namespace vortane {
namespace {

using test::ReadAll;
using test::RgbOf;
using test::RunCli;

// The sRGB transfer function of each 8-bit code in units of 1/65535, as documented.
std::array<std::uint64_t, 256> LinearCodes()
{
    std::array<std::uint64_t, 256> codes{};
    for (int c = 0; c < 256; ++c) {
        const double s = c / 255.0;
        codes[static_cast<std::size_t>(c)] =
            static_cast<std::uint64_t>(std::lround(65535.0 * (s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4))));
    }
    return codes;
}

// The code whose linear value times n is nearest to the sum, the lower one on a tie: by trying
// every code.
int Nearest(const std::array<std::uint64_t, 256>& codes, std::uint64_t sum, std::uint64_t n)
{
    int best = 0;
    std::uint64_t bestDistance = UINT64_MAX;
    for (int c = 0; c < 256; ++c) {
        const std::uint64_t scaled = codes[static_cast<std::size_t>(c)] * n;
        const std::uint64_t distance = scaled > sum ? scaled - sum : sum - scaled;
        if (distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

// The big picture's RGB bytes reduced by K x K blocks.
QByteArray Reduce(const QByteArray& big, int width, int height, int k)
{
    const auto codes = LinearCodes();
    QByteArray small(width * height * 3, '\0');
    const int bigWidth = width * k;
    for (int v = 0; v < height; ++v) {
        for (int u = 0; u < width; ++u) {
            for (int channel = 0; channel < 3; ++channel) {
                std::uint64_t sum = 0;
                for (int j = 0; j < k; ++j) {
                    for (int i = 0; i < k; ++i) {
                        const auto code = static_cast<unsigned char>(big[((v * k + j) * bigWidth + u * k + i) * 3 + channel]);
                        sum += codes[code];
                    }
                }
                small[(v * width + u) * 3 + channel] = static_cast<char>(Nearest(codes, sum, std::uint64_t(k) * k));
            }
        }
    }
    return small;
}

TEST(LinearLight, TableIsTheTransferFunctionAndEqualSamplesKeepTheirCode)
{
    const auto codes = LinearCodes();
    EXPECT_EQ(Linear(0), 0u);
    EXPECT_EQ(Linear(255), 65535u);
    for (int c = 0; c < 256; ++c) {
        EXPECT_EQ(Linear(static_cast<std::uint8_t>(c)), codes[static_cast<std::size_t>(c)]) << c;
        for (const std::uint32_t n : {1u, 4u, 9u, 25u, 256u}) {
            EXPECT_EQ(NearestCode(std::uint64_t{Linear(static_cast<std::uint8_t>(c))} * n, n), c) << c << " " << n;
        }
    }
    // Half black, half white is half the light: code 188, not the codes' mean 127 or 128.
    EXPECT_EQ(NearestCode(2 * std::uint64_t{Linear(255)}, 4), 188);
    // Exactly between two codes: the lower one.
    EXPECT_EQ(NearestCode(std::uint64_t{Linear(100)} + Linear(101), 2), 100);
    EXPECT_EQ(NearestCode(std::uint64_t{Linear(100)} + Linear(101) + 1, 2), 101);
}

struct SupersampleCase {
    const char* name;
    QStringList arguments;  // the view, without --size
    int width;
    int height;
    int k;
};

void PrintTo(const SupersampleCase& c, std::ostream* os) { *os << c.name; }

class CliSupersample : public ::testing::TestWithParam<SupersampleCase> {};

TEST_P(CliSupersample, EachPixelIsTheLinearMeanOfItsSubPixels)
{
    const SupersampleCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString big = dir.filePath(QStringLiteral("big.png"));
    const QString small = dir.filePath(QStringLiteral("small.png"));
    const auto drawnBig = RunCli(c.arguments + QStringList{"--size", QStringLiteral("%1x%2").arg(c.width * c.k).arg(c.height * c.k),
                                                         "--image", big});
    ASSERT_EQ(drawnBig.exitCode, 0) << drawnBig.err.toStdString();
    const auto drawnSmall = RunCli(c.arguments + QStringList{"--size", QStringLiteral("%1x%2").arg(c.width).arg(c.height),
                                                           "--supersample", QString::number(c.k), "--image", small});
    ASSERT_EQ(drawnSmall.exitCode, 0) << drawnSmall.err.toStdString();

    const QByteArray bigRgb = RgbOf(big);
    ASSERT_EQ(bigRgb.size(), c.width * c.k * c.height * c.k * 3);
    const QByteArray expected = Reduce(bigRgb, c.width, c.height, c.k);
    const QByteArray got = RgbOf(small);
    ASSERT_EQ(got.size(), expected.size());
    int differing = 0;
    for (qsizetype i = 0; i < got.size(); ++i) {
        differing += got[i] != expected[i];
    }
    EXPECT_EQ(differing, 0);
    // The view has edges: averaging gives another picture than taking one sub-pixel of each block.
    QByteArray oneOfEach;
    for (int v = 0; v < c.height; ++v) {
        for (int u = 0; u < c.width; ++u) {
            oneOfEach += bigRgb.mid(((v * c.k) * c.width * c.k + u * c.k) * 3, 3);
        }
    }
    EXPECT_NE(got, oneOfEach);
}

INSTANTIATE_TEST_SUITE_P(
    Views, CliSupersample,
    ::testing::Values(
        SupersampleCase{"HomeViewK2", {"--plane", "p", "--limit", "300"}, 41, 17, 2},
        SupersampleCase{"HomeViewK3", {"--plane", "p", "--limit", "300"}, 31, 23, 3},
        SupersampleCase{"DeepK5", {"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half", "1e-6",
                                   "--limit", "3000"},
                        13, 9, 5},
        SupersampleCase{"JuliaK3", {"--plane", "z", "--param=-0.75,0.1", "--limit", "500", "--channels", "011"}, 25, 19, 3},
        SupersampleCase{"ReferenceEngineK2", {"--plane", "p", "--degree", "4", "--limit", "200", "--engine", "reference"},
                        19, 11, 2},
        SupersampleCase{"MoreBandsThanOneK2", {"--plane", "p", "--limit", "100", "--half-y", "0.9"}, 9, 75, 2},
        // The proved sub-pixels: the proved still at K times the size, band by band.
        SupersampleCase{"ProvedMoreBandsThanOneK2",
                        {"--plane", "p", "--limit", "100", "--half-y", "0.9", "--arithmetic", "proved"}, 9, 75, 2},
        SupersampleCase{"ProvedBelowEightyBitsK3",
                        {"--plane", "p", "--centre=0,1", "--half=1e-21", "--half-y=7e-22", "--limit", "300",
                         "--arithmetic", "proved"},
                        8, 6, 3}));

// Auto decides a supersampled picture on its sub-pixels' grid: one 80 bits cannot resolve is
// drawn proved, as --arithmetic proved draws it, and its PNG names the arithmetic.
TEST(CliSupersample, AutoDrawsASubPixelGridBelowEightyBitsProved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList view{"--plane", "p", "--centre=0,1", "--half=1e-21", "--size", "8x6", "--limit", "300", "--supersample", "2"};
    const QString automatic = dir.filePath(QStringLiteral("auto.png"));
    const QString proved = dir.filePath(QStringLiteral("proved.png"));
    const QString x87 = dir.filePath(QStringLiteral("x87.png"));
    ASSERT_EQ(RunCli(view + QStringList{"--image", automatic}).exitCode, 0);
    ASSERT_EQ(RunCli(view + QStringList{"--arithmetic", "proved", "--image", proved}).exitCode, 0);
    ASSERT_EQ(RunCli(view + QStringList{"--arithmetic", "x87", "--image", x87}).exitCode, 0);
    EXPECT_EQ(ReadAll(automatic), ReadAll(proved));
    EXPECT_NE(RgbOf(automatic), RgbOf(x87));  // the collapsed 80-bit rows give another picture
    const auto command = ReadPictureCommand(automatic);
    ASSERT_TRUE(std::holds_alternative<std::string>(command));
    EXPECT_NE(std::get<std::string>(command).find("--arithmetic proved"), std::string::npos) << std::get<std::string>(command);
}

// A supersampled still in parts: each part (--rows or --shard) is those rows of the one run,
// and the parts, given in any order, join into the one run's file byte for byte. The sizes
// make the parts' cuts fall inside the sub-pixel bands and the last band short.
struct SupersampledPartsCase {
    const char* name;
    QStringList view;  // with --size and --supersample
    std::vector<QStringList> parts;  // each part's --rows or --shard
};

void PrintTo(const SupersampledPartsCase& c, std::ostream* os) { *os << c.name; }

class CliSupersampledParts : public ::testing::TestWithParam<SupersampledPartsCase> {};

TEST_P(CliSupersampledParts, PartsAreTheOneRunsRowsAndJoinIntoItsFile)
{
    const SupersampledPartsCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    const auto one = RunCli(c.view + QStringList{"--quiet", "--image", whole});
    ASSERT_EQ(one.exitCode, 0) << one.err.toStdString();
    const QImage picture = QImage(whole).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(picture.isNull());
    QStringList parts;
    int rowsInParts = 0;
    for (std::size_t i = 0; i < c.parts.size(); ++i) {
        const QString part = dir.filePath(QStringLiteral("part-%1.png").arg(i));
        const auto drawn = RunCli(c.view + c.parts[i] + QStringList{"--quiet", "--image", part});
        ASSERT_EQ(drawn.exitCode, 0) << c.parts[i].join(' ').toStdString() << ": " << drawn.err.toStdString();
        const QImage partPicture = QImage(part).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(partPicture.width(), picture.width());
        EXPECT_EQ(partPicture, picture.copy(0, rowsInParts, picture.width(), partPicture.height()))
            << c.parts[i].join(' ').toStdString();
        rowsInParts += partPicture.height();
        parts.prepend(part);  // the join sorts them by their rows
    }
    EXPECT_EQ(rowsInParts, picture.height());
    const QString joined = dir.filePath(QStringLiteral("joined.png"));
    const auto join = RunCli(QStringList{"--join", joined} + parts);
    ASSERT_EQ(join.exitCode, 0) << join.err.toStdString();
    EXPECT_TRUE(ReadAll(joined) == ReadAll(whole));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CliSupersampledParts,
    ::testing::Values(
        // K = 2: 32 rows a band, 75 rows in three shards of 25.
        SupersampledPartsCase{"PShardsK2",
                              {"--plane", "p", "--size", "41x75", "--limit", "300", "--supersample", "2"},
                              {{"--shard", "0/3"}, {"--shard", "1/3"}, {"--shard", "2/3"}}},
        // K = 3: 21 rows a band; uneven parts, the first across a band's end.
        SupersampledPartsCase{"ZRowsK3",
                              {"--plane", "z", "--param=-0.75,0.1", "--size", "37x50", "--limit", "400",
                               "--supersample", "3", "--channels", "011"},
                              {{"--rows", "0:22"}, {"--rows", "23:23"}, {"--rows", "24:49"}}},
        SupersampledPartsCase{"ZShardsK2",
                              {"--plane", "z", "--param=0.285,0.01", "--size", "33x67", "--limit", "500",
                               "--supersample", "2"},
                              {{"--shard", "0/3"}, {"--shard", "1/3"}, {"--shard", "2/3"}}},
        SupersampledPartsCase{"PRowsK3Deep",
                              {"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half", "1e-6",
                               "--size", "29x44", "--limit", "2000", "--supersample", "3"},
                              {{"--rows", "0:9"}, {"--rows", "10:30"}, {"--rows", "31:43"}}},
        // The gradient colourings replay each sub-pixel's final values in its own band.
        SupersampledPartsCase{"PSmoothShardsK2",
                              {"--plane", "p", "--centre=-0.745,0.11", "--half", "0.01", "--size", "41x75", "--limit",
                               "600", "--supersample", "2", "--colouring", "smooth", "--gradient", "fire"},
                              {{"--shard", "0/3"}, {"--shard", "1/3"}, {"--shard", "2/3"}}},
        SupersampledPartsCase{"ZDistanceRowsK3",
                              {"--plane", "z", "--param=-0.75,0.1", "--size", "37x50", "--limit", "400",
                               "--supersample", "3", "--colouring", "distance"},
                              {{"--rows", "0:22"}, {"--rows", "23:49"}}},
        // The proved sub-pixels take parts as the x87 ones do.
        SupersampledPartsCase{"ProvedShardsK2",
                              {"--plane", "p", "--size", "9x70", "--limit", "100", "--half-y", "0.9",
                               "--supersample", "2", "--arithmetic", "proved"},
                              {{"--shard", "0/3"}, {"--shard", "1/3"}, {"--shard", "2/3"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The parts of one view supersampled with different K are parts of different pictures, and a
// supersampled part does not join with a plain one.
TEST(CliSupersampledParts, PartsOfAnotherKAreNotJoined)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList view{"--plane", "p", "--size", "20x10", "--limit", "100", "--quiet"};
    const auto part = [&](const QString& name, const QStringList& more) {
        const QString path = dir.filePath(name);
        const auto drawn = RunCli(view + more + QStringList{"--image", path});
        EXPECT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
        return path;
    };
    const QString topK2 = part(QStringLiteral("top2.png"), {"--rows", "0:4", "--supersample", "2"});
    const QString bottomK3 = part(QStringLiteral("bottom3.png"), {"--rows", "5:9", "--supersample", "3"});
    const QString bottomPlain = part(QStringLiteral("bottom1.png"), {"--rows", "5:9"});
    for (const QString& bottom : {bottomK3, bottomPlain}) {
        const auto join = RunCli({"--join", dir.filePath(QStringLiteral("out.png")), topK2, bottom});
        EXPECT_EQ(join.exitCode, 2) << bottom.toStdString();
        EXPECT_TRUE(join.err.contains("parts of different pictures")) << join.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.png"))));
}

TEST(CliSupersample, OneIsTheStillItself)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList view{"--plane", "p", "--size", "37x29", "--limit", "500"};
    ASSERT_EQ(RunCli(view + QStringList{"--image", dir.filePath(QStringLiteral("a.png"))}).exitCode, 0);
    ASSERT_EQ(RunCli(view + QStringList{"--supersample", "1", "--image", dir.filePath(QStringLiteral("b.png"))}).exitCode, 0);
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("a.png"))), ReadAll(dir.filePath(QStringLiteral("b.png"))));
}

}  // namespace
}  // namespace vortane

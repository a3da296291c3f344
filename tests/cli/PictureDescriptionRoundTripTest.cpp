// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// A picture's command text, as a PNG carries it, read back the way --view-from reads it: the
// same picture, bit for bit, for every word the description holds.
#include <gtest/gtest.h>

#include <QStringList>
#include <cstring>
#include <variant>

#include "HeadlessRender.h"
#include "PictureCommandText.h"
#include "PictureDescription.h"
#include "RenderOptions.h"

namespace vortane {
namespace {

// Compares only the first 10 bytes of each value's storage, so -0 and 0 count as different where
// == would call them equal; any bytes past the tenth are not looked at.
bool SameBits(Real a, Real b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// One round-trip case: the name becomes the test's suffix and is all PrintTo shows.
struct PictureCase {
    const char* name;
    PictureDescription picture;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureCommandRoundTrip : public ::testing::TestWithParam<PictureCase> {};

// The description becomes command text, the text is split into (name, value) options, and these
// are rebuilt as --name=value arguments for ParseCommandLine. DescribePicture then turns the
// request back into a description, which must match field by field, with each Real compared bit
// for bit.
TEST_P(PictureCommandRoundTrip, ReadsBackAsThePicture)
{
    const PictureDescription& picture = GetParam().picture;
    const std::string command = PictureCommand(picture);
    const auto options = ParsePictureCommand(command);
    // On failure the variant holds the QString message instead, which is printed after the
    // command.
    ASSERT_TRUE(std::holds_alternative<QList<PictureOption>>(options))
        << command << ": " << std::get<QString>(options).toStdString();
    QStringList arguments{QStringLiteral("vortane-render")};
    for (const auto& [name, value] : std::get<QList<PictureOption>>(options)) {
        arguments << QStringLiteral("--%1=%2").arg(name, value);
    }
    // An output is added so the arguments form a render request; its name is not among the
    // compared fields.
    arguments << QStringLiteral("--image") << QStringLiteral("again.png");
    const ParsedCommandLine parsed = ParseCommandLine(arguments);
    ASSERT_TRUE(parsed.request) << command << ": " << parsed.text.toStdString();

    const PictureDescription read = DescribePicture(*parsed.request);
    EXPECT_EQ(read.plane, picture.plane);
    EXPECT_EQ(read.degree, picture.degree);
    // Bitwise checks also catch a lost sign, as with the -0.0L centre in ZTallNegativeZero.
    EXPECT_TRUE(SameBits(read.xc, picture.xc)) << command;
    EXPECT_TRUE(SameBits(read.yc, picture.yc)) << command;
    EXPECT_TRUE(SameBits(read.halfX, picture.halfX)) << command;
    EXPECT_TRUE(SameBits(read.halfY, picture.halfY)) << command;
    EXPECT_TRUE(SameBits(read.px, picture.px)) << command;
    EXPECT_TRUE(SameBits(read.py, picture.py)) << command;
    EXPECT_EQ(read.limit, picture.limit);
    EXPECT_EQ(read.colors, picture.colors);
    EXPECT_EQ(read.channels.R, picture.channels.R);
    EXPECT_EQ(read.channels.G, picture.channels.G);
    EXPECT_EQ(read.channels.B, picture.channels.B);
    EXPECT_EQ(read.width, picture.width);
    EXPECT_EQ(read.height, picture.height);
    EXPECT_EQ(read.colouring, picture.colouring);
    EXPECT_EQ(read.supersample, picture.supersample);
    // And the text it reads back as is the text it was read from.
    EXPECT_EQ(PictureCommand(read), command);
}

// A centre that needs all 21 digits, 1.5 halved 37 times, and a half-height of its own.
const Real kDeepX = -0.743643887037158704752191506114774L;
// Written with more digits than the 21 the text needs, so only the nearest extended value is
// stored.
const Real kDeepY = 0.131825904205311970493132056385139L;
// 137438953472 is 2^37, so the quotient is exact and every halving step is represented.
const Real kDeepHalf = 1.5L / 137438953472.0L;

// The cases cover both planes, degrees 2 to 6, a limit of 2147483647, sizes from 2 pixels wide to
// 65535 tall, a negative zero, and colourings with and without their extra words and a
// supersample.
INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureCommandRoundTrip,
    ::testing::Values(
        PictureCase{"PHome", {PlaneKind::P, 2, -0.75L, 0, 1.5L, 1.5L, 0, 0, 100, 340, {1, 1, 0}, 401, 301}},
        PictureCase{"PDeepDegree5Log",
                    {PlaneKind::P, 5, kDeepX, kDeepY, kDeepHalf, kDeepHalf * 0.75L, 0, 0, 2147483647, 1000, {0, 0, 1},
                     1920, 1080, ColourChoice{ColouringKind::Log}}},
        PictureCase{"ZNegativeSupersampled",
                    {PlaneKind::Z, 3, -1.0L / 3, 2.0L / 7, 0.0625L, 0.0625L, -0.1875L, -0.75L, 17, 1, {1, 0, 1}, 300,
                     200, ColourChoice{}, 4}},
        PictureCase{"ZTallNegativeZero",
                    {PlaneKind::Z, 6, 0, -0.0L, 2, 1.125L, kDeepX, kDeepY, 5000, 270, {1, 1, 1}, 2, 65535,
                     ColourChoice{ColouringKind::Log}}},
        PictureCase{"PSmoothEveryColourWord",
                    {PlaneKind::P, 2, -0.75L, 0.1L, 0.01L, 0.01L, 0, 0, 500, 340, {1, 1, 0}, 320, 240,
                     ColourChoice{ColouringKind::Smooth, "ice", 7250000, DensityScale::Log, 999999, 0xFF8000, 2500000}}},
        PictureCase{"ZDistanceGradientFileSupersampled",
                    {PlaneKind::Z, 4, 0, 0, 1.5L, 1.5L, -0.2L, 0.7L, 300, 270, {1, 1, 1}, 64, 48,
                     ColourChoice{ColouringKind::Distance, "spectrum", 1, DensityScale::Linear, 1,
                                  0x010203},
                     3}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane

// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "ArgumentText.h"
#include "RenderOptions.h"

namespace vortane {
namespace {

TEST(ArgumentText, EveryByteStringComesBackUnchanged)
{
    QRandomGenerator random(20261215);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes(random.bounded(1, 40), '\0');
        for (auto& byte : bytes) {
            // Mostly ASCII and UTF-8 lead/continuation bytes, never the terminating zero.
            byte = static_cast<char>(random.bounded(1, 256));
        }
        EXPECT_EQ(EncodeArgument(DecodeArgument(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

struct ArgumentCase {
    const char* name;
    QByteArray bytes;
    QString shown;  // as a message shows it
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

class ArgumentShown : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(ArgumentShown, DecodedAndEscapedForAMessage)
{
    const ArgumentCase& c = GetParam();
    const QString decoded = DecodeArgument(c.bytes);
    EXPECT_EQ(EncodeArgument(decoded), c.bytes);
    EXPECT_EQ(EscapeForMessage(decoded), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ArgumentShown,
    ::testing::Values(
        ArgumentCase{"Ascii", "plane.bmp", QStringLiteral("plane.bmp")},
        ArgumentCase{"Utf8", "caf\xc3\xa9.bmp", QStringLiteral("caf\u00e9.bmp")},
        ArgumentCase{"Latin1Byte", "caf\xe9.bmp", QStringLiteral("caf\\xE9.bmp")},
        ArgumentCase{"Utf8BesideABadByte", "\xc3\xa9\xff", QStringLiteral("\\xC3\\xA9\\xFF")},
        ArgumentCase{"EncodedSurrogate", "\xed\xb3\xa9", QStringLiteral("\\xED\\xB3\\xA9")},
        ArgumentCase{"Escape", "a\x1b[31mred", QStringLiteral("a\\e[31mred")},
        ArgumentCase{"NewlineTabReturn", "a\nb\tc\rd", QStringLiteral("a\\nb\\tc\\rd")},
        ArgumentCase{"BellAndDelete", "\x07\x7f", QStringLiteral("\\x07\\x7F")},
        ArgumentCase{"C1Control", "\xc2\x9b", QStringLiteral("\\x9B")},
        ArgumentCase{"Backslash", "a\\x41", QStringLiteral("a\\\\x41")}),
    [](const auto& info) { return std::string(info.param.name); });

// Random command lines of the real options with hostile values: every one gets either a
// request or a message, and an accepted half-width always gives normal pixel steps.
TEST(CommandLineFuzz, EveryCommandLineGetsAnAnswer)
{
    const QStringList options{"--plane", "--degree", "--centre", "--half", "--param", "--limit", "--colors",
                              "--channels", "--image", "--julia-image", "--counts", "--readouts", "--engine", "--help",
                              "--format", "--view-from", "-x", "--"};
    const QStringList values{"p", "z", "2", "6", "0", "-1", "1e-4940", "1e100", "1e101", "6.73e-4930", "3.37e-4930",
                             "0.5,0.5", "1,2,3", "nan", "inf", "0x10", "", " 1", "110", "fast", "reference",
                             QString(5000, QLatin1Char('9')), QStringLiteral("0.") + QString(5000, QLatin1Char('3')),
                             "a.bmp", "b.png", "/dev/null", "\x1b[2J", DecodeArgument("\xe9\xff"), "png", "bmp", "-"};
    QRandomGenerator random(4440);
    constexpr int kCommandLines = 3000;
    int accepted = 0;
    for (int i = 0; i < kCommandLines; ++i) {
        QStringList arguments{"vortane-render"};
        // Every other line starts from a valid plane and output, so that many and varied lines
        // are accepted (a random line almost never names both).
        if (i % 2 == 0) {
            arguments << "--plane" << "p" << "--counts" << "c.bin";
        }
        const int count = random.bounded(0, 9);
        for (int k = 0; k < count; ++k) {
            const QString option = options[random.bounded(static_cast<int>(options.size()))];
            const QString value = values[random.bounded(static_cast<int>(values.size()))];
            switch (random.bounded(3)) {
            case 0: arguments << option; break;
            case 1: arguments << option << value; break;
            default: arguments << option + QLatin1Char('=') + value; break;
            }
        }
        const ParsedCommandLine parsed = ParseCommandLine(arguments);
        ASSERT_NE(parsed.request.has_value(), !parsed.text.isEmpty()) << arguments.join(' ').left(300).toStdString();
        if (parsed.request) {
            ++accepted;
            if (parsed.request->half) {
                EXPECT_TRUE(GivesNormalPixelSteps(*parsed.request->half, 400));
            }
        }
    }
    EXPECT_GT(accepted, kCommandLines / 50);  // the generator reaches valid command lines too
}

TEST(HalfExtentBound, StepsAtTheBoundAreNormalAndBelowItAreNot)
{
    for (const std::int32_t pixels : {200, 300, 400, -300}) {
        const Real smallest = SmallestHalfExtent(pixels < 0 ? -pixels : pixels);
        EXPECT_TRUE(GivesNormalPixelSteps(smallest, pixels)) << pixels;
        EXPECT_FALSE(GivesNormalPixelSteps(smallest * 0.999L, pixels)) << pixels;
        const auto shown = RoundedUpText(smallest);
        const auto parsed = ParseDecimal(shown.toStdString());
        ASSERT_TRUE(parsed.has_value());
        EXPECT_GE(*parsed, smallest) << shown.toStdString();
    }
    EXPECT_EQ(RoundedUpText(SmallestHalfExtent(400)), QStringLiteral("6.73e-4930"));
}

}  // namespace
}  // namespace vortane

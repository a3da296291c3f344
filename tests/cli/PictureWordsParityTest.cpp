// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The picture words have one reader (core/PictureWordsReader): what it refuses, the renderer
// refuses with the same message on exit 2, and so does a line pasted into the explorer. And the
// explorer splits a line into options by the renderer's own option names.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstring>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ArgumentText.h"
#include "CliRun.h"
#include "PastedView.h"
#include "PngWriter.h"
#include "PictureWordsReader.h"
#include "RenderOptionNames.h"
#include "RenderOptions.h"

namespace vortane {
namespace {

using test::RunCli;

// Picture words as (option, value) pairs; "square" takes no value.
struct RefusedWords {
    // Becomes the test's name suffix, so it holds only letters and digits.
    const char* name;
    // A null value marks a word given without one; only "square" is written that way here.
    std::vector<std::pair<const char*, const char*>> words;
};

// Lets gtest print a failing case by its name.
void PrintTo(const RefusedWords& c, std::ostream* os) { *os << c.name; }

// Builds the reader's input: "square" only sets its flag, and every other name is looked up
// through PictureWordText, which returns the slot for that word or null. A null slot fails the
// test and is skipped, so a misspelt word in a case shows up as a failure rather than as a
// silently missing word.
PictureWordTexts TextsOf(const RefusedWords& c)
{
    PictureWordTexts texts;
    for (const auto& [name, value] : c.words) {
        if (std::string_view(name) == "square") {
            texts.square = true;
            continue;
        }
        std::optional<std::string>* slot = PictureWordText(texts, name);
        EXPECT_NE(slot, nullptr) << name;
        if (slot != nullptr) {
            *slot = value;
        }
    }
    return texts;
}

// Uses the --name=value form so that values starting with '-' ("-1", "-fire") stay values rather
// than options, and an empty value still arrives as "--plane=". For example, {"half", "-1"}
// becomes "--half=-1", and {"square", nullptr} becomes "--square".
QStringList ArgumentsOf(const RefusedWords& c)
{
    QStringList arguments;
    for (const auto& [name, value] : c.words) {
        arguments << (value == nullptr ? QStringLiteral("--%1").arg(QLatin1String(name))
                                       : QStringLiteral("--%1=%2").arg(QLatin1String(name), QString::fromUtf8(value)));
    }
    return arguments;
}

class PictureWordsParity : public ::testing::TestWithParam<RefusedWords> {};

// Three readers must agree on each refused case. The core reader gives a message, the renderer
// must exit 2 and print that message through EscapeForMessage with the help hint, and the pasted
// line must give no place and the message exactly as the reader gave it.
TEST_P(PictureWordsParity, CoreReaderRendererAndPasteRefuseWithOneMessage)
{
    const RefusedWords& c = GetParam();
    const auto read = ReadPictureWords(TextsOf(c));
    // An accepted case means the case list is wrong, so the rest of the test would compare
    // nothing.
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << "the reader accepts the words";
    const QString message = QString::fromStdString(std::get<std::string>(read));

    // The window draws in the 80-bit arithmetic: the renderer is asked for the same.
    const test::CliResult run = RunCli(ArgumentsOf(c) << QStringLiteral("--arithmetic") << QStringLiteral("x87")
                                                      << QStringLiteral("--image") << QStringLiteral("x.png"));
    EXPECT_EQ(run.exitCode, 2);
    // Only the renderer's stderr is escaped; the pasted problem below is compared with the message
    // as it is, so cases like SizeNonAscii check both forms.
    EXPECT_EQ(QString::fromUtf8(run.err),
              QStringLiteral("vortane-render: %1\nTry 'vortane-render --help'.\n").arg(EscapeForMessage(message)));

    // The pasted line asks for x87 too (without it the window reads the decimals exactly, as
    // the renderer's auto does: tests/ui/tst_explore_deep.cpp compares those refusals).
    QString line = QStringLiteral("vortane-render --arithmetic x87");
    for (const QString& argument : ArgumentsOf(c)) {
        // Single quotes keep values such as "a b", "a$b" or an empty one as whole words of the
        // line, matching the separate arguments the renderer got from ArgumentsOf.
        line += QStringLiteral(" '%1'").arg(argument);
    }
    const PastedPlace pasted = PlaceFromCommandLine(line, 640, 480);
    EXPECT_FALSE(pasted.place);
    EXPECT_EQ(pasted.problem.toStdString(), message.toStdString());
}

// Each case holds a word the reader must refuse. Many sit one step past an accepted value: limit
// 2147483648 against 2147483647, colors 1001 against 1000, size 70000 against 65535. Cases with
// two or more bad words (SizeBeforePlane, ColourWordAfterLimit, SupersampleAfterColouring,
// FirstProblemWins) also make the three readers agree on which problem is reported first.
INSTANTIATE_TEST_SUITE_P(
    Refused, PictureWordsParity,
    ::testing::Values(
        RefusedWords{"NoPlane", {{"degree", "3"}}}, RefusedWords{"PlaneQ", {{"plane", "q"}}},
        RefusedWords{"PlaneEmpty", {{"plane", ""}}}, RefusedWords{"PlaneWord", {{"plane", "pz"}}},
        RefusedWords{"DegreeOne", {{"plane", "p"}, {"degree", "1"}}},
        RefusedWords{"DegreeSeven", {{"plane", "p"}, {"degree", "7"}}},
        RefusedWords{"DegreeFraction", {{"plane", "p"}, {"degree", "3.0"}}},
        RefusedWords{"DegreeBlank", {{"plane", "p"}, {"degree", " 3"}}},
        RefusedWords{"DegreeHuge", {{"plane", "p"}, {"degree", "99999999999999999999"}}},
        RefusedWords{"DegreeHex", {{"plane", "p"}, {"degree", "0x3"}}},
        RefusedWords{"CentreOne", {{"plane", "p"}, {"centre", "1"}}},
        RefusedWords{"CentreWords", {{"plane", "p"}, {"centre", "a,b"}}},
        RefusedWords{"CentreTooFar", {{"plane", "p"}, {"centre", "1e101,0"}}},
        RefusedWords{"CentreNan", {{"plane", "z"}, {"centre", "0,nan"}}},
        RefusedWords{"CentreComma", {{"plane", "p"}, {"centre", "0,5,0"}}},
        RefusedWords{"HalfZero", {{"plane", "p"}, {"half", "0"}}},
        RefusedWords{"HalfNegative", {{"plane", "z"}, {"half", "-1"}}},
        RefusedWords{"HalfTooLarge", {{"plane", "p"}, {"half", "1e101"}}},
        RefusedWords{"HalfSubnormalSteps", {{"plane", "p"}, {"half", "1e-4935"}}},
        RefusedWords{"HalfOverLargerSize", {{"plane", "p"}, {"size", "60000x2"}, {"half", "1e-4929"}}},
        RefusedWords{"HalfWithoutPlane", {{"plane", "q"}, {"half", "0"}}},
        RefusedWords{"HalfNotNumber", {{"plane", "p"}, {"half", "one"}}},
        RefusedWords{"HalfYZero", {{"plane", "p"}, {"half-y", "0"}}},
        RefusedWords{"HalfYTiny", {{"plane", "z"}, {"half", "1"}, {"half-y", "1e-4940"}}},
        RefusedWords{"SquareAndHalfY", {{"plane", "p"}, {"square", nullptr}, {"half-y", "1"}}},
        RefusedWords{"SizeOne", {{"plane", "p"}, {"size", "1x5"}}},
        RefusedWords{"SizeLarge", {{"plane", "p"}, {"size", "70000x2"}}},
        RefusedWords{"SizeOneSide", {{"plane", "p"}, {"size", "10x"}}},
        RefusedWords{"SizeThreeSides", {{"plane", "p"}, {"size", "10x10x10"}}},
        RefusedWords{"SizeSigned", {{"plane", "p"}, {"size", "+5x5"}}},
        RefusedWords{"SizeUpperX", {{"plane", "p"}, {"size", "5X5"}}},
        RefusedWords{"SizeNonAscii", {{"plane", "p"}, {"size", "\xd9\xa3x3"}}},
        RefusedWords{"SizeBeforePlane", {{"plane", "q"}, {"size", "1x1"}}},
        RefusedWords{"ParamOne", {{"plane", "z"}, {"param", "0"}}},
        RefusedWords{"ParamTooFar", {{"plane", "z"}, {"param", "0,-1e101"}}},
        RefusedWords{"LimitZero", {{"plane", "p"}, {"limit", "0"}}},
        RefusedWords{"LimitOver", {{"plane", "p"}, {"limit", "2147483648"}}},
        RefusedWords{"LimitNegative", {{"plane", "p"}, {"limit", "-1"}}},
        RefusedWords{"LimitEmpty", {{"plane", "p"}, {"limit", ""}}},
        RefusedWords{"ColorsZero", {{"plane", "p"}, {"colors", "0"}}},
        RefusedWords{"ColorsOver", {{"plane", "z"}, {"colors", "1001"}}},
        RefusedWords{"ColorsWord", {{"plane", "z"}, {"colors", "red"}}},
        RefusedWords{"ChannelsTwo", {{"plane", "p"}, {"channels", "11"}}},
        RefusedWords{"ChannelsFour", {{"plane", "p"}, {"channels", "1101"}}},
        RefusedWords{"ChannelsDigit", {{"plane", "p"}, {"channels", "120"}}},
        RefusedWords{"ColouringBands", {{"plane", "p"}, {"colouring", "bands"}}},
        RefusedWords{"ColouringCase", {{"plane", "p"}, {"colouring", "Log"}}},
        RefusedWords{"ColouringRainbow", {{"plane", "p"}, {"colouring", "rainbow"}}},
        RefusedWords{"GradientEmpty", {{"plane", "p"}, {"colouring", "smooth"}, {"gradient", ""}}},
        RefusedWords{"GradientLikeAnOption", {{"plane", "p"}, {"colouring", "smooth"}, {"gradient", "-fire"}}},
        RefusedWords{"GradientShellWord", {{"plane", "p"}, {"colouring", "smooth"}, {"gradient", "a b"}}},
        RefusedWords{"GradientDollar", {{"plane", "p"}, {"colouring", "smooth"}, {"gradient", "a$b"}}},
        RefusedWords{"DensityZero", {{"plane", "p"}, {"colouring", "smooth"}, {"density", "0"}}},
        RefusedWords{"DensityNegative", {{"plane", "p"}, {"colouring", "smooth"}, {"density", "-2"}}},
        RefusedWords{"DensitySevenDigits", {{"plane", "p"}, {"colouring", "smooth"}, {"density", "1.0000001"}}},
        RefusedWords{"DensityExponent", {{"plane", "p"}, {"colouring", "smooth"}, {"density", "1e3"}}},
        RefusedWords{"DensityScaleCubic", {{"plane", "p"}, {"colouring", "smooth"}, {"density-scale", "cubic"}}},
        RefusedWords{"OffsetOne", {{"plane", "p"}, {"colouring", "smooth"}, {"gradient-offset", "1"}}},
        RefusedWords{"OffsetNegative", {{"plane", "p"}, {"colouring", "distance"}, {"gradient-offset", "-0.5"}}},
        RefusedWords{"InteriorName", {{"plane", "p"}, {"colouring", "smooth"}, {"interior", "red"}}},
        RefusedWords{"InteriorShort", {{"plane", "z"}, {"colouring", "smooth"}, {"interior", "FFF"}}},
        RefusedWords{"ShadeWord", {{"plane", "p"}, {"colouring", "smooth"}, {"shade", "wide"}}},
        RefusedWords{"ColourWordAfterLimit", {{"plane", "p"}, {"density", "x"}, {"limit", "0"}}},
        RefusedWords{"SupersampleZero", {{"plane", "p"}, {"supersample", "0"}}},
        RefusedWords{"SupersampleOver", {{"plane", "p"}, {"supersample", "17"}}},
        RefusedWords{"SupersampleWord", {{"plane", "z"}, {"supersample", "two"}}},
        RefusedWords{"SupersampleAfterColouring", {{"plane", "p"}, {"supersample", "0"}, {"colouring", "x"}}},
        RefusedWords{"FirstProblemWins", {{"plane", "p"}, {"limit", "0"}, {"degree", "9"}, {"channels", "x"}}}),
    [](const ::testing::TestParamInfo<RefusedWords>& info) { return std::string(info.param.name); });

// Accepted words: the reader's values are the renderer's request.
TEST(PictureWordsReaderTest, ValuesAreTheRenderersRequest)
{
    // The accepted lines mix "--name value" and "--name=value" forms, an upper-case plane letter,
    // a signed degree, the largest limit and colour count, every colour word, "--square", and a
    // separate half-height.
    const std::vector<QStringList> lines = {
        {"--plane", "p"},
        {"--plane=Z", "--degree", "+6", "--centre=-0.5,0.25", "--half=1e-300", "--param=-0.8,0.156",
         "--limit", "2147483647", "--colors", "1000", "--channels", "011", "--colouring", "log"},
        {"--plane", "p", "--colouring", "smooth", "--gradient", "fire", "--density", "12.5", "--density-scale", "log",
         "--gradient-offset", "0.25", "--interior", "102030", "--shade", "1.5"},
        {"--plane=z", "--colouring=distance", "--gradient=ramp", "--density=3", "--interior=FFFFFF"},
        {"--plane", "p", "--size", "65535x2", "--square", "--half", "3"},
        {"--plane", "z", "--size", "800x600", "--half", "1", "--half-y", "0.25"},
    };
    for (const QStringList& line : lines) {
        const ParsedCommandLine parsed =
            ParseCommandLine(QStringList{"vortane-render"} << line << QStringLiteral("--counts") << QStringLiteral("x"));
        ASSERT_TRUE(parsed.request) << parsed.text.toStdString();
        const RenderRequest& r = *parsed.request;
        PictureWordTexts texts;
        // Rebuilds the reader's input from the line itself. mid(2) drops the "--", the text after
        // the first '=' is the value, and otherwise the next element is. For example,
        // "--centre=-0.5,0.25" gives name "centre" and value "-0.5,0.25".
        for (qsizetype i = 0; i < line.size(); ++i) {
            QString name = line[i].mid(2);
            QString value;
            if (const qsizetype equals = name.indexOf(QLatin1Char('=')); equals >= 0) {
                value = name.mid(equals + 1);
                name.truncate(equals);
            } else if (name != QLatin1String("square")) {
                // Advancing i consumes the value, so it is not read as an option name on the next
                // pass.
                value = line[++i];
            }
            if (name == QLatin1String("square")) {
                texts.square = true;
            } else {
                *PictureWordText(texts, name.toStdString()) = value.toStdString();
            }
        }
        const auto read = ReadPictureWords(texts);
        ASSERT_TRUE(std::holds_alternative<PictureWordValues>(read)) << std::get<std::string>(read);
        const PictureWordValues& v = std::get<PictureWordValues>(read);
        // Equal only if both are absent, or both are present with the same first 10 bytes.
        const auto same = [](std::optional<Real> a, std::optional<Real> b) {
            return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, 10) == 0);
        };
        EXPECT_EQ(v.plane, r.plane);
        EXPECT_EQ(v.degree, r.degree);
        EXPECT_EQ(v.centre.has_value(), r.centre.has_value());
        if (v.centre && r.centre) {
            EXPECT_TRUE(same(v.centre->X, r.centre->X) && same(v.centre->Y, r.centre->Y));
        }
        EXPECT_TRUE(same(v.half, r.half));
        EXPECT_TRUE(same(v.halfY, r.halfY));
        EXPECT_EQ(v.width, r.width);
        EXPECT_EQ(v.height, r.height);
        EXPECT_TRUE(same(v.param.X, r.param.X) && same(v.param.Y, r.param.Y));
        EXPECT_EQ(v.limit, r.limit);
        EXPECT_EQ(v.colors, r.colors);
        EXPECT_EQ(v.channels.R, r.channels.R);
        EXPECT_EQ(v.channels.G, r.channels.G);
        EXPECT_EQ(v.channels.B, r.channels.B);
        EXPECT_EQ(v.colouring, r.colouring);
    }
}

// A pasted line is split into options as the renderer splits it: what Qt's parser refuses
// with the renderer's options, and what the renderer checks before any value, reads the same.
TEST(PictureWordsParityTest, PastedLineIsSplitAsTheRendererSplitsIt)
{
    // The renderer must refuse each line, as asserted below. The lines cover an unknown long or
    // short option, a missing value, a value given to "square", a stray positional, repeated
    // options, a join, and a "--" end marker.
    const char* lines[] = {
        "--plane p --bogus",
        "--plane p -x",
        "--plane p --bogus --other",
        "--plane p --limit",
        "--plane p --square=1",
        "--plane p extra",
        "--plane p --limit 5 --limit 6",
        "--plane p --image a.png --join out.png b.png",
        "--plane p -- --limit",
        "--plane z --degree 3 --degree=4",
    };
    for (const char* line : lines) {
        // The lines contain no quotes, so splitting at single blanks gives the exact argument
        // list.
        const QStringList words = QString::fromLatin1(line).split(QLatin1Char(' '));
        // An output first, so that it is never a value or a positional argument of the line's
        // (a join names its own).
        const QStringList output = words.contains(QLatin1String("--join")) ? QStringList()
                                                                           : QStringList{"--counts", "c"};
        const ParsedCommandLine parsed = ParseCommandLine(QStringList{"vortane-render"} << output << words);
        ASSERT_FALSE(parsed.request) << line;
        const PastedPlace pasted = PlaceFromCommandLine(QString::fromLatin1(line), 640, 480);
        EXPECT_FALSE(pasted.place) << line;
        // The paste's problem must be the very text the renderer reports for the same words.
        EXPECT_EQ(pasted.problem.toStdString(), parsed.text.toStdString()) << line;
    }
}

// A pasted line with --view-from takes the picture's options as the renderer does: the line's
// own override the file's, and a problem of the file's values names the file.
TEST(PictureWordsParityTest, PastedViewFromReadsThePictureAsTheRendererDoes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes a 2x2 PNG whose "vortane-command" text is the given command and returns its path;
    // only that text differs between the files.
    const auto picture = [&](const char* name, const std::string& command) {
        const std::uint32_t pixels[4] = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
        test::WriteAll(dir.filePath(QLatin1String(name)),
                       EncodePng(PixelRows{pixels, 2, 2, 2}, {PngText{"vortane-command", command}}));
        return dir.filePath(QLatin1String(name));
    };
    // "good" sets every place word, "deep" carries a half the words test refuses (1e-4935), and
    // "output" names an --image in its own command.
    const QString good = picture("good.png", "vortane-render --plane p --degree 3 --centre=-0.1,0.65 --half=0.3 "
                                             "--half-y=0.2 --param=0,0 --limit 200 --colors 12 --channels 101");
    const QString deep = picture("deep.png", "vortane-render --plane p --half=1e-4935");
    const QString output = picture("output.png", "vortane-render --plane p --image x.png");
    // The lines cover the file alone, line values overriding the file's, a bad override, a stray
    // positional, the deep file with and without a half override, a file naming an output, and a
    // missing file.
    const QStringList lines[] = {
        {"--view-from", good},
        {"--view-from", good, "--limit", "50", "--half", "0.5"},
        {"--view-from", good, "--limit", "0"},
        {"--view-from", good, "stray"},
        {"--view-from", deep},
        {"--view-from", deep, "--half", "1"},
        {"--view-from", output},
        {"--view-from", dir.filePath(QStringLiteral("missing.png"))},
    };
    for (const QStringList& line : lines) {
        const ParsedCommandLine parsed =
            ParseCommandLine(QStringList{"vortane-render", "--arithmetic", "x87", "--counts", dir.filePath(QStringLiteral("c"))}
                             << line);
        const PastedPlace pasted = PlaceFromCommandLine(line.join(QLatin1Char(' ')), 640, 480);
        // Both must accept or both refuse. Refusals compare messages, and acceptances compare
        // degree, limit, colours, half and centre.
        ASSERT_EQ(pasted.place.has_value(), parsed.request.has_value()) << line.join(' ').toStdString() << ": "
                                                                        << pasted.problem.toStdString();
        if (!parsed.request) {
            EXPECT_EQ(pasted.problem.toStdString(), parsed.text.toStdString());
            continue;
        }
        const RenderRequest& r = *parsed.request;
        EXPECT_EQ(pasted.place->degree, r.degree);
        EXPECT_EQ(pasted.place->limit, r.limit);
        // The request leaves colours empty when neither the file nor the line gives them, so the
        // place must then hold the P-plane default; every file here is on plane p.
        EXPECT_EQ(pasted.place->colors, r.colors.value_or(kDefaultPColors));
        // Every accepted line must carry a half, either from the file or from the line.
        ASSERT_TRUE(r.half);
        EXPECT_EQ(std::memcmp(&pasted.place->half, &*r.half, 10), 0);
        if (r.centre) {
            EXPECT_EQ(std::memcmp(&pasted.place->xc, &r.centre->X, 10), 0);
        }
    }
}

// The option names the explorer splits by are the renderer's: every option its help lists,
// with a value exactly where the help shows one.
TEST(PictureWordsParityTest, OptionNamesAreTheRenderersHelp)
{
    // Reads the renderer's help and holds it against RenderOptionNames in both directions. Each
    // listed option must be known, and must take a value exactly when the help shows "<...>" after
    // it. Each known option must also be listed.
    const test::CliResult help = RunCli({QStringLiteral("--help")});
    ASSERT_EQ(help.exitCode, 0);
    // Matches entries indented by two spaces, with an optional "-h, " first. A line like "
    // --limit <n>" captures "limit" and " <n>", while "  -h, --help" captures "help" with no
    // value.
    const QRegularExpression entry(QStringLiteral("^ {2}(?:-h, )?--([a-z-]+)( <[^>]+>)?"),
                                   QRegularExpression::MultilineOption);
    QSet<QString> listed;
    for (auto match = entry.globalMatch(QString::fromUtf8(help.out)); match.hasNext();) {
        const auto m = match.next();
        listed.insert(m.captured(1));
        bool known = false;
        for (const RenderOptionName& option : RenderOptionNames()) {
            if (m.captured(1) == QLatin1String(option.name)) {
                known = true;
                EXPECT_EQ(option.takesValue, m.hasCaptured(2)) << option.name;
            }
        }
        EXPECT_TRUE(known) << m.captured(1).toStdString();
    }
    for (const RenderOptionName& option : RenderOptionNames()) {
        EXPECT_TRUE(listed.contains(QLatin1String(option.name))) << option.name;
    }
    // Guards against the pattern matching almost nothing, which would let both loops pass without
    // checking anything.
    EXPECT_GT(listed.size(), 30);
}

}  // namespace
}  // namespace vortane

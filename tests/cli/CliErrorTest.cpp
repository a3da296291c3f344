// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <cfenv>
#include <dirent.h>

#include "SpecialFiles.h"

#include "CliRun.h"
#include "HeadlessRender.h"
#include "RenderOptions.h"

namespace vortane {
namespace {

using test::Entries;
using test::ReadAll;
using test::RunCli;
using test::WriteAll;

// This text is written into files that already exist, so each test can check afterwards that they
// were left as they were.
const QByteArray kOriginal = "original contents";

// A bad command line; "OUT" stands for an existing file that must survive untouched.
struct BadCase {
    // The name labels the case in test names, through PrintTo and the naming lambda.
    const char* name;
    // The arguments may hold OUT and DIR, which each test replaces with the existing file and the
    // test's folder.
    QStringList arguments;
    const char* mentions;  // what the message must name
};

// This makes gtest print a case by its name instead of its bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class CliBadInput : public ::testing::TestWithParam<BadCase> {};

TEST_P(CliBadInput, ExitsWithTwoNamesTheProblemAndWritesNothing)
{
    const BadCase& c = GetParam();
    // Each case gets a fresh temporary folder, which is removed when the test ends.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // This is the file that OUT stands for; it exists with known contents before the run.
    const QString existing = dir.filePath(QStringLiteral("existing.bmp"));
    WriteAll(existing, kOriginal);
    QStringList arguments = c.arguments;
    // replaceInStrings replaces inside each argument, so DIR//existing.bmp becomes a second
    // spelling of the same file, which the same-file cases rely on.
    arguments.replaceInStrings(QStringLiteral("OUT"), existing);
    // DIR lets a case name files that do not exist yet, such as DIR/new.bmp and DIR/./new.bmp,
    // which are two spellings of one new file.
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());

    const auto result = RunCli(arguments);
    // Exit code 2 marks a refused command line; the write failures below exit with 1 instead.
    EXPECT_EQ(result.exitCode, 2);
    // The message must contain the case's text, and on failure the whole error output is printed.
    EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
    // Standard output must be empty, because a refused run reports no read-outs.
    EXPECT_TRUE(result.out.isEmpty()) << result.out.toStdString();
    EXPECT_EQ(ReadAll(existing), kOriginal);
    // The folder still holds only the existing file, so no output and no half-written file was
    // created.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("existing.bmp")});
}

// Values of the exact reading: longer than 10000 digits, beyond its orders of magnitude.
const QString kTwentyThousandDigits = QStringLiteral("0.") + QString(20000, QLatin1Char('3'));
// The first value is 20002 characters, and with ",0" after it the --centre text is the 20004
// characters the message reports. The second value is a 9990-digit integer times 1e-10000, about
// 1.78e-11. The case using it is refused for --half-y, the half-height that --square derives from
// it, not for --half itself.
const QString kAlmostTenThousandDigits = QStringLiteral("1") + QString(9989, QLatin1Char('7')) + "e-10000";

// The lower bound of --half differs by plane: 6.73e-4930 for p and 3.37e-4930 for z, as the cases
// just below and above each bound show. A film's lower bound, 1.18e-4931, holds even with proved
// arithmetic. 1e100 bounds every plane value, so 1.0000000001e100 and -2e100 fail. 2147483648 is
// one past the largest 32-bit int. A repeated option fails even with the same value. Some cases
// check the full message, others only the option's name. The last argument names each instance by
// its name field.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliBadInput,
    ::testing::Values(
        BadCase{"PlaneMissing", {"--counts", "OUT"}, "--plane"},
        BadCase{"HelpAllIsNotAnOption", {"--help-all", "--plane", "p", "--counts", "OUT"}, "help-all"},
        BadCase{"PlaneUnknown", {"--plane", "x", "--counts", "OUT"}, "--plane"},
        BadCase{"DegreeTooLow", {"--plane", "p", "--degree", "1", "--counts", "OUT"}, "--degree"},
        BadCase{"DegreeTooHigh", {"--plane", "z", "--degree=7", "--counts", "OUT"}, "--degree"},
        BadCase{"DegreeNotANumber", {"--plane", "p", "--degree", "two", "--counts", "OUT"}, "--degree"},
        BadCase{"CentreOneNumber", {"--plane", "p", "--centre", "1", "--counts", "OUT"}, "--centre"},
        BadCase{"CentreThreeNumbers", {"--plane", "p", "--centre=1,2,3", "--counts", "OUT"}, "--centre"},
        BadCase{"CentreDecimalComma", {"--plane", "p", "--centre=-0,75,0", "--counts", "OUT"}, "--centre"},
        BadCase{"CentreNaN", {"--plane", "p", "--centre=nan,0", "--counts", "OUT"}, "--centre"},
        BadCase{"CentreInfinity", {"--plane", "z", "--centre=0,inf", "--counts", "OUT"}, "--centre"},
        BadCase{"CentreOverflow", {"--plane", "z", "--centre=1e5000,0", "--counts", "OUT"}, "--centre"},
        BadCase{"CentreHexadecimal", {"--plane", "z", "--centre=0x1p2,0", "--counts", "OUT"}, "--centre"},
        BadCase{"HalfZero", {"--plane", "p", "--half", "0", "--counts", "OUT"}, "--half"},
        BadCase{"HalfNegative", {"--plane", "p", "--half=-1", "--counts", "OUT"}, "--half"},
        BadCase{"HalfUnderflowsToZero", {"--plane", "p", "--half=1e-5000", "--arithmetic", "x87", "--counts", "OUT"}, "--half"},
        BadCase{"HalfNaN", {"--plane", "z", "--half=NaN", "--counts", "OUT"}, "--half"},
        BadCase{"HalfInfinity", {"--plane", "z", "--half=inf", "--counts", "OUT"}, "--half"},
        BadCase{"ParamGarbage", {"--plane", "z", "--param=0.1;0.2", "--counts", "OUT"}, "--param"},
        // Finite but beyond 1e100 in magnitude: the steps and the orbits would overflow.
        BadCase{"HalfBeyondBound", {"--plane", "p", "--half=1e4000", "--counts", "OUT"},
                "--half: expects a finite decimal number from 6.73e-4930 to 1e100 (so that every pixel step is a "
                "normal number), got '1e4000'"},
        BadCase{"HalfJustBeyondBound", {"--plane", "z", "--half", "1.0000000001e100", "--counts", "OUT"},
                "from 3.37e-4930 to 1e100"},
        BadCase{"CentreBeyondBound", {"--plane", "p", "--centre=1e4000,0", "--counts", "OUT"},
                "--centre: expects two finite decimal numbers X,Y with '.' as the decimal point, each of magnitude "
                "at most 1e100"},
        BadCase{"CentreNegativeBeyondBound", {"--plane", "z", "--centre", "0,-2e100", "--counts", "OUT"},
                "--centre"},
        BadCase{"ParamBeyondBound", {"--plane", "z", "--param=1e101,0", "--counts", "OUT"},
                "--param: expects two finite decimal numbers"},
        BadCase{"ParamNegativeBeyondBound", {"--plane", "p", "--param=0.5,-1e300", "--counts", "OUT"}, "--param"},
        BadCase{"LimitZero", {"--plane", "p", "--limit", "0", "--counts", "OUT"}, "--limit"},
        BadCase{"LimitNegative", {"--plane", "p", "--limit=-5", "--counts", "OUT"}, "--limit"},
        BadCase{"LimitTooLarge", {"--plane", "p", "--limit", "2147483648", "--counts", "OUT"}, "--limit"},
        BadCase{"LimitFraction", {"--plane", "p", "--limit", "1.5", "--counts", "OUT"}, "--limit"},
        BadCase{"ColorsZero", {"--plane", "p", "--colors", "0", "--counts", "OUT"}, "--colors"},
        BadCase{"ColorsTooLarge", {"--plane", "z", "--colors", "1001", "--counts", "OUT"}, "--colors"},
        BadCase{"ChannelsTooShort", {"--plane", "p", "--channels", "11", "--counts", "OUT"}, "--channels"},
        BadCase{"ChannelsTooLong", {"--plane", "p", "--channels", "1100", "--counts", "OUT"}, "--channels"},
        BadCase{"ChannelsNotBinary", {"--plane", "p", "--channels", "120", "--counts", "OUT"}, "--channels"},
        BadCase{"EngineUnknown", {"--plane", "p", "--engine", "turbo", "--counts", "OUT"}, "--engine"},
        BadCase{"JuliaImageOfThePPlane", {"--plane", "p", "--julia-image", "OUT"}, "--julia-image"},
        BadCase{"NoOutput", {"--plane", "z"}, "no output"},
        BadCase{"UnknownOption", {"--plane", "p", "--counts", "OUT", "--zoom", "2"}, "zoom"},
        BadCase{"PositionalArgument", {"--plane", "p", "--counts", "OUT", "extra"}, "extra"},
        BadCase{"MissingValue", {"--plane", "p", "--counts", "OUT", "--limit"}, "--limit"},
        BadCase{"EmptyFileName", {"--plane", "p", "--image=", "--readouts"}, "--image"},
        BadCase{"SameFileTwice", {"--plane", "z", "--image", "OUT", "--julia-image", "OUT"}, "same file"},
        BadCase{"SameFileByAnotherPath", {"--plane", "z", "--image", "OUT", "--counts", "DIR//existing.bmp"},
                "same file"},
        BadCase{"SameNewFileByAnotherPath", {"--plane", "z", "--image", "DIR/new.bmp", "--counts", "DIR/./new.bmp"},
                "same file"},
        // A repeated option would silently take its last value.
        BadCase{"PlaneTwice", {"--plane", "p", "--plane", "z", "--counts", "OUT"}, "--plane: given more than once"},
        BadCase{"ImageTwice", {"--plane", "p", "--image", "OUT", "--image=DIR/other.bmp"},
                "--image: given more than once"},
        BadCase{"LimitTwiceSameValue", {"--plane", "p", "--limit", "5", "--limit=5", "--counts", "OUT"},
                "--limit: given more than once"},
        BadCase{"FlagTwice", {"--plane", "p", "--readouts", "--readouts"}, "--readouts: given more than once"},
        // Half-widths whose pixel steps would be subnormal in the 80-bit arithmetic: one colour
        // and "0" read-outs (the proved arithmetic, and auto, draw them).
        BadCase{"HalfSubnormalStepsP", {"--plane", "p", "--half", "1e-4935", "--arithmetic", "x87", "--counts", "OUT"},
                "--half: expects a finite decimal number from 6.73e-4930 to 1e100 (so that every pixel step is a "
                "normal number), got '1e-4935'"},
        BadCase{"HalfJustBelowTheNormalStepsP", {"--plane", "p", "--half=6.72e-4930", "--arithmetic=x87", "--counts", "OUT"},
                "from 6.73e-4930 to 1e100"},
        BadCase{"HalfSubnormalStepsZ", {"--plane", "z", "--half=3.36e-4930", "--arithmetic=x87", "--counts", "OUT"},
                "from 3.37e-4930 to 1e100"},
        BadCase{"HalfSmallestSubnormal", {"--plane", "z", "--half=3.6e-4951", "--arithmetic=x87", "--counts", "OUT"}, "--half"},
        // Any length gets an answer: 26,000 digits of a number too large for the format.
        BadCase{"HalfHugeInteger", {"--plane", "p", "--half", "1" + QString(26000, QLatin1Char('0')), "--counts", "OUT"},
                "--half"},
        BadCase{"HalfHugeGarbage", {"--plane", "p", "--half", QString(26000, QLatin1Char('1')) + "x", "--counts", "OUT"},
                "--half"},
        BadCase{"CentreHugeExponent", {"--plane", "p", "--centre", "1e" + QString(30000, QLatin1Char('9')) + ",0",
                                       "--counts", "OUT"},
                "--centre"},
        // The exact reading of the view (auto and proved) and the choice of the arithmetic.
        BadCase{"CentreOfTwentyThousandDigits", {"--plane", "p", "--centre=" + kTwentyThousandDigits + ",0", "--counts", "OUT"},
                "--centre: a number of more than 10000 digits, got a text of 20004 characters"},
        BadCase{"ParamOfTwentyThousandDigits", {"--plane", "z", "--param=0," + kTwentyThousandDigits, "--counts", "OUT"},
                "--param: a number of more than 10000 digits"},
        BadCase{"HalfBelowTheExactRange", {"--plane", "p", "--half=1e-100000", "--counts", "OUT"},
                "--half: a number beyond 1e10000 or below 1e-10000"},
        BadCase{"HalfGarbage", {"--plane", "p", "--half=1.2.3", "--counts", "OUT"}, "--half: not a decimal number"},
        BadCase{"HalfYGarbage", {"--plane", "p", "--half-y=0x10", "--counts", "OUT"}, "--half-y: not a decimal number"},
        BadCase{"HalfLowerCaseNaN", {"--plane", "p", "--half=nan", "--counts", "OUT"}, "--half: not a finite number"},
        BadCase{"HalfMinusInfinity", {"--plane", "p", "--half=-inf", "--counts", "OUT"}, "--half: not a finite number"},
        BadCase{"HalfYInfinity", {"--plane", "z", "--half-y=Infinity", "--counts", "OUT"}, "--half-y: not a finite number"},
        BadCase{"CentreNaNProved", {"--plane", "p", "--arithmetic", "proved", "--centre=0,NaN", "--counts", "OUT"}, "--centre"},
        BadCase{"HalfZeroProved", {"--plane", "p", "--arithmetic", "proved", "--half=0", "--counts", "OUT"}, "--half"},
        // The half-height of square pixels from a half-width of almost 10000 digits has more than
        // the exact reading takes.
        BadCase{"SquareHalfHeightTooLongToRead", {"--plane", "p", "--half=" + kAlmostTenThousandDigits,
                                                        "--square", "--counts", "OUT"},
                "--half-y: a number of more than 10000 digits"},
        BadCase{"ArithmeticUnknown", {"--plane", "p", "--arithmetic", "float", "--counts", "OUT"},
                "--arithmetic: expects x87, proved or auto, got 'float'"},
        BadCase{"X87BelowItsRange", {"--plane", "p", "--arithmetic", "x87", "--half=1e-6000", "--counts", "OUT"},
                "--half: expects a finite decimal number from 6.73e-4930"},
        BadCase{"X87OnACollapsedGrid", {"--plane", "z", "--arithmetic", "x87", "--centre=1,0", "--half=1e-25", "--size", "8x8", "--counts", "OUT"},
                "cannot resolve this view's pixel grid"},
        BadCase{"ProvedWithReadouts", {"--plane", "p", "--arithmetic", "proved", "--size", "8x8", "--readouts"},
                "--readouts: not with the proved arithmetic"},
        BadCase{"ProvedJuliaImage", {"--plane", "z", "--arithmetic", "proved", "--julia-image", "DIR/j.bmp"},
                "--julia-image: not with the proved arithmetic"},
        // A film's frames are computed from extended half-extents, whatever the arithmetic.
        BadCase{"ProvedFilmBelowEightyBitRange",
                {"--plane", "p", "--arithmetic", "proved", "--half=1e-5000", "--size", "8x8", "--frames", "2", "--image", "DIR/f%d.png"},
                "--half: expects a finite decimal number from 1.18e-4931"},
        BadCase{"AutoReadoutsBelowEightyBits", {"--plane", "p", "--centre=0,1", "--half=1e-19", "--size", "8x8", "--readouts"},
                "--readouts: not with the proved arithmetic"}),
    [](const auto& info) { return std::string(info.param.name); });

// The largest plane values accepted, at the highest degree, render without an overflow,
// an invalid operation or a division by zero anywhere in the geometry and the orbits.
class CliPlaneBound : public ::testing::TestWithParam<const char*> {};

TEST_P(CliPlaneBound, LargestAcceptedValuesRaiseNoFloatingPointFault)
{
    // These are the largest values the parser accepts: degree 6 (7 is refused above), centre and
    // parameter at ±1e100, and half-width 1e100. --readouts is the only output.
    const ParsedCommandLine parsed =
        ParseCommandLine({"vortane-render", "--plane", GetParam(), "--degree=6", "--centre=-1e100,1e100",
                          "--half=1e100", "--param=1e100,-1e100", "--readouts"});
    // On refusal the request is empty and text carries the message.
    ASSERT_TRUE(parsed.request.has_value()) << parsed.text.toStdString();
    ReferenceEngine engine;  // on this thread, so that its flags are the ones tested
    // The flags are cleared just before the render, so only the flags it raises are seen.
    std::feclearexcept(FE_ALL_EXCEPT);
    RenderRequestedPlane(*parsed.request, engine, ".");
    // Underflow and inexact results are allowed; only these three count as faults.
    EXPECT_EQ(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
}

// Both planes, p and z, are checked at their bounds.
INSTANTIATE_TEST_SUITE_P(Planes, CliPlaneBound, ::testing::Values("p", "z"));

TEST(CliPlaneBound, ValuesBeyondTheBoundWouldOverflow)
{
    // Guards the test above: the same render with a half-width past the bound overflows.
    RenderRequest request = *ParseCommandLine({"vortane-render", "--plane", "z", "--readouts"}).request;
    // The value is set on the parsed request, past the parser's 1e100 bound, since the command
    // line would refuse it.
    request.half = 1e4000L;
    ReferenceEngine engine;
    std::feclearexcept(FE_ALL_EXCEPT);
    RenderRequestedPlane(request, engine, ".");
    // The overflow must show, which proves the check above can detect one.
    EXPECT_NE(std::fetestexcept(FE_OVERFLOW), 0);
    // The flags are cleared again so this expected overflow does not stay raised for later tests
    // on this thread.
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(CliWriteFailure, FileThatCannotBeCreatedExitsWithOne)
{
    QTemporaryDir dir;
    // The folder named missing does not exist, so the file cannot be created.
    const QString path = dir.filePath(QStringLiteral("missing/p.png"));
    const auto result = RunCli({"--plane", "p", "--image", path, "--readouts"});
    // Exit code 1 marks a failed write, unlike the 2 of a refused command line.
    EXPECT_EQ(result.exitCode, 1);
    // The message names the full path after a fixed phrase.
    EXPECT_TRUE(result.err.contains(("Cannot create file " + path).toUtf8())) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());  // no read-outs reported for a failed run
    // The failed run leaves neither the file nor its folder behind.
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

TEST(CliWriteFailure, ExistingFilesStayIntactWhenAnotherOutputFails)
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("plane.png"));
    const QString julia = dir.filePath(QStringLiteral("julia.bmp"));
    WriteAll(image, kOriginal);
    WriteAll(julia, kOriginal);
    const QString counts = dir.filePath(QStringLiteral("missing/counts.bin"));
    // Only the counts path cannot be created; the picture and the Julia picture already exist.
    const auto result = RunCli({"--plane", "z", "--image", image, "--julia-image", julia, "--counts", counts});
    EXPECT_EQ(result.exitCode, 1);
    // This phrase is shared by every uncreatable output, as CliUncreatable checks in full.
    EXPECT_TRUE(result.err.contains("Cannot create file")) << result.err.toStdString();
    // Neither existing output is replaced when another output cannot be made.
    EXPECT_EQ(ReadAll(image), kOriginal);
    EXPECT_EQ(ReadAll(julia), kOriginal);
    // No temporary or new file is left beside the two.
    EXPECT_EQ(Entries(dir.path()), (QStringList{QStringLiteral("julia.bmp"), QStringLiteral("plane.png")}));
}

TEST(CliWriteFailure, DirectoryInPlaceOfTheFile)
{
    QTemporaryDir dir;
    // A folder already holds the output's name, so the file cannot be made there.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.bin")));
    const QString path = dir.filePath(QStringLiteral("taken.bin"));
    const auto result = RunCli({"--plane", "z", "--counts", path});
    // A directory in the way is a write failure with exit code 1, not a refused command line.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(path.toUtf8())) << result.err.toStdString();
    // The folder is left in place; it is not removed or replaced.
    EXPECT_TRUE(QFileInfo(path).isDir());
}

struct Uncreatable {
    // The name labels the case in test names and in PrintTo.
    const char* name;
    const char* file;       // the end of the name that cannot be made, after OUT
    QStringList arguments;  // "DIR" stands for the test's folder, "OUT" for the file that cannot be made
};

void PrintTo(const Uncreatable& c, std::ostream* os) { *os << c.name; }

class CliUncreatable : public ::testing::TestWithParam<Uncreatable> {};

// Every kind of output that cannot be created is named by the same sentence, as the window
// names it: "Cannot create file NAME (reason)".
TEST_P(CliUncreatable, IsNamedInOneForm)
{
    const Uncreatable& c = GetParam();
    QTemporaryDir dir;
    // This makes rows 0 to 5 of an 8x6 picture as part.png, the part the Join case passes as
    // DIR/part.png. It must succeed before the case runs.
    ASSERT_EQ(RunCli({"--plane", "z", "--size", "8x6", "--rows", "0:5", "--image", dir.filePath(QStringLiteral("part.png"))})
                  .exitCode,
              0);
    // The path lies under a folder that does not exist, and each case appends its ending; for
    // example, OUT.png becomes missing/out.png.
    const QString out = dir.filePath(QStringLiteral("missing/out"));
    QStringList arguments = c.arguments;
    arguments.replaceInStrings(QStringLiteral("OUT"), out);
    // DIR is used for paths that can be made or already exist, such as the part and the manifest
    // beside the frames.
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const auto result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, 1);
    // The whole error output must be this one line. For the film frame the ending is 0.png, since
    // the first frame of OUT%d.png is numbered 0, giving missing/out0.png.
    EXPECT_EQ(QString::fromUtf8(result.err),
              QStringLiteral("vortane-render: Cannot create file %1 (No such file or directory)\n").arg(out + QString::fromLatin1(c.file)));
}

// The cases cover a picture, counts, a supersampled picture, a film's first frame, its manifest, a
// video and a join.
INSTANTIATE_TEST_SUITE_P(
    Outputs, CliUncreatable,
    ::testing::Values(Uncreatable{"Picture", ".png", {"--plane", "p", "--size", "8x6", "--image", "OUT.png"}},
                      Uncreatable{"Counts", ".counts", {"--plane", "p", "--size", "8x6", "--counts", "OUT.counts"}},
                      Uncreatable{"SupersampledPicture", ".bmp",
                                  {"--plane", "p", "--size", "8x6", "--supersample", "2", "--image", "OUT.bmp"}},
                      Uncreatable{"FilmFrame", "0.png", {"--plane", "p", "--size", "8x6", "--frames", "2", "--image",
                                                         "OUT%d.png", "--manifest", "DIR/f.manifest"}},
                      Uncreatable{"FilmManifest", ".manifest", {"--plane", "p", "--size", "8x6", "--frames", "2", "--image",
                                                                "DIR/f%d.png", "--manifest", "OUT.manifest"}},
                      Uncreatable{"Video", ".mkv", {"--plane", "p", "--size", "8x6", "--frames", "2", "--video", "OUT.mkv"}},
                      Uncreatable{"Join", ".joined.png", {"--join", "OUT.joined.png", "DIR/part.png"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane

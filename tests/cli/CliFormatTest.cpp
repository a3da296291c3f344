// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// The format of a picture file: by the name's extension, by --format, or refused.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "CliRun.h"
#include "SpecialFiles.h"

namespace vortane {
namespace {

using test::Entries;
using test::ReadAll;
using test::RunCli;

// Every PNG file begins with these eight bytes. Tests compare output against them as a prefix to
// tell PNG from BMP, whose files begin with "BM".
const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
// A small 40x30 picture of plane p at limit 5. Every run here starts from it, so files from
// separate runs can be compared byte for byte.
const QStringList kSmallP{"--plane", "p", "--limit", "5", "--size", "40x30", "--quiet"};

// One refused command line. mentions is a substring that standard error must contain.
struct Refused {
    const char* name;
    QStringList arguments;  // "DIR" stands for an empty temporary folder
    const char* mentions;
};

// GoogleTest calls this to print a parameter in failure messages, so a failing case shows only its
// name.
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class CliFormatRefusal : public ::testing::TestWithParam<Refused> {};

// Each case must exit with 2, name the problem on standard error and print nothing on standard
// output. The temporary folder must also stay empty, which shows the refusal comes before any file
// is opened for writing.
TEST_P(CliFormatRefusal, ExitsWithTwoNamingTheFormatsAndWritesNothing)
{
    const Refused& c = GetParam();
    QTemporaryDir dir;
    // A case that names its plane draws that plane at its own size.
    QStringList arguments = c.arguments.contains(QStringLiteral("--plane")) ? c.arguments : kSmallP + c.arguments;
    // replaceInStrings swaps the substring, so "DIR/x.jpg" becomes a path inside the fresh
    // temporary folder.
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const auto result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

// The lambda turns each name field into the test's name, so the names must be unique and valid as
// identifiers.
INSTANTIATE_TEST_SUITE_P(
    Names, CliFormatRefusal,
    ::testing::Values(
        Refused{"Jpeg", {"--image", "DIR/x.jpg"}, "supported formats are PNG (.png) or BMP (.bmp)"},
        Refused{"Webp", {"--image", "DIR/x.webp"}, "PNG (.png) or BMP (.bmp)"},
        Refused{"Tiff", {"--image", "DIR/x.tif"}, "PNG (.png) or BMP (.bmp)"},
        Refused{"NoExtension", {"--image", "DIR/x"}, "cannot tell the format of"},
        Refused{"PngInTheMiddle", {"--image", "DIR/x.png.tmp"}, "cannot tell the format of"},
        Refused{"JuliaImageJpeg", {"--plane", "z", "--julia-image", "DIR/j.jpg"}, "--julia-image: cannot tell"},
        Refused{"StandardOutputWithoutFormat", {"--image", "-"}, "--format png or --format bmp"},
        Refused{"FormatContradictsName", {"--image", "DIR/x.png", "--format", "bmp"},
                "x.png' says PNG but --format says BMP"},
        Refused{"UnknownFormat", {"--image", "DIR/x.jpg", "--format", "jpeg"}, "--format: expects png or bmp"},
        Refused{"ReadoutsBesidePictureOnStandardOutput", {"--image", "-", "--format", "png", "--readouts"},
                "--readouts"},
        Refused{"FormatWithoutAPicture", {"--counts", "DIR/c.bin", "--format", "png"}, "--format: only with"},
        Refused{"FilmFramesWithoutFormat", {"--frames", "2", "--image", "DIR/f%d.jpg"}, "cannot tell the format"},
        Refused{"FilmToStandardOutput", {"--frames", "2", "--image", "-", "--format", "png"}, "%d or %0Nd"},
        Refused{"ReadoutsBesideCountsOnStandardOutput", {"--counts", "-", "--readouts"}, "--readouts"},
        Refused{"PictureAndCountsBothOnStandardOutput", {"--image", "-", "--format", "png", "--counts", "-"},
                "name the same file"},
        Refused{"FilmCountsToStandardOutput", {"--frames", "2", "--counts", "-"}, "%d or %0Nd"}),
    [](const auto& info) { return std::string(info.param.name); });

// --join refuses any output that is not a PNG name, even with an explicit --format bmp.
TEST(CliFormatRefusal, JoinOutputMustBePng)
{
    QTemporaryDir dir;
    const QString part = dir.filePath(QStringLiteral("part.png"));
    // With --rows 0:29 this run draws all 30 rows of the 30-high picture, giving a valid part to
    // join.
    ASSERT_EQ(RunCli(kSmallP + QStringList{"--rows", "0:29", "--image", part}).exitCode, 0);
    // The four outputs are a .bmp name, a .jpg name, a name with no extension, and no extension
    // with --format bmp.
    for (const QStringList& output : {QStringList{dir.filePath(QStringLiteral("whole.bmp"))},
                                      QStringList{dir.filePath(QStringLiteral("whole.jpg"))},
                                      QStringList{dir.filePath(QStringLiteral("whole"))},
                                      QStringList{dir.filePath(QStringLiteral("whole")), "--format", "bmp"}}) {
        const auto result = RunCli(QStringList{"--join"} + output + QStringList{part});
        EXPECT_EQ(result.exitCode, 2) << output.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains("--join")) << result.err.toStdString();
    }
    // Only the part is left, so none of the refused joins created its output file.
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("part.png")});
}

// The same picture written under each accepted name: the format the name or --format says.
TEST(CliFormat, ExtensionInAnyCaseOrFormatChoosesTheFile)
{
    // Two reference files come first, and the prefix checks confirm each really has the format its
    // name says.
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("a.png"));
    const QString bmp = dir.filePath(QStringLiteral("a.bmp"));
    ASSERT_EQ(RunCli(kSmallP + QStringList{"--image", png}).exitCode, 0);
    ASSERT_EQ(RunCli(kSmallP + QStringList{"--image", bmp}).exitCode, 0);
    ASSERT_TRUE(ReadAll(png).startsWith(kPngSignature));
    ASSERT_TRUE(ReadAll(bmp).startsWith("BM"));
    // file is where the run writes; sameAs is the reference whose bytes it must match.
    struct Case {
        QStringList arguments;
        QString file;
        QString sameAs;
    };
    // The cases are an upper-case and a mixed-case extension, --format overriding a .jpg name,
    // --format naming the format for a name without an extension, and --format agreeing with the
    // name.
    const QList<Case> cases{
        {{"--image", dir.filePath(QStringLiteral("b.PNG"))}, dir.filePath(QStringLiteral("b.PNG")), png},
        {{"--image", dir.filePath(QStringLiteral("b.Bmp"))}, dir.filePath(QStringLiteral("b.Bmp")), bmp},
        {{"--image", dir.filePath(QStringLiteral("c.jpg")), "--format", "png"}, dir.filePath(QStringLiteral("c.jpg")), png},
        {{"--image", dir.filePath(QStringLiteral("c")), "--format", "bmp"}, dir.filePath(QStringLiteral("c")), bmp},
        {{"--image", dir.filePath(QStringLiteral("d.png")), "--format", "png"}, dir.filePath(QStringLiteral("d.png")), png},
    };
    for (const Case& c : cases) {
        const auto result = RunCli(kSmallP + c.arguments);
        EXPECT_EQ(result.exitCode, 0) << c.arguments.join(' ').toStdString() << result.err.toStdString();
        // Equal bytes prove that both the chosen format and the drawing match the reference.
        EXPECT_EQ(ReadAll(c.file), ReadAll(c.sameAs)) << c.arguments.join(' ').toStdString();
    }
}

TEST(CliFormat, DashIsStandardOutputInTheGivenFormat)
{
    QTemporaryDir dir;
    // For each format, a reference file is written first, and then the same picture is sent to "-"
    // with that format.
    for (const char* format : {"png", "bmp"}) {
        const QString file = dir.filePath(QStringLiteral("a.") + format);
        ASSERT_EQ(RunCli(kSmallP + QStringList{"--image", file}).exitCode, 0);
        const auto result = RunCli(kSmallP + QStringList{"--image", "-", "--format", format});
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        // Standard output must carry exactly the reference file's bytes.
        EXPECT_EQ(result.out, ReadAll(file)) << format;
    }
    // Not a file named "-".
    EXPECT_EQ(Entries(dir.path()), (QStringList{QStringLiteral("a.bmp"), QStringLiteral("a.png")}));
}

// "-" names standard output for the counts as for a picture, never a file named "-".
TEST(CliFormat, DashIsStandardOutputForTheCounts)
{
    // This run goes through QProcess with the temporary folder as its working directory. A file
    // wrongly created under the relative name "-" would then land in that folder and show up in
    // the final Entries check.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("c.bin"));
    ASSERT_EQ(RunCli(kSmallP + QStringList{"--counts", file}).exitCode, 0);
    QProcess process;
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(VORTANE_RENDER_EXE), kSmallP + QStringList{"--counts", "-"});
    // If the process fails to finish within the shared timeout, the test stops here instead of
    // reading partial output.
    ASSERT_TRUE(process.waitForFinished(test::kProcessTimeoutMs));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput(), ReadAll(file));
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("c.bin")});
}

// Devices and FIFOs have no extension: they keep the BMP they always got, or --format's choice.
TEST(CliFormat, FifoWithoutExtensionGetsBmpUnlessFormatSaysOtherwise)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("picture"));
    // MakeFifo returns an empty string on success and otherwise the reason. Where a FIFO cannot be
    // made, the test is skipped rather than failed.
    if (const QString why = test::MakeFifo(fifo); !why.isEmpty()) {
        GTEST_SKIP() << why.toStdString();
    }
    const QString bmp = dir.filePath(QStringLiteral("a.bmp"));
    const QString png = dir.filePath(QStringLiteral("a.png"));
    ASSERT_EQ(RunCli(kSmallP + QStringList{"--image", bmp}).exitCode, 0);
    ASSERT_EQ(RunCli(kSmallP + QStringList{"--image", png}).exitCode, 0);
    // Two passes: with no extra arguments the FIFO must receive the BMP reference, and with
    // --format png it must receive the PNG one.
    for (const auto& [extra, expected] : {std::pair{QStringList{}, bmp}, std::pair{QStringList{"--format", "png"}, png}}) {
        // A fresh reader is made for each pass, before the run that writes into the FIFO.
        test::FifoReader reader(fifo);
        const auto result = RunCli(kSmallP + QStringList{"--image", fifo} + extra);
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        EXPECT_EQ(reader.Received(), ReadAll(expected));
    }
    // /dev/null has no extension either and is still accepted without --format.
    EXPECT_EQ(RunCli(kSmallP + QStringList{"--image", "/dev/null"}).exitCode, 0);
}

// Pictures named through --julia-image and film frame patterns take their format from the
// extension as well, and the extension's case is ignored.
TEST(CliFormat, JuliaImageAndFilmFramesFollowTheirNames)
{
    QTemporaryDir dir;
    const QString julia = dir.filePath(QStringLiteral("j.png"));
    // This run has no kSmallP, because the Julia run names its own plane z.
    ASSERT_EQ(RunCli({"--plane", "z", "--limit", "5", "--quiet", "--julia-image", julia}).exitCode, 0);
    EXPECT_TRUE(ReadAll(julia).startsWith(kPngSignature));
    // The %d in the pattern is replaced per frame, and the upper-case .BMP chooses BMP for each
    // frame written.
    const auto film = RunCli(kSmallP + QStringList{"--frames", "2", "--image", dir.filePath(QStringLiteral("f%d.BMP"))});
    ASSERT_EQ(film.exitCode, 0) << film.err.toStdString();
    EXPECT_TRUE(ReadAll(dir.filePath(QStringLiteral("f1.BMP"))).startsWith("BM"));
}

}  // namespace
}  // namespace vortane

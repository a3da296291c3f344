// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Zoom films: frame-number patterns, the manifest, every frame as its still, the refusals,
// the videos made by the real ffmpeg, Ctrl+C and --resume.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <cmath>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <sys/stat.h>

#include "CliRun.h"
#include "FilmTestSupport.h"
#include "FramePattern.h"

namespace vortane {
namespace {

using test::Entries;
using test::ReadAll;
using test::RgbOf;
using test::RunCli;
using test::RunProgram;

const QStringList kDeep{"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half", "1e-9",
                        "--limit", "5000", "--size", "64x48"};

// ---- Frame-number patterns

TEST(FramePattern, NamesFramesAsPrintfDoes)
{
    // Each case pairs a pattern and an index with the name printf would give. A width never
    // truncates, so %03d of 1234 stays 1234, and %01d is accepted. The non-ASCII case checks that
    // UTF-8 bytes before the field pass through unchanged. Its expected name is split into two
    // literals because a hex escape would otherwise go on to consume the digits 0 and 3.
    const struct {
        const char* pattern;
        int index;
        const char* name;
    } cases[] = {
        {"frame%d.png", 7, "frame7.png"},     {"frame%05d.png", 7, "frame00007.png"},
        {"%03d", 1234, "1234"},               {"out/f%09d.bmp", 0, "out/f000000000.bmp"},
        {"a%01d-b", 42, "a42-b"},              {"\xc3\xa9t\xc3\xa9%02d.png", 3, "\xc3\xa9t\xc3\xa9" "03.png"},
    };
    for (const auto& c : cases) {
        // The name is parsed from UTF-8 so that multibyte text reaches Parse whole. ASSERT rather
        // than EXPECT is used because the result is dereferenced on the next line, and a refused
        // pattern must end the test there.
        const auto pattern = FramePattern::Parse(QString::fromUtf8(c.pattern));
        ASSERT_TRUE(pattern) << c.pattern;
        EXPECT_EQ(pattern->Name(c.index), QString::fromUtf8(c.name)) << c.pattern;
    }
}

// Only a single %d or %0Nd is accepted, where N is a single digit from 1 to 9. The list refuses a
// name with no field, two fields, %s, literal %%, a literal % followed by a field, space padding
// (%5d), %0d, a width without its zero (%1d), the two-digit %010d, left-justify, hex, a length
// modifier, a dangling % or %0, and a precision.
TEST(FramePattern, RefusesEveryOtherDirective)
{
    for (const char* name : {"frame.png", "f%d%d.png", "f%05d_%d.png", "f%s.png", "f%%.png", "f%%%d.png", "f%5d.png",
                             "f%0d.png", "f%1d.png", "f%010d.png", "f%-3d.png", "f%x.png", "f%ld.png", "f%", "f%0", "%.3d"}) {
        // Every name in the list is ASCII, so Latin-1 conversion keeps its bytes as they are.
        EXPECT_FALSE(FramePattern::Parse(QString::fromLatin1(name))) << name;
    }
}

// ---- The manifest and every frame

struct ManifestLine {
    // The index stays -1 until an INDEX column has been read, so a line whose header lacks INDEX
    // can be told apart.
    int index = -1;
    // The values are kept as the manifest's text and not parsed, so they can go straight into a
    // still's options and be compared textually (for example "1e-06").
    QString half;
    QString halfY;
    // An empty limit, colors or offset means the manifest has no such column for this film.
    QString limit;   // a film whose limit rises: the frame's own
    QString colors;  // a film whose colours cycle: the frame's own
    QString offset;  // a film whose gradient cycles: the frame's own
    QString file;
};

struct Manifest {
    // The words of the "# vortane-render" line, minus the per-frame placeholders that ReadManifest
    // removes.
    QStringList shared;  // the options every frame's still shares
    QList<ManifestLine> frames;
};

// Reads the manifest layout that these tests rely on. There is a "# vortane-render " line holding
// the shared command and a "# INDEX ..." line naming the columns, followed by data lines of
// space-separated fields. A data line is kept only when its field count equals the column count.
// Any data line before the header therefore meets an empty column list and is dropped.
Manifest ReadManifest(const QString& path)
{
    Manifest manifest;
    QList<QByteArray> columns;
    const QList<QByteArray> lines = ReadAll(path).split('\n');
    for (const QByteArray& line : lines) {
        if (line.startsWith("# vortane-render ")) {
            // mid(17) drops the 17-character prefix "# vortane-render " itself. What remains is
            // split on single spaces into option words.
            manifest.shared = QString::fromUtf8(line.mid(17)).split(QLatin1Char(' '));
            // Drops the words that each frame supplies for itself. startsWith("--half") removes
            // both the --half and --half-y placeholders. The limit, colours and gradient offset
            // are removed only in their exact "--x=NAME" placeholder form, so a fixed value given
            // as a shared option stays.
            manifest.shared.removeIf([](const QString& word) {
                return word.startsWith(QLatin1String("--half")) || word == QLatin1String("--limit=LIMIT") ||
                       word == QLatin1String("--colors=COLORS") ||
                       word == QLatin1String("--gradient-offset=GRADIENT-OFFSET");
            });
        } else if (line.startsWith("# INDEX ")) {
            // mid(2) drops "# ", which leaves INDEX as the first column name. The names stay as
            // bytes so they can be compared with byte literals below.
            columns = line.mid(2).split(' ');
        } else if (!line.isEmpty() && !line.startsWith('#')) {
            const QList<QByteArray> fields = line.split(' ');
            // A line whose fields do not line up with the header is skipped rather than misread.
            if (fields.size() == columns.size()) {
                ManifestLine frame;
                for (qsizetype i = 0; i < fields.size(); ++i) {
                    const QByteArray& column = columns[i];
                    const QString value = QString::fromUtf8(fields[i]);
                    // Columns not handled here, such as a centre, are ignored. ManifestStills
                    // substitutes those textually instead.
                    if (column == "INDEX") {
                        frame.index = value.toInt();
                    } else if (column == "HALF-WIDTH") {
                        frame.half = value;
                    } else if (column == "HALF-HEIGHT") {
                        frame.halfY = value;
                    } else if (column == "LIMIT") {
                        frame.limit = value;
                    } else if (column == "COLORS") {
                        frame.colors = value;
                    } else if (column == "GRADIENT-OFFSET") {
                        frame.offset = value;
                    } else if (column == "FILE") {
                        frame.file = value;
                    }
                }
                // Frames are appended in file order, so frames[k] is the k-th data line, which the
                // tests read as frame k.
                manifest.frames.append(frame);
            }
        }
    }
    return manifest;
}

// Each frame line of a manifest as the still it names: the comment line's shared words with
// the line's values in place of its columns' names (CENTRE-X, HALF-WIDTH, LIMIT, ...), and the
// frame's file.
struct ManifestStill {
    QString file;
    QStringList words;
};

// Assumes a fixed layout: the second line holds the shared "# vortane-render " command, the third
// holds the column header, and every later line is a frame. A file with fewer than three lines
// yields no stills.
QList<ManifestStill> ManifestStills(const QString& path)
{
    QList<ManifestStill> stills;
    const QList<QByteArray> lines = ReadAll(path).split('\n');
    if (lines.size() < 3) {
        return stills;
    }
    // The same 17-character prefix is dropped as in ReadManifest, here without checking that it is
    // present.
    const QString shared = QString::fromUtf8(lines[1].mid(17));
    const QList<QByteArray> columns = lines[2].mid(2).split(' ');
    for (const QByteArray& line : lines.mid(3)) {
        const QList<QByteArray> fields = line.split(' ');
        // Lines that do not split into one field per column are skipped, which includes the empty
        // line after the final newline.
        if (fields.size() != columns.size()) {
            continue;
        }
        // Each column name is replaced by its value as plain substring replacement over the whole
        // shared string, in header order. For example, with "--half=HALF-WIDTH" and a HALF-WIDTH
        // field of 1.5, the word becomes "--half=1.5".
        QString words = shared;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            words.replace(QString::fromLatin1(columns[i]), QString::fromUtf8(fields[i]));
        }
        // The frame's file is taken as the line's last field, and the substituted string is split
        // back into option words.
        stills.append({QString::fromUtf8(fields.last()), words.split(QLatin1Char(' '))});
    }
    return stills;
}

// Parses as long double so that the ratios of tiny half-widths keep their precision. strtold
// returns 0 for text it cannot convert.
long double Value(const QString& decimal)
{
    return std::strtold(decimal.toLatin1().constData(), nullptr);
}

struct FilmCase {
    const char* name;
    // Holds the options of the view and colouring. The test appends --frames, --image and, if
    // asked, --counts.
    QStringList arguments;  // without --frames and the outputs
    int frames;
    // When true, the film also writes a counts file per frame, and each is compared with a still's
    // counts.
    bool counts;  // also a counts pattern
};

// Lets gtest print a parameter by its name instead of by its raw bytes. The later PrintTo
// overloads serve the same purpose for their own structs.
void PrintTo(const FilmCase& c, std::ostream* os) { *os << c.name; }

// A parameterized fixture with no state: each FilmCase runs the test below once.
class CliFilmFrames : public ::testing::TestWithParam<FilmCase> {};

TEST_P(CliFilmFrames, EveryFrameIsTheStillDrawnFromItsManifestLine)
{
    const FilmCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The %04d field makes frame 7 "f0007.png". The manifest is then expected beside the frames as
    // f.manifest.
    QStringList film = c.arguments + QStringList{"--frames", QString::number(c.frames), "--image",
                                                 dir.filePath(QStringLiteral("f%04d.png"))};
    if (c.counts) {
        // The counts pattern has no extension, so each frame's counts land in c0, c1, … without
        // padding.
        film << "--counts" << dir.filePath(QStringLiteral("c%d"));
    }
    const auto run = RunCli(film);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const Manifest manifest = ReadManifest(dir.filePath(QStringLiteral("f.manifest")));
    // The manifest must list exactly one line per requested frame, and the shared words must not
    // be empty. Otherwise the stills below would be drawn from nothing.
    ASSERT_EQ(manifest.frames.size(), c.frames);
    ASSERT_FALSE(manifest.shared.isEmpty());
    for (const ManifestLine& frame : manifest.frames) {
        SCOPED_TRACE(frame.index);
        // The manifest's file column must be the pattern applied to the index, zero-padded to four
        // digits.
        EXPECT_EQ(frame.file, dir.filePath(QStringLiteral("f%1.png").arg(frame.index, 4, 10, QLatin1Char('0'))));
        // A still is the shared options plus this frame's half-width and half-height. It is
        // written to one path that every iteration overwrites.
        QStringList still = manifest.shared + QStringList{"--half=" + frame.half, "--half-y=" + frame.halfY, "--image",
                                                          dir.filePath(QStringLiteral("still.png"))};
        // Rising limits, cycling colours and cycling gradients each add a column, and only films
        // that have one pass the frame's own value.
        if (!frame.limit.isEmpty()) {
            still << "--limit=" + frame.limit;
        }
        if (!frame.colors.isEmpty()) {
            still << "--colors=" + frame.colors;
        }
        if (!frame.offset.isEmpty()) {
            still << "--gradient-offset=" + frame.offset;
        }
        if (c.counts) {
            still << "--counts" << dir.filePath(QStringLiteral("still-counts"));
        }
        const auto drawn = RunCli(still);
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
        // Compares the encoded PNG files byte for byte. This holds only if a frame and a still
        // with the same options encode identically, including when the frame is drawn whole and
        // the still band by band.
        EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("still.png"))), ReadAll(frame.file));
        if (c.counts) {
            // The still's counts must equal the frame's counts file, which has no padding in its
            // name.
            EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("still-counts"))),
                      ReadAll(dir.filePath(QStringLiteral("c%1").arg(frame.index))));
        }
    }
}

// Covers deep zooms, zooming out on the z plane with a separate half-height, supersampling, log
// bands, rising limits, cycling colours in both directions, 80-bit versus proved arithmetic,
// gradients, distance colouring and shading. In each case every frame must match the still drawn
// from its own manifest line.
INSTANTIATE_TEST_SUITE_P(
    Films, CliFilmFrames,
    ::testing::Values(
        FilmCase{"DeepZoomIn", kDeep, 12, true},
        FilmCase{"ZoomOutOnTheZPlaneWithHalfHeight",
                 {"--plane", "z", "--param=-0.75,0.1", "--zoom-from", "1e-3", "--half", "1.5", "--half-y", "0.75",
                  "--size", "31x17", "--limit", "300"},
                 5, true},
        FilmCase{"Supersampled", {"--plane", "p", "--degree", "3", "--half", "0.01", "--centre=0.4,0.3", "--size",
                                  "21x15", "--supersample", "3", "--limit", "400"},
                 4, false},
        FilmCase{"LogBands", {"--plane", "p", "--half", "0.05", "--centre=-0.74,0.15", "--size", "24x18", "--limit",
                              "500", "--colors", "9", "--colouring", "log"},
                 3, true},
        FilmCase{"RisingLimit", kDeep + QStringList{"--limit-to", "20000"}, 6, true},
        FilmCase{"CyclingColoursInBothDirectionsWithARisingLimit",
                 kDeep + QStringList{"--colour-step=-400", "--limit-to", "9000"}, 5, true},
        FilmCase{"CyclingLogBandsOnTheZPlane",
                 {"--plane", "z", "--param=-0.75,0.1", "--size", "16x16", "--limit", "300", "--colors", "990",
                  "--colour-step", "7", "--colouring", "log"},
                 4, false},
        // Auto draws frames 0 and 1 in 80 bits and 2 and 3 proved: a still of each line is
        // decided alike.
        FilmCase{"AutoTurnsProvedAlongADeepZoom",
                 {"--plane", "p", "--centre=0,1", "--zoom-from", "1e-12", "--half", "1e-24", "--size", "24x16",
                  "--limit", "300"},
                 4, true},
        FilmCase{"ProvedSupersampledBeyondEightyBits",
                 {"--plane", "p", "--centre=0,1", "--zoom-from", "1e-18", "--half", "1e-26", "--size", "12x8",
                  "--limit", "300", "--supersample", "2", "--arithmetic", "proved"},
                 3, false},
        FilmCase{"ProvedWithARisingLimitAndCyclingColours",
                 {"--plane", "p", "--centre=-0.7436438870371587047522226,0.1318259042053119", "--zoom-from", "1e-4",
                  "--half", "1e-7", "--size", "16x12", "--limit", "200", "--limit-to", "600", "--colour-step", "5",
                  "--arithmetic", "proved"},
                 3, true},
        FilmCase{"SmoothGradientCyclingBackwards",
                 {"--plane", "p", "--half", "0.05", "--centre=-0.74,0.15", "--size", "24x18", "--limit", "500",
                  "--colouring", "smooth", "--gradient", "fire", "--gradient-offset", "0.1", "--colour-step", "-0.35"},
                 4, true},
        FilmCase{"DistanceCyclingWithARisingLimit",
                 {"--plane", "z", "--param=-0.75,0.1", "--size", "16x16", "--limit", "100", "--limit-to", "900",
                  "--colouring", "distance", "--colour-step", "0.25"},
                 3, false},
        FilmCase{"SmoothSupersampledShaded",
                 {"--plane", "p", "--half", "0.001", "--centre=-0.745,0.11", "--size", "20x14", "--limit", "800",
                  "--supersample", "2", "--colouring", "smooth", "--shade", "1.5"},
                 3, false},
        // Frames are drawn whole, stills band by band: a picture of two bands.
        FilmCase{"SmoothLargerThanOneBand",
                 {"--plane", "p", "--size", "2049x2049", "--limit", "20", "--colouring", "smooth"}, 2, false},
        FilmCase{"RisingLimitSupersampledInLogBands",
                 {"--plane", "p", "--half", "0.001", "--centre=-0.745,0.11", "--size", "20x14", "--limit", "50",
                  "--limit-to", "3000", "--supersample", "2", "--colouring", "log"},
                 4, false}));

// A flight through key views: every frame is the still of its manifest line (its own centre),
// the first frame is the first key view's still and the last the last one's.
struct FlightCase {
    const char* name;
    // The text of the key file: one view per line, with '#' lines and blank lines allowed.
    const char* keys;
    // Options the frames and the key views share. --ease and --limit-to are adjusted before a key
    // view is drawn as a still.
    QStringList arguments;  // beside --keys, --frames and the outputs
    int frames;
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << c.name; }

class CliFilmFlight : public ::testing::TestWithParam<FlightCase> {};

TEST_P(CliFilmFlight, EveryFrameIsTheStillOfItsLineFromTheFirstKeyToTheLast)
{
    const FlightCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString keys = dir.filePath(QStringLiteral("keys.txt"));
    // The keys are written to a file in the temporary folder so that --keys can name it.
    test::WriteAll(keys, c.keys);
    const auto run = RunCli(c.arguments + QStringList{"--keys", keys, "--frames", QString::number(c.frames), "--image",
                                                      dir.filePath(QStringLiteral("f%d.png"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    int checked = 0;
    // Flight frames each have their own centre. The shared command therefore holds placeholders
    // for every column, and ManifestStills substitutes them line by line.
    for (const ManifestStill& frame : ManifestStills(dir.filePath(QStringLiteral("f.manifest")))) {
        const QString still = dir.filePath(QStringLiteral("still.png"));
        const auto drawn = RunCli(frame.words + QStringList{"--image", still});
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
        EXPECT_EQ(ReadAll(still), ReadAll(frame.file)) << frame.file.toStdString();
        ++checked;
    }
    // Counting the lines catches a manifest that lost or gained frames, which the loop alone would
    // not notice.
    EXPECT_EQ(checked, c.frames);
    // The first and the last key views as stills of their own.
    QList<QByteArray> keyLines;
    // Keeps the non-blank lines that do not start with '#', trimmed. The '#' test is made on the
    // untrimmed line. For ThreeKeysSquare this leaves the three view lines.
    for (const QByteArray& line : QByteArray(c.keys).split('\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith('#')) {
            keyLines << line.trimmed();
        }
    }
    // The first key view must equal frame 0, and the last key view must equal the last frame,
    // c.frames - 1.
    for (const auto& [key, frame] : {std::pair{keyLines.first(), 0}, std::pair{keyLines.last(), c.frames - 1}}) {
        QStringList still = c.arguments;
        // A still takes no --ease, since --ease is refused without --keys, so it is removed.
        still.removeIf([](const QString& word) { return word == QLatin1String("--ease"); });
        // With a rising limit, frame 0 keeps --limit while the last frame uses --limit-to's value.
        // For example, WithARisingLimit's last still is drawn with --limit 2000. --limit-to and
        // its value are then removed, because a still refuses them.
        const int limitTo = still.indexOf(QStringLiteral("--limit-to"));
        if (limitTo >= 0) {
            // The last frame's limit is --limit-to's.
            if (frame > 0) {
                still[still.indexOf(QStringLiteral("--limit")) + 1] = still[limitTo + 1];
            }
            still.remove(limitTo, 2);
        }
        // A key line is split on single spaces, so "--half 2e-6" becomes two words, as on a
        // command line.
        for (const QByteArray& word : key.split(' ')) {
            still << QString::fromLatin1(word);
        }
        still << "--image" << dir.filePath(QStringLiteral("key.png"));
        const auto drawn = RunCli(still);
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
        // The key view's still must equal the frame file of the same index.
        EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("key.png"))), ReadAll(dir.filePath(QStringLiteral("f%1.png").arg(frame))))
            << "frame " << frame;
    }
}

// Covers three keys, with a '#' comment and a blank line between them, in square mode; an eased
// pan on the z plane; a flight that ends below 80-bit resolution; and a rising limit across two
// keys.
INSTANTIATE_TEST_SUITE_P(
    Flights, CliFilmFlight,
    ::testing::Values(
        FlightCase{"ThreeKeysSquare",
                   "# home, then the valley\n--centre=-0.75,0 --half=1.5\n\n--centre=-0.7436,0.1318 --half=1e-3\n"
                   "--centre=-0.743643887037151,0.13182590420533 --half 2e-6\n",
                   {"--plane", "p", "--size", "32x18", "--square", "--limit", "400"},
                   7},
        FlightCase{"PanOnTheZPlaneEased",
                   "--centre=0,0 --half=1.6\n--centre=0.5,-0.25 --half=1.6\n",
                   {"--plane", "z", "--param=-0.75,0.1", "--size", "20x20", "--limit", "200", "--ease"},
                   5},
        // Its last frames lie below 80 bits' resolution about i: auto draws them proved.
        FlightCase{"IntoADeepViewTurningProved",
                   "--centre=0,1 --half=1e-10\n--centre=1e-22,1 --half=1e-24\n",
                   {"--plane", "p", "--size", "12x8", "--limit", "200"},
                   4},
        FlightCase{"WithARisingLimit",
                   "--centre=-0.75,0 --half=1.5\n--centre=-0.1011,0.9563 --half=1e-4\n",
                   {"--plane", "p", "--size", "24x16", "--limit", "50", "--limit-to", "2000"},
                   4}));

struct KeyRefusal {
    const char* name;
    // Besides literal text, four words act as markers. MISSING writes nothing, FOLDER makes a
    // folder, FIFO makes a named pipe, and HUGE writes more than 1 MiB.
    const char* keys;  // written to DIR/keys.txt unless it names something else
    QStringList arguments;
    const char* says;
};

void PrintTo(const KeyRefusal& c, std::ostream* os) { *os << c.name; }

class CliFilmKeyRefusal : public ::testing::TestWithParam<KeyRefusal> {};

TEST_P(CliFilmKeyRefusal, ExitsWithTwoAndWritesNothing)
{
    const KeyRefusal& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString keys = dir.filePath(QStringLiteral("keys.txt"));
    const QByteArray content(c.keys);
    // The key path is made into something other than a regular file so that the refusal "no
    // regular file" can be checked.
    if (content == "FOLDER") {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("keys.txt")));
    } else if (content == "FIFO") {
        ASSERT_EQ(mkfifo(keys.toLocal8Bit().constData(), 0600), 0);
    } else if (content == "HUGE") {
        QByteArray text;
        // Repeats a 22-byte line until the text exceeds 1 << 20 bytes (1 MiB). The result is
        // larger than the limit by less than one line.
        while (text.size() <= (1 << 20)) {
            text += "--centre=0,0 --half=1\n";
        }
        test::WriteAll(keys, text);
    } else if (content != "MISSING") {
        // An empty string is written as an empty file. The EaseWithoutKeys case never names the
        // file at all.
        test::WriteAll(keys, content);
    }
    // Every refusal case starts from a three-frame, 8x6 film whose frame names begin with "f".
    QStringList arguments{"--plane", "p", "--size", "8x6", "--frames", "3", "--image", dir.filePath(QStringLiteral("f%d.png"))};
    for (const QString& word : c.arguments) {
        // The case's word "KEYS" is replaced by the key file's path. The word is copied first
        // because the loop variable is const.
        arguments << QString(word).replace(QStringLiteral("KEYS"), keys);
    }
    const auto run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    // No output may exist. filter("f") is a substring match, and "keys.txt" contains no "f", so
    // only frame files would match.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).filter(QStringLiteral("f")).isEmpty());
}

// Refusals of the key file itself and of options that conflict with --keys. With three frames, the
// second key's half of 1e-4940 belongs to the last frame, index 2, which is why the message names
// "frame 2". The name generator makes each case's name its test name.
INSTANTIATE_TEST_SUITE_P(
    KeyFiles, CliFilmKeyRefusal,
    ::testing::Values(
        KeyRefusal{"Missing", "MISSING", {"--keys", "KEYS"}, "no regular file"},
        KeyRefusal{"AFolder", "FOLDER", {"--keys", "KEYS"}, "no regular file"},
        KeyRefusal{"AFifo", "FIFO", {"--keys", "KEYS"}, "no regular file"},
        KeyRefusal{"Huge", "HUGE", {"--keys", "KEYS"}, "larger than 1 MiB"},
        KeyRefusal{"OneKey", "--centre=0,0 --half=1\n", {"--keys", "KEYS"}, "at least two"},
        KeyRefusal{"NoKey", "# nothing\n\n", {"--keys", "KEYS"}, "at least two"},
        KeyRefusal{"NoHalf", "--centre=0,0 --half=1\n--centre=1,1\n", {"--keys", "KEYS"}, "line 2"},
        KeyRefusal{"OtherOption", "--centre=0,0 --half=1\n--centre=1,1 --half=1 --limit 5\n", {"--keys", "KEYS"}, "line 2"},
        KeyRefusal{"NaNHalf", "--centre=0,0 --half=1\n--centre=0,0 --half=nan\n", {"--keys", "KEYS"}, "--half"},
        KeyRefusal{"FarCentre", "--centre=0,0 --half=1\n--centre=1e101,0 --half=1\n", {"--keys", "KEYS"}, "--centre"},
        KeyRefusal{"BinaryJunk", "\x01\x02\xff\xfe junk", {"--keys", "KEYS"}, "line 1"},
        KeyRefusal{"WithCentre", "--centre=0,0 --half=1\n--centre=1,1 --half=1\n", {"--keys", "KEYS", "--centre=0,0"}, "not with --centre"},
        KeyRefusal{"WithZoomFrom", "--centre=0,0 --half=1\n--centre=1,1 --half=1\n", {"--keys", "KEYS", "--zoom-from", "1"}, "not with --zoom-from"},
        KeyRefusal{"EaseWithoutKeys", "", {"--ease"}, "--ease: only with --keys"},
        KeyRefusal{"TooDeepForItsPixels", "--centre=0,0 --half=1\n--centre=0,0 --half=1e-4940\n", {"--keys", "KEYS"}, "frame 2"}),
    [](const auto& info) { return std::string(info.param.name); });

// Motion blur: every frame is the linear-light mean of the stills of its sub-frames' manifest
// lines (the sRGB transfer computed here on its own, in doubles), and sub-frame 0 of frame 0 is
// the film's first view.
class CliFilmBlend : public ::testing::TestWithParam<FilmCase> {};

// With --blend, each frame's manifest holds several lines naming the same file, one per sub-frame.
// The test redraws every sub-frame as a still and sums its bytes in linear light. It then checks
// each frame byte against the nearest code to the mean.
TEST_P(CliFilmBlend, EveryFrameIsTheMeanOfItsSubFramesStills)
{
    const FilmCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto run = RunCli(c.arguments + QStringList{"--frames", QString::number(c.frames), "--image",
                                                      dir.filePath(QStringLiteral("f%d.png"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Maps each 8-bit sRGB code to linear light scaled to 0..65535 and rounded, using the sRGB
    // decoding curve. Codes up to 0.04045 (about code 10) use the straight segment v / 12.92. Code
    // 0 maps to 0 and code 255 to 65535.
    std::array<double, 256> linear{};
    for (int code = 0; code < 256; ++code) {
        const double v = code / 255.0;
        linear[static_cast<std::size_t>(code)] =
            std::round(65535 * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4)));
    }
    // Sums and counts are keyed by the frame file, because all of a frame's sub-frame lines name
    // that same file.
    std::map<QString, std::vector<double>> sums;
    std::map<QString, int> counts;
    for (const ManifestStill& sub : ManifestStills(dir.filePath(QStringLiteral("f.manifest")))) {
        const QString still = dir.filePath(QStringLiteral("sub.png"));
        const auto drawn = RunCli(sub.words + QStringList{"--image", still});
        ASSERT_EQ(drawn.exitCode, 0) << drawn.err.toStdString();
        const QByteArray rgb = test::RgbOf(still);
        const QString& frame = sub.file;
        std::vector<double>& sum = sums[frame];
        // The first sub-frame sizes the sum with zeros. Later resizes to the same size change
        // nothing.
        sum.resize(static_cast<std::size_t>(rgb.size()));
        for (qsizetype i = 0; i < rgb.size(); ++i) {
            sum[static_cast<std::size_t>(i)] += linear[static_cast<unsigned char>(rgb[i])];
        }
        ++counts[frame];
    }
    // Each frame file must appear in the manifest, and each must have more than one sub-frame.
    ASSERT_EQ(static_cast<int>(sums.size()), c.frames);
    for (const auto& [frame, sum] : sums) {
        SCOPED_TRACE(frame.toStdString());
        EXPECT_GT(counts[frame], 1);
        const QByteArray rgb = test::RgbOf(frame);
        ASSERT_EQ(static_cast<std::size_t>(rgb.size()), sum.size());
        int differing = 0;
        // For each byte, finds the code whose linear value times the sub-frame count is nearest
        // the sum, which is the same as nearest the mean. For example, with 2 sub-frames summing
        // to 0 + 65535, the mean is 32767.5, and the search picks the code whose linear value lies
        // closest to it. A tie keeps the lower code because the comparison is strict.
        for (std::size_t i = 0; i < sum.size(); ++i) {
            int best = 0;
            for (int code = 1; code < 256; ++code) {
                if (std::fabs(linear[static_cast<std::size_t>(code)] * counts[frame] - sum[i]) <
                    std::fabs(linear[static_cast<std::size_t>(best)] * counts[frame] - sum[i])) {
                    best = code;
                }
            }
            differing += static_cast<unsigned char>(rgb[static_cast<qsizetype>(i)]) != best;
        }
        // Every byte must match exactly; a single differing byte fails the frame.
        EXPECT_EQ(differing, 0);
    }
}

// Covers three sub-frames of the deep zoom, two sub-frames with cycling colours while zooming out
// on the z plane, and a deep zoom whose sub-frames cross from 80 bits to proved.
INSTANTIATE_TEST_SUITE_P(
    Films, CliFilmBlend,
    ::testing::Values(FilmCase{"ThreeSubFrames", kDeep + QStringList{"--blend", "3"}, 3, false},
                      FilmCase{"FlightWithCyclingColours",
                               {"--plane", "z", "--param=-0.75,0.1", "--size", "18x14", "--limit", "200", "--blend", "2",
                                "--colour-step", "50", "--zoom-from", "2", "--half", "0.5"},
                               3, false},
                      // Sub-frames decided one by one: 80 bits for the first, proved for the deep ones.
                      FilmCase{"DeepZoomTurningProved",
                               {"--plane", "p", "--centre=0,1", "--zoom-from", "1e-12", "--half", "1e-24", "--size",
                                "12x8", "--limit", "300", "--blend", "2"},
                               3, false}));

// Cycling colours: each frame's offset moves by the step, wrapping round within 1 to 999.
TEST(CliFilm, ColourOffsetMovesByTheStepAndWraps)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Only counts are written, so the manifest is named after the counts pattern, as c.manifest.
    const auto run = RunCli({"--plane", "p", "--size", "8x6", "--frames", "4", "--colors", "995", "--colour-step", "3",
                             "--counts", dir.filePath(QStringLiteral("c%d"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Manifest manifest = ReadManifest(dir.filePath(QStringLiteral("c.manifest")));
    ASSERT_EQ(manifest.frames.size(), 4);
    // The offset starts at 995 and moves 3 per frame: 995, 998, then 1001, which wraps to 1001 −
    // 999 = 2, then 5.
    const QStringList expected{"995", "998", "2", "5"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(manifest.frames[k].colors, expected[k]) << k;
    }
}

// A rising limit: the first frame at --limit, the last at --limit-to, geometric between.
TEST(CliFilm, LimitRisesGeometricallyWithTheZoom)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The limit goes from 100 to 1000000 over five frames, so each of the four steps multiplies it
    // by (10^6 / 100)^(1/4) = 10.
    const auto run = RunCli({"--plane", "p", "--half", "1e-8", "--size", "8x6", "--frames", "5", "--limit", "100",
                             "--limit-to", "1000000", "--counts", dir.filePath(QStringLiteral("c%d"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const Manifest manifest = ReadManifest(dir.filePath(QStringLiteral("c.manifest")));
    ASSERT_EQ(manifest.frames.size(), 5);
    // The manifest prints each limit as an integer without exponent.
    const QStringList expected{"100", "1000", "10000", "100000", "1000000"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(manifest.frames[k].limit, expected[k]) << k;
    }
}

TEST(CliFilm, HalfWidthsFollowTheProgressionFromTheHomeViewToTheGivenOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // With seven frames, the zoom runs from the home view to half-width 1e-6 and half-height 5e-7.
    const auto run = RunCli({"--plane", "p", "--centre=-0.75,0.1", "--half", "1e-6", "--half-y", "5e-7", "--size",
                             "8x6", "--frames", "7", "--image", dir.filePath(QStringLiteral("%d.bmp"))});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // "%d.bmp" has nothing left of its name: the manifest takes a name of its own.
    const Manifest manifest = ReadManifest(dir.filePath(QStringLiteral("frames.manifest")));
    ASSERT_EQ(manifest.frames.size(), 7);
    // The first frame has half-width 1.5 and the last 1e-06, the given view, in the manifest's own
    // printf-style form.
    EXPECT_EQ(manifest.frames.first().half, QStringLiteral("1.5"));
    EXPECT_EQ(manifest.frames.last().half, QStringLiteral("1e-06"));
    EXPECT_EQ(manifest.frames.last().halfY, QStringLiteral("5e-07"));
    for (int k = 1; k < 7; ++k) {
        // Value parses in long double so the ratio of consecutive half-widths is checked to 1e-15.
        // Each step is about 0.0935. The half-height stays exactly half the half-width in every
        // frame.
        const long double ratio = Value(manifest.frames[k].half) / Value(manifest.frames[k - 1].half);
        // (1e-6 / 1.5)^(1/6): every step the same ratio.
        EXPECT_NEAR(static_cast<double>(ratio), std::pow(1e-6 / 1.5, 1.0 / 6), 1e-15) << k;
        EXPECT_NEAR(static_cast<double>(Value(manifest.frames[k].halfY) / Value(manifest.frames[k].half)), 0.5, 1e-15);
    }
}

// ---- Refusals

struct Refusal {
    const char* name;
    // "DIRNAME" stands for the last component of the folder's path.
    QStringList arguments;  // "DIR" stands for the test's folder
    // A piece of text that the error output must contain.
    const char* mentions;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class CliFilmRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CliFilmRefusal, ExitsWithTwoBeforeAnyWork)
{
    const Refusal& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Every case runs on the p plane, and 64x48 is added unless the case gives its own --size.
    QStringList arguments = QStringList{"--plane", "p"} + c.arguments;
    if (!arguments.contains(QStringLiteral("--size"))) {
        arguments << "--size" << "64x48";
    }
    // DIRNAME is replaced before DIR. Replacing DIR first would turn "DIRNAME" into the folder's
    // path followed by "NAME".
    arguments.replaceInStrings(QStringLiteral("DIRNAME"), QFileInfo(dir.path()).fileName());
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const auto result = RunCli(arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
    // "Before any work" is checked as an empty folder: not even the manifest may exist.
    EXPECT_EQ(Entries(dir.path()), QStringList());
}

// Each case names the text its refusal must contain. Several cases make two outputs clash through
// the pattern. f1%d.png for frame 0 is f10.png, which is frame 10 of f%d.png in a 12-frame film.
// f%d.mkv for frame 11 is the video f11.mkv. DIR/../DIRNAME/f2.png reaches frame 2 through another
// spelling of the folder. SupersampleTooWide gives 4096 × 16 = 65536 samples, one more than 65535.
INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliFilmRefusal,
    ::testing::Values(
        Refusal{"OneFrame", {"--frames", "1", "--image", "DIR/f%d.png"}, "--frames: expects an integer from 2 to 100000"},
        Refusal{"TooManyFrames", {"--frames", "100001", "--image", "DIR/f%d.png"}, "--frames"},
        Refusal{"NoNumberField", {"--frames", "3", "--image", "DIR/f.png"}, "%d or %0Nd"},
        Refusal{"TwoNumberFields", {"--frames", "3", "--image", "DIR/f%d-%d.png"}, "%d or %0Nd"},
        Refusal{"OtherDirective", {"--frames", "3", "--image", "DIR/f%s.png"}, "%d or %0Nd"},
        Refusal{"PercentSign", {"--frames", "3", "--image", "DIR/f%%%03d.png"}, "%d or %0Nd"},
        Refusal{"SpacePadding", {"--frames", "3", "--image", "DIR/f%5d.png"}, "%d or %0Nd"},
        Refusal{"CountsWithoutField", {"--frames", "3", "--image", "DIR/f%d.png", "--counts", "DIR/c"}, "--counts"},
        Refusal{"LineBreakInName", {"--frames", "3", "--image", "DIR/f\n%d.png"}, "line break"},
        Refusal{"SameNames", {"--frames", "3", "--image", "DIR/f%d.bmp", "--counts", "DIR/f%d.bmp"}, "same file"},
        Refusal{"ManifestIsTheVideo", {"--frames", "3", "--video", "DIR/v.mkv", "--manifest", "DIR/v.mkv"}, "same file"},
        Refusal{"ManifestIsAFramesPicture", {"--frames", "3", "--image", "DIR/f%03d.png", "--manifest", "DIR/f001.png"},
                "--image of frame 1 and --manifest name the same file"},
        Refusal{"ManifestIsAFramesCounts", {"--frames", "3", "--counts", "DIR/c%03d.bin", "--manifest", "DIR/c001.bin"},
                "--counts of frame 1 and --manifest name the same file"},
        Refusal{"CountsOfOneFrameArePictureOfAnother", {"--frames", "12", "--image", "DIR/f%d.png", "--counts", "DIR/f1%d.png"},
                "--image of frame 10 and --counts of frame 0 name the same file"},
        Refusal{"VideoIsALaterFrame", {"--frames", "12", "--image", "DIR/f%d.mkv", "--format", "png", "--video", "DIR/f11.mkv"},
                "--image of frame 11 and --video name the same file"},
        Refusal{"ManifestThroughAnotherFolderName", {"--frames", "3", "--image", "DIR/f%d.png", "--manifest", "DIR/../" + QStringLiteral("DIRNAME") + "/f2.png"},
                "name the same file"},
        Refusal{"ManifestToStandardOutput", {"--frames", "3", "--image", "DIR/f%d.png", "--manifest", "-"},
                "--manifest: expects a file name"},
        Refusal{"ReadoutsInAFilm", {"--frames", "3", "--image", "DIR/f%d.png", "--readouts"}, "--readouts"},
        Refusal{"ZoomFromWithoutFrames", {"--zoom-from", "1", "--image", "DIR/f.png"}, "only with --frames"},
        Refusal{"VideoWithoutFrames", {"--video", "DIR/v.mp4"}, "only with --frames"},
        Refusal{"ResumeWithoutFrames", {"--resume", "--image", "DIR/f.png"}, "only with --frames"},
        Refusal{"ZoomFromZero", {"--frames", "3", "--zoom-from", "0", "--image", "DIR/f%d.png"}, "--zoom-from"},
        Refusal{"ZoomFromTooSmall", {"--frames", "3", "--zoom-from", "1e-4940", "--image", "DIR/f%d.png"}, "frame 0"},
        Refusal{"BlendWithoutFrames", {"--blend", "2", "--image", "DIR/f.png"}, "only with --frames"},
        Refusal{"BlendOne", {"--frames", "3", "--image", "DIR/f%d.png", "--blend", "1"}, "from 2 to 16"},
        Refusal{"BlendWithCounts", {"--frames", "3", "--counts", "DIR/c%d", "--blend", "2"}, "--blend: not with --counts"},
        Refusal{"BlendWithResume", {"--frames", "3", "--image", "DIR/f%d.png", "--blend", "2", "--resume"}, "--blend: not with --resume"},
        Refusal{"ColourStepWithoutFrames", {"--colour-step", "5", "--image", "DIR/f.png"}, "only with --frames"},
        Refusal{"ColourStepPastACycle", {"--frames", "3", "--image", "DIR/f%d.png", "--colour-step", "999"}, "from -998 to 998"},
        Refusal{"ColourStepNotANumber", {"--frames", "3", "--image", "DIR/f%d.png", "--colour-step", "1.5"}, "--colour-step"},
        Refusal{"GradientStepOneCycle",
                {"--frames", "3", "--image", "DIR/f%d.png", "--colouring", "smooth", "--colour-step", "1"},
                "--colour-step: expects with --colouring smooth a decimal above -1 and below 1"},
        Refusal{"GradientStepMinusOneCycle",
                {"--frames", "3", "--image", "DIR/f%d.png", "--colouring", "distance", "--colour-step", "-1"},
                "--colour-step: expects with --colouring distance a decimal"},
        Refusal{"GradientStepSevenDigits",
                {"--frames", "3", "--image", "DIR/f%d.png", "--colouring", "smooth", "--colour-step", "0.1234567"},
                "got '0.1234567'"},
        Refusal{"GradientStepWithoutFrames",
                {"--colouring", "smooth", "--colour-step", "0.5", "--image", "DIR/f.png"}, "only with --frames"},
        Refusal{"LimitToWithoutFrames", {"--limit-to", "500", "--image", "DIR/f.png"}, "only with --frames"},
        Refusal{"LimitToZero", {"--frames", "3", "--image", "DIR/f%d.png", "--limit-to", "0"}, "--limit-to"},
        Refusal{"LimitToPastTheLargest", {"--frames", "3", "--image", "DIR/f%d.png", "--limit-to", "2147483648"}, "--limit-to"},
        Refusal{"FpsWithoutVideo", {"--frames", "3", "--image", "DIR/f%d.png", "--fps", "24"}, "only with --video"},
        Refusal{"FpsZero", {"--frames", "3", "--video", "DIR/v.mkv", "--fps", "0"}, "--fps"},
        Refusal{"VideoOtherFormat", {"--frames", "3", "--video", "DIR/v.avi"}, ".mp4, .webm or .mkv"},
        Refusal{"CrfWithoutFrames", {"--crf", "20", "--image", "DIR/f.png"}, "only with --frames"},
        Refusal{"CrfWithoutVideo", {"--frames", "3", "--image", "DIR/f%d.png", "--crf", "20"}, "--crf: only with an .mp4 or .webm"},
        Refusal{"CrfOfALosslessVideo", {"--frames", "3", "--video", "DIR/v.mkv", "--crf", "20"}, "lossless"},
        Refusal{"CrfPastH264", {"--frames", "3", "--video", "DIR/v.mp4", "--crf", "52"}, "from 0 to 51"},
        Refusal{"CrfPastVp9", {"--frames", "3", "--video", "DIR/v.webm", "--crf", "64"}, "from 0 to 63"},
        Refusal{"CrfNegative", {"--frames", "3", "--video", "DIR/v.mp4", "--crf", "-1"}, "--crf"},
        Refusal{"CrfNotANumber", {"--frames", "3", "--video", "DIR/v.mp4", "--crf", "good"}, "--crf"},
        Refusal{"Mp4OddWidth", {"--frames", "3", "--video", "DIR/v.mp4", "--size", "65x48"}, "even"},
        Refusal{"WebmOddHeight", {"--frames", "3", "--video", "DIR/v.webm", "--size", "64x47"}, "even"},
        Refusal{"ResumeWithVideo", {"--frames", "3", "--video", "DIR/v.mkv", "--resume"}, "--resume"},
        Refusal{"SupersampleZero", {"--supersample", "0", "--image", "DIR/f.png"}, "--supersample"},
        Refusal{"SupersampleSeventeen", {"--supersample", "17", "--image", "DIR/f.png"}, "from 1 to 16"},
        Refusal{"SupersampleWithCounts", {"--supersample", "2", "--counts", "DIR/c"}, "--counts"},
        Refusal{"SupersampleWithReadouts", {"--supersample", "2", "--readouts"}, "--readouts"},
        Refusal{"SupersampleTooWide", {"--supersample", "16", "--size", "4096x4", "--image", "DIR/f.png"}, "65535"},
        Refusal{"RowsOfAFilm", {"--frames", "3", "--image", "DIR/f%d.png", "--rows", "0:9"}, "--rows and --shard"},
        Refusal{"ShardOfAFilmWithVideo",
                {"--frames", "3", "--image", "DIR/f%d.png", "--shard", "0/2", "--video", "DIR/v.mkv"},
                "--video: not with --shard"},
        Refusal{"MoreShardsThanFrames", {"--frames", "3", "--image", "DIR/f%d.png", "--shard", "0/4"},
                "--shard: expects K/M with 0 <= K < M <= 3 (the film's frames)"},
        Refusal{"ShardBeyondItsCount", {"--frames", "3", "--image", "DIR/f%d.png", "--shard", "2/2"}, "--shard"},
        Refusal{"SupersampleStepsTooSmall", {"--supersample", "16", "--half", "2e-4930", "--image", "DIR/f.png"},
                "normal number"}));

TEST(CliFilm, VideoWithoutFfmpegNamesThePackageBeforeAnyWork)
{
    QTemporaryDir dir;
    QTemporaryDir emptyPath;
    ASSERT_TRUE(dir.isValid() && emptyPath.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PATH is set to an empty folder, so no ffmpeg can be found by name.
    environment.insert(QStringLiteral("PATH"), emptyPath.path());
    // Runs the program directly so that it gets this environment, and expects a refusal with exit
    // 2 that names the ffmpeg package, before any file is made.
    const auto result = RunProgram(QStringLiteral(VORTANE_RENDER_EXE),
                                   kDeep + QStringList{"--frames", "12", "--image", dir.filePath(QStringLiteral("f%d.png")),
                                                       "--video", dir.filePath(QStringLiteral("v.mp4"))},
                                   environment);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("Debian package 'ffmpeg'")) << result.err.toStdString();
    EXPECT_EQ(Entries(dir.path()), QStringList());
}

// ---- Videos, made and read by the real ffmpeg

TEST(CliFilm, TheMkvDecodesToExactlyThePngFrames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QStringList film = kDeep + QStringList{"--frames", "12", "--image", dir.filePath(QStringLiteral("f%02d.png")),
                                           "--video", dir.filePath(QStringLiteral("film.mkv"))};
    // Changes the size to an odd 63x47, which the lossless FFV1 video in an .mkv accepts, unlike
    // .mp4 and .webm.
    film.replaceInStrings(QStringLiteral("64x48"), QStringLiteral("63x47"));  // FFV1 takes any size
    const auto run = RunCli(film);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    // ffmpeg decodes the video to raw RGB24 on standard output, so the result can be compared with
    // the PNG pixels byte for byte.
    const auto decoded = RunProgram(QStringLiteral("ffmpeg"), {"-v", "error", "-i", dir.filePath(QStringLiteral("film.mkv")),
                                                               "-f", "rawvideo", "-pix_fmt", "rgb24", "-"});
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err.toStdString();
    QByteArray frames;
    for (int k = 0; k < 12; ++k) {
        const QByteArray rgb = RgbOf(dir.filePath(QStringLiteral("f%1.png").arg(k, 2, 10, QLatin1Char('0'))));
        // Each frame is 63 × 47 × 3 = 8883 bytes of RGB.
        ASSERT_EQ(rgb.size(), 63 * 47 * 3) << k;
        frames += rgb;
    }
    // The whole decoded stream must equal the twelve frames joined in order. The size is checked
    // separately so a mismatch shows its lengths.
    EXPECT_TRUE(decoded.out == frames);
    EXPECT_EQ(decoded.out.size(), frames.size());
    // Nothing but the frames, their manifest and the video.
    EXPECT_EQ(Entries(dir.path()).size(), 14);
}

struct VideoCase {
    const char* name;
    const char* file;
    const char* codec;
    const char* fps;
};

void PrintTo(const VideoCase& c, std::ostream* os) { *os << c.name; }

class CliFilmVideo : public ::testing::TestWithParam<VideoCase> {};

TEST_P(CliFilmVideo, HasEveryFrameAtItsSizeAndRate)
{
    const VideoCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString video = dir.filePath(QString::fromLatin1(c.file));
    // No --image is given, so only the video and its manifest may be written. The manifest is
    // named after the video, as film.manifest.
    const auto run = RunCli(kDeep + QStringList{"--frames", "12", "--video", video, "--fps", c.fps});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // -count_frames makes ffprobe decode the stream to report nb_read_frames. The other entries
    // give the codec, size, pixel format and rate.
    const auto probe = RunProgram(QStringLiteral("ffprobe"),
                                  {"-v", "error", "-select_streams", "v:0", "-count_frames", "-show_entries",
                                   "stream=codec_name,width,height,pix_fmt,r_frame_rate,nb_read_frames", "-of",
                                   "default=noprint_wrappers=1", video});
    ASSERT_EQ(probe.exitCode, 0) << probe.err.toStdString();
    const QString text = QString::fromUtf8(probe.out);
    EXPECT_TRUE(text.contains(QStringLiteral("codec_name=%1\n").arg(QString::fromLatin1(c.codec)))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("width=64\nheight=48\n"))) << text.toStdString();
    // The .mp4 and .webm videos are checked for yuv420p 4:2:0 chroma, at the full 64x48.
    EXPECT_TRUE(text.contains(QStringLiteral("pix_fmt=yuv420p\n"))) << text.toStdString();
    // ffprobe gives a whole-number rate as N/1, for example 24/1.
    EXPECT_TRUE(text.contains(QStringLiteral("r_frame_rate=%1/1\n").arg(QString::fromLatin1(c.fps)))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("nb_read_frames=12\n"))) << text.toStdString();
    EXPECT_EQ(Entries(dir.path()), (QStringList{QStringLiteral("film.manifest"), QString::fromLatin1(c.file)}));
}

// Every video says what its numbers mean: the colour tags, as ffprobe reads them.
struct TagCase {
    const char* name;
    const char* file;
    const char* tags;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class CliFilmVideoTags : public ::testing::TestWithParam<TagCase> {};

// The colour tags are compared as ffprobe's exact output, in its order. The .mp4 and .webm videos
// are limited-range BT.709. The .mkv is full-range RGB ("gbr") with the sRGB transfer,
// iec61966-2-1.
TEST_P(CliFilmVideoTags, NameTheirColours)
{
    const TagCase& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString video = dir.filePath(QString::fromLatin1(c.file));
    const auto run = RunCli(kDeep + QStringList{"--frames", "2", "--video", video});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const auto probe = RunProgram(QStringLiteral("ffprobe"),
                                  {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                   "stream=color_range,color_space,color_transfer,color_primaries", "-of",
                                   "default=noprint_wrappers=1", video});
    ASSERT_EQ(probe.exitCode, 0) << probe.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(probe.out).toStdString(), std::string(c.tags));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CliFilmVideoTags,
    ::testing::Values(
        TagCase{"Mp4", "film.mp4", "color_range=tv\ncolor_space=bt709\ncolor_transfer=bt709\ncolor_primaries=bt709\n"},
        TagCase{"Webm", "film.webm", "color_range=tv\ncolor_space=bt709\ncolor_transfer=bt709\ncolor_primaries=bt709\n"},
        TagCase{"Mkv", "film.mkv", "color_range=pc\ncolor_space=gbr\ncolor_transfer=iec61966-2-1\ncolor_primaries=bt709\n"}));

// --crf reaches the encoder: the lowest quality makes a far smaller file than the highest.
TEST(CliFilm, CrfSetsTheVideosQuality)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Holds the file sizes of the CRF 0 and CRF 51 videos, which use the same four frames.
    qint64 sizes[2] = {0, 0};
    int k = 0;
    for (const char* crf : {"0", "51"}) {
        const QString video = dir.filePath(QStringLiteral("v%1.mp4").arg(k));
        const auto run = RunCli(kDeep + QStringList{"--frames", "4", "--video", video, "--crf", crf});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        sizes[k++] = QFileInfo(video).size();
    }
    // Expects the highest-quality file to be more than three times the lowest-quality one.
    EXPECT_GT(sizes[0], 3 * sizes[1]) << sizes[0] << " and " << sizes[1];
}

INSTANTIATE_TEST_SUITE_P(Formats, CliFilmVideo,
                         ::testing::Values(VideoCase{"Mp4", "film.mp4", "h264", "24"},
                                           VideoCase{"Webm", "film.webm", "vp9", "30"}));

TEST(CliFilm, AFailingFfmpegGivesExitOneWithItsMessageAndLeavesNoVideo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A file size limit of 8 KiB, inherited by ffmpeg: the manifest fits, the video does not,
    // and ffmpeg is ended by SIGXFSZ part of the way.
    const auto result = RunProgram(QStringLiteral("/bin/sh"),
                                   QStringList{"-c", "ulimit -f 8; exec \"$0\" \"$@\"", QStringLiteral(VORTANE_RENDER_EXE)} +
                                       kDeep + QStringList{"--frames", "12", "--video", dir.filePath(QStringLiteral("v.mkv"))});
    // A failing ffmpeg gives exit 1, its message, and no partial video: only the manifest is left.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("ffmpeg could not make the video")) << result.err.toStdString();
    EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("v.manifest")});
}

TEST(CliFilm, AVideoNameThatIsNoRegularFileIsRefusedBeforeAnyWork)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Both a FIFO and a folder stand where the video should go.
    const QString fifo = dir.filePath(QStringLiteral("fifo.mkv"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.mkv")));
    for (const QString& name : {fifo, dir.filePath(QStringLiteral("folder.mkv"))}) {
        const auto result = RunCli(kDeep + QStringList{"--frames", "3", "--image", dir.filePath(QStringLiteral("f%d.png")),
                                                       "--video", name});
        // These are not refused up front with exit 2. Creating the output fails with exit 1 and
        // "Cannot create file".
        EXPECT_EQ(result.exitCode, 1) << name.toStdString();
        EXPECT_TRUE(result.err.contains("Cannot create file")) << result.err.toStdString();
        // Nothing written (Entries leaves out the FIFO, which QDir counts as a system file).
        EXPECT_EQ(Entries(dir.path()), QStringList{QStringLiteral("folder.mkv")});
        struct stat entry {};
        // The FIFO must still be a FIFO, neither replaced nor removed. lstat is used so that the
        // entry itself is checked.
        EXPECT_TRUE(::lstat(QFile::encodeName(fifo).constData(), &entry) == 0 && S_ISFIFO(entry.st_mode));
    }
}

TEST(CliFilm, AVideoThroughASymbolicLinkReplacesTheLinksTarget)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("target.mkv"));
    // The target starts as a three-byte file, so replacing it is visible.
    test::WriteAll(target, "old");
    ASSERT_TRUE(QFile::link(target, dir.filePath(QStringLiteral("link.mkv"))));
    const auto result = RunCli(kDeep + QStringList{"--frames", "3", "--video", dir.filePath(QStringLiteral("link.mkv"))});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The link must stay a symbolic link while its target receives the video. "matroska" is the
    // container's document type, written near the start of an .mkv.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("link.mkv"))).isSymLink());
    EXPECT_TRUE(ReadAll(target).contains("matroska"));
    // The manifest is named after the link's name, not the target's.
    EXPECT_EQ(Entries(dir.path()),
              (QStringList{QStringLiteral("link.manifest"), QStringLiteral("link.mkv"), QStringLiteral("target.mkv")}));
}

// ---- Ctrl+C and --resume

// A film of a few seconds: 30 frames down to 1e-9 at limit 20000.
QStringList LongFilm(const QString& dir, int frames = 30)
{
    // At 160x120 with limit 20000, thirty frames take long enough for an interrupt to land part of
    // the way through. The %02d field names frames f00.png to f29.png.
    return {"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half", "1e-9", "--limit", "20000",
            "--size", "160x120", "--frames", QString::number(frames), "--image", dir + QStringLiteral("/f%02d.png")};
}

// Starts the film, waits until `frames` frame files exist and sends Ctrl+C's signal.
// Returns whether the program was ended by it.
bool InterruptAfterFrames(const QStringList& arguments, const QString& dir, int frames)
{
    // Returns false if the program cannot start.
    QProcess process;
    process.start(QStringLiteral(VORTANE_RENDER_EXE), arguments);
    if (!process.waitForStarted()) {
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // Polls every 2 ms until enough f*.png files exist, the program ends, or the test timeout
    // passes, whichever comes first.
    while (process.state() == QProcess::Running && waited.elapsed() < test::kProcessTimeoutMs &&
           QDir(dir).entryList({QStringLiteral("f*.png")}, QDir::Files).size() < frames) {
        QThread::msleep(2);
    }
    ::kill(static_cast<pid_t>(process.processId()), SIGINT);
    process.waitForFinished(test::kProcessTimeoutMs);
    // QProcess reports an end by signal as CrashExit. True therefore means the program died of the
    // SIGINT rather than exiting on its own.
    return process.exitStatus() == QProcess::CrashExit;
}

// Returns 0 when stat fails. Comparing inodes tells a kept file from one written again under the
// same name.
ino_t Inode(const QString& file)
{
    struct stat entry {};
    return ::stat(QFile::encodeName(file).constData(), &entry) == 0 ? entry.st_ino : 0;
}

TEST(CliFilm, InterruptedThenResumedTheFramesEqualAnUninterruptedRun)
{
    QTemporaryDir whole;
    QTemporaryDir stopped;
    ASSERT_TRUE(whole.isValid() && stopped.isValid());
    // The uninterrupted run in another folder is the reference for every file.
    ASSERT_EQ(RunCli(LongFilm(whole.path())).exitCode, 0);

    // Interrupts after three frame files exist.
    ASSERT_TRUE(InterruptAfterFrames(LongFilm(stopped.path()), stopped.path(), 3));
    const QStringList kept = Entries(stopped.path());
    // The manifest and whole frames only: no temporary file, not every frame.
    ASSERT_TRUE(kept.contains(QStringLiteral("f.manifest")));
    // At least the manifest and three frames remain, but fewer than the 31 files of the whole
    // film.
    ASSERT_GE(kept.size(), 4);
    ASSERT_LT(kept.size(), 31);
    // Each names its own folder's frames; otherwise the manifests are the same.
    const auto manifest = [](const QTemporaryDir& dir) {
        // The folder's path is replaced by "DIR" so that manifests from two folders can be
        // compared.
        return ReadAll(dir.filePath(QStringLiteral("f.manifest"))).replace(QFile::encodeName(dir.path()), "DIR");
    };
    EXPECT_EQ(manifest(stopped), manifest(whole));
    for (const QString& name : kept) {
        // Only the manifest and frame PNGs may remain, and each kept frame must already equal the
        // reference frame.
        EXPECT_TRUE(name == QLatin1String("f.manifest") || (name.startsWith('f') && name.endsWith(".png"))) << name.toStdString();
        if (name != QLatin1String("f.manifest")) {
            EXPECT_EQ(ReadAll(stopped.filePath(name)), ReadAll(whole.filePath(name))) << name.toStdString();
        }
    }
    // Records each kept file's inode before resuming.
    std::map<QString, ino_t> inodes;
    for (const QString& name : kept) {
        inodes[name] = Inode(stopped.filePath(name));
    }

    const auto resumed = RunCli(LongFilm(stopped.path()) + QStringList{"--resume"});
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    // After --resume, the folder has exactly the reference's files, with the same contents.
    EXPECT_EQ(Entries(stopped.path()), Entries(whole.path()));
    EXPECT_EQ(manifest(stopped), manifest(whole));
    for (const QString& name : Entries(whole.path())) {
        if (name != QLatin1String("f.manifest")) {
            EXPECT_EQ(ReadAll(stopped.filePath(name)), ReadAll(whole.filePath(name))) << name.toStdString();
        }
    }
    // The kept frames were not written again.
    for (const auto& [name, inode] : inodes) {
        // The manifest is excluded: only the kept frames must be the same files, not rewritten.
        if (name != QLatin1String("f.manifest")) {
            EXPECT_EQ(Inode(stopped.filePath(name)), inode) << name.toStdString();
        }
    }
}

TEST(CliFilm, ResumeRefusesTheFramesOfAnotherFilm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pattern = dir.filePath(QStringLiteral("f%d.png"));
    ASSERT_EQ(RunCli(kDeep + QStringList{"--frames", "4", "--image", pattern}).exitCode, 0);
    const QByteArray manifest = ReadAll(dir.filePath(QStringLiteral("f.manifest")));
    const QByteArray frame = ReadAll(dir.filePath(QStringLiteral("f1.png")));
    // Another limit makes other frames: they must not be taken as this film's.
    QStringList other = kDeep + QStringList{"--frames", "4", "--image", pattern, "--resume"};
    // Replaces "5000" in every word. In kDeep only the limit contains it, so the limit becomes
    // 6000.
    other.replaceInStrings(QStringLiteral("5000"), QStringLiteral("6000"));
    const auto result = RunCli(other);
    // Resuming with another film's manifest is refused with exit 2, and neither the manifest nor a
    // frame is touched.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains("describes another film")) << result.err.toStdString();
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("f.manifest"))), manifest);
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("f1.png"))), frame);
}

// A small film of four frames with pictures and counts, for damaging its files.
QStringList SmallFilm(const QString& dir, const QString& picture = QStringLiteral("f%d.png"))
{
    // A four-frame 32x24 film. The picture pattern can vary, while counts always go to c%d.bin.
    return {"--plane", "p", "--centre=-0.75,0.1", "--half", "1e-3", "--limit", "200", "--size", "32x24", "--frames", "4",
            "--image", dir + QLatin1Char('/') + picture, "--counts", dir + QStringLiteral("/c%d.bin")};
}

struct Damage {
    const char* name;
    // The pattern for the pictures, f%d.png or f%d.bmp.
    const char* picture;  // the frame pattern
    // The name of frame 2's file that gets damaged, picture or counts.
    const char* file;     // frame 2's file that is damaged
    // Damages `path` in `dir`; `other` is a folder with a complete film of another view.
    std::function<void(const QString& path, const QString& dir, const QString& other)> damage;
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class CliFilmResumeDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(CliFilmResumeDamaged, TheFrameIsDrawnAgainAndNamed)
{
    const Damage& c = GetParam();
    QTemporaryDir whole;
    QTemporaryDir dir;
    QTemporaryDir other;
    ASSERT_TRUE(whole.isValid() && dir.isValid() && other.isValid());
    const QString picture = QString::fromLatin1(c.picture);
    ASSERT_EQ(RunCli(SmallFilm(whole.path(), picture)).exitCode, 0);
    ASSERT_EQ(RunCli(SmallFilm(dir.path(), picture)).exitCode, 0);
    // The third folder gets the same film at limit 300, replaced from "200", so its frames have
    // the same names and size but other content.
    QStringList another = SmallFilm(other.path(), picture);
    another.replaceInStrings(QStringLiteral("200"), QStringLiteral("300"));  // another limit
    ASSERT_EQ(RunCli(another).exitCode, 0);
    const QString damaged = dir.filePath(QString::fromLatin1(c.file));
    // Damages frame 2's file after the folder has a complete film.
    c.damage(damaged, dir.path(), other.path());
    // Frame 1's picture name is the pattern with %d replaced by 1. Its inode shows whether
    // resuming rewrote it.
    const ino_t keptFrame = Inode(dir.filePath(QString(picture).replace(QStringLiteral("%d"), QStringLiteral("1"))));

    const auto resumed = RunCli(SmallFilm(dir.path(), picture) + QStringList{"--resume"});
    ASSERT_EQ(resumed.exitCode, 0) << resumed.err.toStdString();
    // The resumed run succeeds and names the damaged file as not a complete file of frame 2.
    EXPECT_TRUE(resumed.err.contains(("'" + damaged + "' is not a complete file of frame 2").toUtf8()))
        << resumed.err.toStdString();
    // The error output must hold exactly one line, so no other frame's file is reported.
    EXPECT_EQ(resumed.err.count('\n'), 1) << resumed.err.toStdString();  // only the damaged file is named
    // Every file but the manifest must end up equal to the reference run's file, including the
    // redrawn frame 2.
    for (const QString& name : Entries(whole.path())) {
        if (name != QLatin1String("f.manifest")) {
            EXPECT_EQ(ReadAll(dir.filePath(name)), ReadAll(whole.filePath(name))) << name.toStdString();
        }
    }
    EXPECT_EQ(Inode(dir.filePath(QString(picture).replace(QStringLiteral("%d"), QStringLiteral("1")))), keptFrame);
}

void Truncate(const QString& path, qint64 size)
{
    // A fatal assertion in a void helper returns only from the helper. The calling test still sees
    // the failure recorded.
    ASSERT_TRUE(QFile::resize(path, size));
}

// Each case leaves frame 2's file present but wrong. PNGs are emptied, cut short, replaced by a
// 24x32 still, or made a link to the other film's frame. A BMP is cut by one byte or drawn at the
// transposed size. Counts files are cut to 10 bytes or emptied.
INSTANTIATE_TEST_SUITE_P(
    Files, CliFilmResumeDamaged,
    ::testing::Values(
        Damage{"EmptyPicture", "f%d.png", "f2.png", [](const QString& path, const QString&, const QString&) { Truncate(path, 0); }},
        Damage{"PictureCutShort", "f%d.png", "f2.png",
               [](const QString& path, const QString&, const QString&) { Truncate(path, QFileInfo(path).size() - 20); }},
        Damage{"PictureOfAnotherSize", "f%d.png", "f2.png",
               [](const QString& path, const QString&, const QString&) {
                   // Draws a single still over the frame, at the transposed size 24x32.
                   ASSERT_EQ(RunCli({"--plane", "p", "--size", "24x32", "--image", path}).exitCode, 0);
               }},
        Damage{"LinkToAnotherFilmsFrame", "f%d.png", "f2.png",
               [](const QString& path, const QString&, const QString& other) {
                   // Removes the frame and puts a symbolic link to the other film's frame 2 under
                   // its name.
                   ASSERT_TRUE(QFile::remove(path));
                   ASSERT_TRUE(QFile::link(other + QStringLiteral("/f2.png"), path));
               }},
        Damage{"BmpCutShort", "f%d.bmp", "f2.bmp",
               [](const QString& path, const QString&, const QString&) { Truncate(path, QFileInfo(path).size() - 1); }},
        Damage{"BmpOfAnotherShape", "f%d.bmp", "f2.bmp",
               [](const QString& path, const QString&, const QString&) {
                   // 24x32 has the same file size as 32x24: only the header tells them apart.
                   ASSERT_EQ(RunCli({"--plane", "p", "--size", "24x32", "--image", path}).exitCode, 0);
               }},
        Damage{"CountsCutShort", "f%d.png", "c2.bin",
               [](const QString& path, const QString&, const QString&) { Truncate(path, 10); }},
        Damage{"EmptyCounts", "f%d.png", "c2.bin", [](const QString& path, const QString&, const QString&) { Truncate(path, 0); }}));

// A folder where a frame's file belongs cannot be kept, nor written over: the run names it and
// ends with exit status 1.
TEST(CliFilm, ResumeNamesAFolderInAFramesPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A complete film is made first, then frame 2's picture is replaced by a folder.
    ASSERT_EQ(RunCli(SmallFilm(dir.path())).exitCode, 0);
    const QString frame = dir.filePath(QStringLiteral("f2.png"));
    ASSERT_TRUE(QFile::remove(frame));
    ASSERT_TRUE(QDir().mkdir(frame));
    const auto resumed = RunCli(SmallFilm(dir.path()) + QStringList{"--resume"});
    // The folder is named as "not a complete file", and the run ends with exit 1. The folder stays
    // in place.
    EXPECT_EQ(resumed.exitCode, 1);
    EXPECT_TRUE(resumed.err.contains(("'" + frame + "' is not a complete file of frame 2 (a folder").toUtf8()))
        << resumed.err.toStdString();
    EXPECT_TRUE(QFileInfo(frame).isDir());
}

struct EarlyFailure {
    const char* name;
    // Output options appended to a five-frame film. "DIR" is replaced by the test's folder.
    QStringList outputs;  // "DIR" stands for the test's folder
};

void PrintTo(const EarlyFailure& c, std::ostream* os) { *os << c.name; }

class CliFilmEarlyFailure : public ::testing::TestWithParam<EarlyFailure> {};

// Exit status 1 leaves files as they were: a film that cannot write its first frame does not
// replace the manifest already there.
TEST_P(CliFilmEarlyFailure, KeepsTheExistingManifest)
{
    const EarlyFailure& c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString manifest = dir.filePath(QStringLiteral("m.manifest"));
    // An older manifest holds "old\n", and a folder named f00.png is made. That folder blocks
    // frame 0 only where the pattern is f%02d.png.
    test::WriteAll(manifest, "old\n");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("f00.png")));
    QStringList arguments = QStringList{"--plane", "z", "--size", "32x24", "--frames", "5", "--manifest", manifest} + c.outputs;
    arguments.replaceInStrings(QStringLiteral("DIR"), dir.path());
    const auto result = RunCli(arguments);
    // Each case fails on its first frame's file with exit 1. The old manifest keeps its contents,
    // and nothing new is left beside it.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Cannot create file")) << result.err.toStdString();
    EXPECT_EQ(ReadAll(manifest), "old\n");
    // Only the folder and the old manifest remain, so not even frame 0 of a g%02d.png pattern may
    // exist.
    EXPECT_EQ(Entries(dir.path()), (QStringList{"f00.png", "m.manifest"}));
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, CliFilmEarlyFailure,
    ::testing::Values(EarlyFailure{"PictureInAMissingFolder", {"--image", "DIR/nodir/f%02d.png"}},
                      EarlyFailure{"CountsInAMissingFolder", {"--image", "DIR/g%02d.png", "--counts", "DIR/nodir/c%d"}},
                      EarlyFailure{"FirstFrameIsAFolder", {"--image", "DIR/f%02d.png"}}));

TEST(CliFilm, InterruptedVideoLeavesNoVideoAndNoTemporaryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The interrupt comes after two frame files exist, while the video is being made.
    ASSERT_TRUE(InterruptAfterFrames(LongFilm(dir.path()) + QStringList{"--video", dir.filePath(QStringLiteral("v.mkv"))},
                                     dir.path(), 2));
    for (const QString& name : Entries(dir.path())) {
        // Only the manifest and PNG frames may remain: no video and no other temporary file.
        EXPECT_TRUE(name == QLatin1String("f.manifest") || name.endsWith(".png")) << name.toStdString();
    }
}

TEST(CliFilm, ProgressNamesTheFrameAndTheShareOfTheFilm)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Ten frames of the long film, with --progress.
    const QStringList film = LongFilm(dir.path(), 10) + QStringList{"--progress"};
    const auto result = RunCli(film);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    // The progress text must give the frame out of 10, the share of the film in percent, and the
    // elapsed time.
    EXPECT_TRUE(result.err.contains(" of 10, ")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains("% of the film, ")) << result.err.toStdString();
    EXPECT_TRUE(result.err.contains(" elapsed")) << result.err.toStdString();
}

// ---- --shard K/M of a film: frames K, K+M, K+2M, ... with the names and manifest of one run.

QStringList ShardedFilm(const QString& dir)
{
    // Seven frames with pictures and counts, both padded to two digits. --quiet is passed to every
    // shard's run.
    return {"--plane", "p", "--centre=-0.743643887037151,0.131825904205330", "--half", "1e-6", "--limit", "300",
            "--size", "48x36", "--frames", "7", "--quiet", "--image", dir + QStringLiteral("/f%02d.png"), "--counts",
            dir + QStringLiteral("/c%02d.bin")};
}

// The files of a folder with their contents; the folder's own name in a manifest made neutral.
std::map<QString, QByteArray> FolderContents(const QString& dir)
{
    std::map<QString, QByteArray> contents;
    for (const QString& name : Entries(dir)) {
        // The folder's path is replaced by "DIR" in every file's contents, so folders from
        // different runs can be compared. The manifest is the file that holds the path.
        contents[name] = ReadAll(dir + QLatin1Char('/') + name).replace(QFile::encodeName(dir), "DIR");
    }
    return contents;
}

TEST(CliFilmShard, ThreeShardsWriteExactlyTheFilesOfOneRun)
{
    QTemporaryDir one;
    QTemporaryDir shared;
    ASSERT_EQ(RunCli(ShardedFilm(one.path())).exitCode, 0);
    for (int k = 0; k < 3; ++k) {
        // Shard K of 3 draws frames K, K+3, K+6 that are below 7. Shard 0 draws 0, 3 and 6, shard
        // 1 draws 1 and 4, and shard 2 draws 2 and 5.
        const auto run = RunCli(ShardedFilm(shared.path()) + QStringList{"--shard", QStringLiteral("%1/3").arg(k)});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // Checked after the first shard, before the others have written anything.
        if (k == 0) {
            // Shard 0 draws frames 0, 3 and 6 only (and the whole manifest).
            EXPECT_EQ(Entries(shared.path()),
                      (QStringList{"c00.bin", "c03.bin", "c06.bin", "f.manifest", "f00.png", "f03.png", "f06.png"}));
        }
    }
    const auto expected = FolderContents(one.path());
    // Seven pictures, seven counts files and one manifest.
    EXPECT_EQ(expected.size(), 15u);  // 7 pictures, 7 counts files, the manifest
    // Three shards writing into one folder give exactly the files and contents of a single run.
    EXPECT_EQ(FolderContents(shared.path()), expected);
}

// --resume in one shard renders only its own missing frames; another shard's gap stays.
TEST(CliFilmShard, ResumeRendersOnlyTheShardsOwnMissingFrames)
{
    QTemporaryDir one;
    QTemporaryDir shared;
    ASSERT_EQ(RunCli(ShardedFilm(one.path())).exitCode, 0);
    for (int k = 0; k < 3; ++k) {
        // Three shards build a complete film in one folder before the gaps are made.
        ASSERT_EQ(RunCli(ShardedFilm(shared.path()) + QStringList{"--shard", QStringLiteral("%1/3").arg(k)}).exitCode, 0);
    }
    // Frame 4 is shard 1's, since 4 mod 3 = 1.
    ASSERT_TRUE(QFile::remove(shared.filePath(QStringLiteral("f04.png"))));  // shard 1's
    // Frame 5 is shard 2's, since 5 mod 3 = 2.
    ASSERT_TRUE(QFile::remove(shared.filePath(QStringLiteral("f05.png"))));  // shard 2's
    const ino_t keptFrame = Inode(shared.filePath(QStringLiteral("f01.png")));
    // Resuming shard 1 must redraw frame 4 to equal the single run. Frame 5 must stay missing, and
    // shard 1's kept frame 1 must keep its inode.
    const auto run = RunCli(ShardedFilm(shared.path()) + QStringList{"--shard", "1/3", "--resume"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(shared.filePath(QStringLiteral("f04.png"))), ReadAll(one.filePath(QStringLiteral("f04.png"))));
    EXPECT_FALSE(QFile::exists(shared.filePath(QStringLiteral("f05.png"))));
    EXPECT_EQ(Inode(shared.filePath(QStringLiteral("f01.png"))), keptFrame);
}

}  // namespace
}  // namespace vortane

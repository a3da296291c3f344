// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
// Pictures computed and written in bands of rows: parts of a picture (--rows, --shard), their
// join, the memory a tall poster takes, and a disk that fills up while a poster is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

#include "BandRender.h"
#include "CliRun.h"
#include "Colouring.h"
#include "EscapeEngine.h"
#include "ExplorerState.h"

namespace vortane {
namespace {

using test::Entries;
using test::ReadAll;
using test::RunCli;
using test::WriteAll;

// A picture of several bands: its view, and its counts computed here with the reference engine.
struct BandCase {
    const char* name;
    QStringList view;  // --plane ... --size ... --limit ...
    PlaneKind plane;
    int width, height;
    Real xc, yc, half, px, py;
    std::int32_t limit;
};

void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::int32_t> ReferenceCounts(const BandCase& c)
{
    EscapeJob job;
    job.plane = c.plane;
    job.view.Right = static_cast<std::uint16_t>(c.width - 1);
    job.view.Bottom = static_cast<std::uint16_t>(c.height - 1);
    job.view.Xc = c.xc;
    job.view.Yc = c.yc;
    job.view.HalfX = c.half;
    job.view.HalfY = c.half;
    DeriveView(job.view);
    job.cx = c.px;
    job.cy = c.py;
    job.limit = c.limit;
    std::vector<std::int32_t> counts(static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height));
    ReferenceEngine().Run(job, [&](int col, std::span<const std::int32_t> column) {
        for (std::size_t k = 0; k < column.size(); ++k) {
            const auto row = static_cast<std::size_t>(c.height - 1) - k;
            counts[row * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(col)] = column[k];
        }
    });
    return counts;
}

QByteArray CountBytes(const std::vector<std::int32_t>& counts, std::size_t first, std::size_t size)
{
    QByteArray bytes(static_cast<qsizetype>(size * 4), '\0');
    for (std::size_t i = 0; i < size; ++i) {
        qToLittleEndian(counts[first + i], bytes.data() + 4 * i);
    }
    return bytes;
}

class CliBands : public ::testing::TestWithParam<BandCase> {};

// The whole picture equals the reference engine's; parts of random rows (across band
// boundaries) are exactly those rows, and the parts of a random split join into the whole
// picture's file, byte for byte.
TEST_P(CliBands, PartsAreTheWholePicturesRowsAndJoinIntoItsFile)
{
    const BandCase& c = GetParam();
    ASSERT_GT(static_cast<std::int64_t>(c.width) * c.height, static_cast<std::int64_t>(2 * kBandPixels))
        << "the case must span several bands";
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    const QString wholeCounts = dir.filePath(QStringLiteral("whole.counts"));
    auto result = RunCli(c.view + QStringList{"--image", whole, "--counts", wholeCounts});
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    const std::vector<std::int32_t> expected = ReferenceCounts(c);
    const auto width = static_cast<std::size_t>(c.width);
    ASSERT_EQ(ReadAll(wholeCounts), CountBytes(expected, 0, expected.size()));
    const QImage picture = QImage(whole).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(picture.size(), QSize(c.width, c.height));
    int wrongColours = 0;
    for (int row = 0; row < c.height; ++row) {
        for (int col = 0; col < c.width; ++col) {
            const Colour colour = EscapeColour(c.plane, expected[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(col)],
                                               c.limit, c.plane == PlaneKind::P ? 340 : 270, Channels{1, 1, 0});
            wrongColours += picture.pixel(col, row) != qRgb(RedOf(colour), GreenOf(colour), BlueOf(colour));
        }
    }
    EXPECT_EQ(wrongColours, 0);

    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // A random split into three parts, given to the join in reverse order.
    std::uniform_int_distribution<int> cut(1, c.height - 1);
    int a = cut(random);
    int b = cut(random);
    while (b == a) {
        b = cut(random);
    }
    const std::vector<std::pair<int, int>> ranges{{0, std::min(a, b) - 1}, {std::min(a, b), std::max(a, b) - 1},
                                                  {std::max(a, b), c.height - 1}};
    QStringList parts;
    for (const auto& [first, last] : ranges) {
        const QString part = dir.filePath(QStringLiteral("part-%1.png").arg(first));
        const QString counts = dir.filePath(QStringLiteral("part-%1.counts").arg(first));
        const QString rows = QStringLiteral("%1:%2").arg(first).arg(last);
        result = RunCli(c.view + QStringList{"--rows", rows, "--image", part, "--counts", counts});
        ASSERT_EQ(result.exitCode, 0) << rows.toStdString() << result.err.toStdString();
        EXPECT_EQ(ReadAll(counts), CountBytes(expected, static_cast<std::size_t>(first) * width,
                                              static_cast<std::size_t>(last - first + 1) * width))
            << rows.toStdString();
        const QImage partPicture = QImage(part).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(partPicture, picture.copy(0, first, c.width, last - first + 1)) << rows.toStdString();
        parts.prepend(part);
    }
    const QString joined = dir.filePath(QStringLiteral("joined.png"));
    result = RunCli(QStringList{"--join", joined} + parts);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(ReadAll(joined) == ReadAll(whole));
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, CliBands,
    ::testing::Values(
        // 2097 rows a band: the cuts fall inside and across bands.
        BandCase{"PWide", {"--plane", "p", "--size", "2000x4500", "--limit", "40"}, PlaneKind::P, 2000, 4500, -0.75L,
                 0, 1.5L, 0, 0, 40},
        // One row short of a band's pixels per row would give one band: 65535 columns give 64 rows a band.
        BandCase{"ZWidestSide",
                 {"--plane", "z", "--size", "65535x150", "--param=-0.1875,0.75", "--limit", "12"},
                 PlaneKind::Z, 65535, 150, 0, 0, 2, -0.1875L, 0.75L, 12}),
    [](const auto& info) { return std::string(info.param.name); });

// Shards 0..M-1 hold consecutive rows and join into the whole picture.
TEST(CliShard, ShardsJoinIntoTheWholePicture)
{
    QTemporaryDir dir;
    const QStringList view{"--plane", "p", "--size", "301x7", "--limit", "60", "--quiet"};
    const QString whole = dir.filePath(QStringLiteral("whole.png"));
    ASSERT_EQ(RunCli(view + QStringList{"--image", whole}).exitCode, 0);
    QStringList parts;
    for (int k = 0; k < 3; ++k) {
        parts << dir.filePath(QStringLiteral("shard-%1.png").arg(k));
        const auto result = RunCli(view + QStringList{"--shard", QStringLiteral("%1/3").arg(k), "--image", parts.last()});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    }
    // 7 rows in 3 blocks: rows 0-1, 2-3, 4-6.
    EXPECT_EQ(QImage(parts[0]).height(), 2);
    EXPECT_EQ(QImage(parts[1]).height(), 2);
    EXPECT_EQ(QImage(parts[2]).height(), 3);
    const QString joined = dir.filePath(QStringLiteral("joined.png"));
    const auto result = RunCli(QStringList{"--join", joined} + parts);
    ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_TRUE(ReadAll(joined) == ReadAll(whole));
}

// Parts written for the refusals below: one picture's rows, and rows of others.
class CliJoinRefused : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList view{"--plane", "z", "--size", "40x10", "--limit", "20"};
        Part("r0-3", view, "0:3");
        Part("r4-9", view, "4:9");
        Part("r3-5", view, "3:5");
        Part("r5-9", view, "5:9");
        Part("other-limit", {"--plane", "z", "--size", "40x10", "--limit", "21"}, "4:9");
        Part("other-width", {"--plane", "z", "--size", "41x10", "--limit", "20"}, "4:9");
        ASSERT_EQ(RunCli(view + QStringList{"--image", Name("whole")}).exitCode, 0);
        ASSERT_EQ(RunCli(view + QStringList{"--rows", "0:3", "--image", dir_.filePath("r0-3.bmp")}).exitCode, 0);
        QByteArray cut = ReadAll(Name("r4-9"));
        cut.chop(40);
        WriteAll(Name("cut"), cut);
        ASSERT_EQ(::mkfifo(QFile::encodeName(Name("fifo")).constData(), 0600), 0);
        ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.png")));
    }

    void Part(const QString& name, const QStringList& view, const QString& rows)
    {
        const auto result = RunCli(view + QStringList{"--rows", rows, "--image", Name(name)});
        ASSERT_EQ(result.exitCode, 0) << result.err.toStdString();
    }

    QString Name(const QString& name) const { return dir_.filePath(name + ".png"); }

    QTemporaryDir dir_;
};

TEST_F(CliJoinRefused, PartsThatDoNotMakeOnePictureAreRefusedAndNothingIsWritten)
{
    struct Refusal {
        QStringList parts;
        QString mentions;
    };
    const QList<Refusal> refusals{
        {{"r0-3"}, "rows 4 to 9 are in no part"},
        {{"r4-9"}, "rows 0 to 3 are in no part"},
        {{"r0-3", "r5-9"}, "rows 4 to 4 are in no part"},
        {{"r0-3", "r3-5", "r5-9"}, "rows 3 to 3 are in both"},
        {{"r0-3", "r4-9", "r4-9"}, "rows 4 to 9 are in both"},
        {{"r0-3", "other-limit"}, "parts of different pictures"},
        {{"r0-3", "other-width"}, "parts of different pictures"},
        {{"r0-3", "whole"}, "not a part written with --rows or --shard"},
        {{"r0-3", "cut"}, "damaged or cut short"},
        {{"r0-3", "missing"}, "No such file"},
        // Read twice and never waited for: refused at once, without a writer.
        {{"r0-3", "fifo"}, "'" + Name("fifo") + "': not a regular file"},
        {{"r0-3", "folder"}, "'" + Name("folder") + "': not a regular file"},
    };
    for (const auto& refusal : refusals) {
        QStringList arguments{"--join", dir_.filePath(QStringLiteral("out.png"))};
        for (const QString& part : refusal.parts) {
            arguments << Name(part);
        }
        const auto result = RunCli(arguments);
        EXPECT_EQ(result.exitCode, 2) << refusal.parts.join(' ').toStdString();
        EXPECT_TRUE(result.err.contains(refusal.mentions.toUtf8())) << result.err.toStdString();
        // The program's own message only, without libpng's lines before it.
        EXPECT_TRUE(result.err.startsWith("vortane-render: --join: ")) << result.err.toStdString();
        EXPECT_EQ(result.err.count('\n'), 1) << result.err.toStdString();
        EXPECT_FALSE(Entries(dir_.path()).contains(QStringLiteral("out.png")));
    }
    // A BMP part is not a PNG at all.
    const auto bmp = RunCli({"--join", dir_.filePath(QStringLiteral("out.png")), dir_.filePath("r0-3.bmp"), Name("r4-9")});
    EXPECT_EQ(bmp.exitCode, 2);
    EXPECT_TRUE(bmp.err.contains("not a readable PNG file")) << bmp.err.toStdString();
    // The join takes the output and the parts only, never itself as a part.
    EXPECT_EQ(RunCli({"--join", Name("r0-3"), Name("r0-3"), Name("r4-9")}).exitCode, 2);
    EXPECT_EQ(RunCli({"--join", Name("out"), "--limit", "5", Name("r0-3"), Name("r4-9")}).exitCode, 2);
    EXPECT_EQ(RunCli({"--join", Name("out")}).exitCode, 2);
    // The two good parts do join.
    EXPECT_EQ(RunCli({"--join", Name("out"), Name("r4-9"), Name("r0-3")}).exitCode, 0);
    EXPECT_TRUE(ReadAll(Name("out")) == ReadAll(Name("whole")));
}

struct RefusedRows {
    const char* name;
    QStringList arguments;
    const char* mentions;
};

void PrintTo(const RefusedRows& c, std::ostream* os) { *os << c.name; }

class CliRowsRefused : public ::testing::TestWithParam<RefusedRows> {};

TEST_P(CliRowsRefused, ExitsWithTwoAndWritesNothing)
{
    const RefusedRows& c = GetParam();
    QTemporaryDir dir;
    const auto result = RunCli(c.arguments + QStringList{"--image", dir.filePath(QStringLiteral("out.png"))});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(c.mentions)) << result.err.toStdString();
    EXPECT_TRUE(Entries(dir.path()).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CliRowsRefused,
    ::testing::Values(
        RefusedRows{"PastTheLastRow", {"--plane", "p", "--rows", "0:301"}, "--rows: expects FIRST:LAST with 0 <= FIRST <= LAST <= 300"},
        RefusedRows{"Reversed", {"--plane", "p", "--size", "10x10", "--rows", "5:4"}, "--rows"},
        RefusedRows{"Negative", {"--plane", "p", "--rows", "-1:4"}, "--rows"},
        RefusedRows{"OneNumber", {"--plane", "p", "--rows", "4"}, "--rows"},
        RefusedRows{"Huge", {"--plane", "p", "--rows", "0:99999999999"}, "--rows"},
        RefusedRows{"ShardPastItsCount", {"--plane", "p", "--shard", "3/3"}, "--shard: expects K/M"},
        RefusedRows{"NoShards", {"--plane", "p", "--shard", "0/0"}, "--shard"},
        RefusedRows{"MoreShardsThanRows", {"--plane", "p", "--size", "10x4", "--shard", "0/5"}, "--shard"},
        RefusedRows{"RowsAndShard", {"--plane", "p", "--rows", "0:4", "--shard", "0/2"}, "at most one"},
        RefusedRows{"JuliaImageOfAPart",
                    {"--plane", "z", "--rows", "0:4", "--julia-image", "j.bmp"}, "--julia-image"},
        RefusedRows{"BmpBeyondItsLargestSide", {"--plane", "p", "--size", "16385x2", "--image", "x.bmp"}, "--image"}),
    [](const auto& info) { return std::string(info.param.name); });

// A poster far taller than the memory its whole picture needs (2000 x 40000 pixels: 240 MB of
// colours alone, 960 MB for a renderer that holds the picture, its counts and its file) is
// written within 256 MiB of address space: memory grows with the width. A supersampled one
// holds only a band of its sub-pixels, never the whole picture (3000 x 24000 pixels: 288 MB
// as 32-bit pixels alone, of 6000 x 48000 sub-pixels at K = 2).
struct TallPoster {
    const char* name;
    QStringList options;  // the size, and --supersample
    int width, height;
};

void PrintTo(const TallPoster& poster, std::ostream* os) { *os << poster.name; }

class CliBandMemory : public ::testing::TestWithParam<TallPoster> {};

TEST_P(CliBandMemory, TallPosterIsWrittenInLittleMemory)
{
#ifdef __SANITIZE_ADDRESS__
    // AddressSanitizer maps terabytes of shadow memory at start, so no program of this build
    // starts under an address-space limit.
    GTEST_SKIP() << "an address-space limit cannot be set under AddressSanitizer";
#endif
    QTemporaryDir dir;
    QProcess process;
    // The C library gives each thread that allocates at the same time as another an arena of
    // its own, reserving 64 MiB of address space each: on a machine of many cores that alone
    // passes the limit, whatever the program allocates. Two arenas measure the program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("MALLOC_ARENA_MAX"), QStringLiteral("2"));
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] {
        const rlimit limit{256ULL << 20, 256ULL << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    const QString poster = dir.filePath(QStringLiteral("poster.png"));
    process.start(QStringLiteral(VORTANE_RENDER_EXE),
                  QStringList{"--plane", "p", "--limit", "1", "--quiet", "--image", poster} + GetParam().options);
    ASSERT_TRUE(process.waitForFinished(test::kProcessTimeoutMs));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The header's width and height, and the file's end.
    QFile file(poster);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(24);
    ASSERT_EQ(header.size(), 24);
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 16), static_cast<quint32>(GetParam().width));
    EXPECT_EQ(qFromBigEndian<quint32>(header.constData() + 20), static_cast<quint32>(GetParam().height));
    file.seek(file.size() - 8);
    EXPECT_EQ(file.read(8), QByteArray("IEND\xae\x42\x60\x82", 8));
}

INSTANTIATE_TEST_SUITE_P(Posters, CliBandMemory,
                         ::testing::Values(TallPoster{"Plain", {"--size", "2000x40000"}, 2000, 40000},
                                           TallPoster{"SupersampledK2", {"--size", "3000x24000", "--supersample", "2"},
                                                      3000, 24000}),
                         [](const auto& info) { return std::string(info.param.name); });

// A disk that fills up while a poster's counts (9 MB) are written: the earlier file stays as it was and no
// temporary file is left. Runs in a private mount namespace with a small tmpfs.
TEST(CliBandDisk, DiskFullInTheMiddleKeepsTheEarlierFile)
{
    QTemporaryDir dir;
    const QString script = QStringLiteral(
        "set -e; mount -t tmpfs -o size=1m vortane-test \"$1\"; "
        "printf 'earlier counts' > \"$1/poster.counts\"; "
        "set +e; \"$2\" --plane p --size 1500x1500 --limit 5 --quiet --counts \"$1/poster.counts\" 2>\"$1/err\"; "
        "echo \"exit $?\"; cat \"$1/poster.counts\"; echo; ls -A \"$1\"; cat \"$1/err\"");
    QProcess process;
    process.start(QStringLiteral("unshare"), {QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"), script,
                                             QStringLiteral("sh"), dir.path(), QStringLiteral(VORTANE_RENDER_EXE)});
    ASSERT_TRUE(process.waitForFinished(test::kProcessTimeoutMs));
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitCode() != 0 || !out.startsWith(QLatin1String("exit"))) {
        GTEST_SKIP() << "no private mount namespace with a tmpfs here: "
                     << process.readAllStandardError().toStdString();
    }
    EXPECT_TRUE(out.startsWith(QLatin1String("exit 1\nearlier counts\nerr\nposter.counts\n"))) << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("No space left on device"))) << out.toStdString();
}

}  // namespace
}  // namespace vortane

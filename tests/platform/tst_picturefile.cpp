// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include "PictureFile.h"
#include "PlatformError.h"
#include "SpecialFiles.h"
#include "TestPicture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using vortane::PlatformError;
using vortane::SavePictureToFile;
using vortane::test::MakeTestPicture;

namespace {

constexpr int kSide = 200;
// The 14-byte file header plus the 40-byte information header that begins at offset 14.
constexpr int kHeaderBytes = 54;
constexpr int kRowBytes = 600;             // 200 pixels of 3 bytes, already a multiple of 4
// The header and 200 rows of 600 bytes: 54 + 120000 = 120054.
constexpr qint64 kFileBytes = 120054;
constexpr qint64 kEarlierFileBytes = 4096;  // small enough to fit the full-disk tmpfs
const char* const kFullDiskOptions = "size=64k";  // far less than one picture

// Reads a little-endian field at a byte offset without a bounds check; the test compares the file
// size before reading any field.
quint16 U16(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

quint32 U32(const QByteArray& bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Empty when the file cannot be opened, so a missing file compares unequal to the expected bytes
// instead of stopping here.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fixed byte pattern (7, 38, 69, ...) unlike a picture file, so a kept earlier file can be told
// from an overwritten or cut one.
QByteArray EarlierContent(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 31 + 7) & 0xFF);
    }
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList Entries(const QString& dir)
{
    // Hidden and System also list dotfiles, fifos, sockets and device nodes, so any leftover of
    // the save shows up; sorting by name makes two listings comparable.
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                               QDir::Name);
}

// The first pixel of the file whose blue, green and red bytes differ from the picture, read
// bottom row first as the format stores it; empty when all match.
QString FirstPixelMismatch(const QByteArray& bmp, const QImage& picture)
{
    for (int fileRow = 0; fileRow < kSide; ++fileRow) {
        const int y = kSide - 1 - fileRow;
        for (int x = 0; x < kSide; ++x) {
            // For example, file row 1 at x 2 starts at 54 + 600 + 6 = 660.
            const int at = kHeaderBytes + fileRow * kRowBytes + x * 3;
            const QRgb expected = picture.pixel(x, y);
            // Each stored pixel is blue, green, red, in that order.
            const bool same = static_cast<uchar>(bmp[at]) == qBlue(expected) &&
                              static_cast<uchar>(bmp[at + 1]) == qGreen(expected) &&
                              static_cast<uchar>(bmp[at + 2]) == qRed(expected);
            if (!same) {
                return QStringLiteral("image pixel (%1, %2)").arg(x).arg(y);
            }
        }
    }
    return QString();
}

// A tmpfs mounted for one test and detached again at the end of it.
class ScratchTmpfs {
public:
    ScratchTmpfs(const QString& where, const char* options)
        : where_(QFile::encodeName(where)), options_(options)
    {
        // Mounting needs privilege; on failure errno is kept so the skip message can say why.
        mounted_ = ::mount("tmpfs", where_.constData(), "tmpfs", 0, options_) == 0;
        error_ = mounted_ ? 0 : errno;
    }
    ~ScratchTmpfs()
    {
        // MNT_DETACH unmounts lazily, so files still open under the mount do not make the unmount
        // fail.
        if (mounted_) {
            ::umount2(where_.constData(), MNT_DETACH);
        }
    }
    ScratchTmpfs(const ScratchTmpfs&) = delete;
    ScratchTmpfs& operator=(const ScratchTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    QString Error() const { return QString::fromLocal8Bit(std::strerror(error_)); }
    // Remounting read-only keeps what was written before, so the earlier file stays readable but
    // can be neither replaced nor rewritten.
    bool MakeReadOnly()
    {
        return ::mount("tmpfs", where_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, options_) == 0;
    }

private:
    QByteArray where_;
    // Held as a pointer, not copied; the callers pass string literals, which outlive the object.
    const char* options_;
    bool mounted_ = false;
    int error_ = 0;
};

// Takes write permission off a folder for the test and gives it back afterwards, so the
// temporary folder can still be removed.
class ReadOnlyPermissions {
public:
    // The saved permissions are read in the initialiser, before the body takes write permission
    // away.
    explicit ReadOnlyPermissions(const QString& dir) : dir_(dir), saved_(QFile::permissions(dir))
    {
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                       QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    // Giving write permission back lets QTemporaryDir remove the folder's contents.
    ~ReadOnlyPermissions() { QFile::setPermissions(dir_, saved_); }
    ReadOnlyPermissions(const ReadOnlyPermissions&) = delete;
    ReadOnlyPermissions& operator=(const ReadOnlyPermissions&) = delete;

private:
    QString dir_;
    QFile::Permissions saved_;
};

bool RunningAsRoot()
{
    return ::geteuid() == 0;
}

enum class Failure { MissingFolder, FolderOfThatName, UnwritableFolder, FullDisk };

// Existing names that are not regular files, and a writable file in a folder that is not.
enum class Target { NullDevice, LinkToNullDevice, FullDevice, FifoWithReader, FifoWithoutReader, Socket,
                    WritableFileInUnwritableFolder };

constexpr uid_t kNobody = 65534;

}  // namespace

// Registering the enums lets them be data columns and be read back with QFETCH.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(Target)

class TestPictureFile : public QObject {
    Q_OBJECT

private slots:
    void writesBottomUpBmpUnderTheExactName_data();
    void writesBottomUpBmpUnderTheExactName();
    void failedSaveReportsAndKeepsTheEarlierFile_data();
    void failedSaveReportsAndKeepsTheEarlierFile();
    void otherTargetsAreWrittenInPlaceNeverReplaced_data();
    void otherTargetsAreWrittenInPlaceNeverReplaced();
};

void TestPictureFile::writesBottomUpBmpUnderTheExactName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("earlierBytes");  // size of a file already there, 0 for none

    QTest::newRow("bmp extension") << "julia.bmp" << qint64(0);
    QTest::newRow("no extension") << "julia" << qint64(0);
    // The extension does not change the format: every name gets the same BMP bytes.
    QTest::newRow("ico extension") << "julia.ico" << qint64(0);
    QTest::newRow("wmf extension") << "julia.wmf" << qint64(0);
    // A larger earlier file checks that no tail of it outlives the save; the size comparison would
    // catch one.
    QTest::newRow("replaces a larger file") << "julia.bmp" << qint64(300000);
    QTest::newRow("replaces a smaller file") << "julia.bmp" << qint64(10);
}

void TestPictureFile::writesBottomUpBmpUnderTheExactName()
{
    QFETCH(QString, name);
    QFETCH(qint64, earlierBytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    if (earlierBytes > 0) {
        QVERIFY(WriteFile(path, EarlierContent(earlierBytes)));
    }
    const QImage picture = MakeTestPicture();

    SavePictureToFile(picture, path);

    // Only the given name is in the folder: no temporary or backup file is left.
    QCOMPARE(Entries(dir.path()), QStringList{name});
    const QByteArray bmp = ReadAll(path);
    QCOMPARE(bmp.size(), kFileBytes);
    QCOMPARE(bmp.left(2), QByteArray("BM"));
    QCOMPARE(U32(bmp, 2), quint32(kFileBytes));
    QCOMPARE(U32(bmp, 6), quint32(0));  // both reserved words
    QCOMPARE(U32(bmp, 10), quint32(kHeaderBytes));
    // From offset 14: information header size 40, width and height 200, one plane, 24 bits per
    // pixel, no compression, pixel data of 200 × 600 bytes, and at offset 46 no palette colours.
    QCOMPARE(U32(bmp, 14), quint32(40));
    QCOMPARE(U32(bmp, 18), quint32(kSide));
    QCOMPARE(U32(bmp, 22), quint32(kSide));  // positive: bottom row first
    QCOMPARE(U16(bmp, 26), quint16(1));
    QCOMPARE(U16(bmp, 28), quint16(24));
    QCOMPARE(U32(bmp, 30), quint32(0));
    QCOMPARE(U32(bmp, 34), quint32(kSide * kRowBytes));
    QCOMPARE(U32(bmp, 46), quint32(0));
    QCOMPARE(FirstPixelMismatch(bmp, picture), QString());
}

void TestPictureFile::failedSaveReportsAndKeepsTheEarlierFile_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("cannotCreate");  // else the write stops part of the way

    QTest::newRow("missing folder") << Failure::MissingFolder << true;
    QTest::newRow("folder of that name") << Failure::FolderOfThatName << true;
    QTest::newRow("unwritable folder") << Failure::UnwritableFolder << true;
    QTest::newRow("full disk") << Failure::FullDisk << false;
}

void TestPictureFile::failedSaveReportsAndKeepsTheEarlierFile()
{
    QFETCH(Failure, failure);
    QFETCH(bool, cannotCreate);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString folder = scratch.filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkdir(folder));
    QString path = folder + QStringLiteral("/julia.bmp");
    const QByteArray earlier = EarlierContent(kEarlierFileBytes);

    std::optional<ScratchTmpfs> tmpfs;
    std::optional<ReadOnlyPermissions> readOnly;
    // False where no earlier file sits at the path, so there is nothing to compare afterwards.
    bool hadEarlier = true;
    switch (failure) {
    case Failure::MissingFolder:
        path = folder + QStringLiteral("/absent/julia.bmp");
        hadEarlier = false;
        break;
    case Failure::FolderOfThatName:
        // A folder under the exact name, so the save cannot open it as a file.
        QVERIFY(QDir().mkdir(path));
        hadEarlier = false;
        break;
    case Failure::UnwritableFolder:
        if (!RunningAsRoot()) {
            // A writable file in a read-only folder is written in place (a case of its own
            // below); here neither the folder nor the earlier file may be written.
            QVERIFY(WriteFile(path, earlier));
            // The earlier file is made read-only too, so it can be neither rewritten in place nor
            // replaced.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            readOnly.emplace(folder);
            break;
        }
        // Permissions do not stop root: make the folder a tmpfs and remount it read-only.
        tmpfs.emplace(folder, "size=1m");
        if (!tmpfs->Mounted()) {
            QSKIP(qPrintable("running as root, where only a read-only mount makes a folder "
                             "unwritable, and mounting a tmpfs failed: " + tmpfs->Error()));
        }
        QVERIFY(WriteFile(path, earlier));
        QVERIFY(tmpfs->MakeReadOnly());
        break;
    case Failure::FullDisk:
        if (!RunningAsRoot()) {
            QSKIP("a full disk needs a tiny tmpfs, and only root can mount one");
        }
        // 64 kilobytes cannot hold the 120054-byte picture, so the save gets part of the way
        // before a write fails.
        tmpfs.emplace(folder, kFullDiskOptions);
        if (!tmpfs->Mounted()) {
            QSKIP(qPrintable("mounting a tmpfs failed: " + tmpfs->Error()));
        }
        QVERIFY(WriteFile(path, earlier));
        break;
    }
    // Listed after the setup, so the comparison afterwards catches only what the save added.
    const QStringList entriesBefore = Entries(folder);

    QString message;
    // The message stays empty if nothing is thrown, so a save that should have failed fails the
    // comparison.
    try {
        SavePictureToFile(MakeTestPicture(), path);
    } catch (const PlatformError& error) {
        message = error.Message();
    }

    // A failure to open names the path; a failure part of the way through does not.
    QCOMPARE(message, cannotCreate ? QStringLiteral("Cannot create file ") + path
                                   : QStringLiteral("Stream write error"));
    QCOMPARE(Entries(folder), entriesBefore);  // no half-written or temporary file left
    if (hadEarlier) {
        QCOMPARE(ReadAll(path), earlier);
    }
}

void TestPictureFile::otherTargetsAreWrittenInPlaceNeverReplaced_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("message");  // what the save raises, with NAME for the name; empty: saved
    QTest::addColumn<int>("typeAfter");     // what the name stands for afterwards

    // An empty message means the save must not throw; each name keeps its kind of file, so the
    // save writes into it instead of putting a new file in its place.
    QTest::newRow("null device") << Target::NullDevice << QString() << int(S_IFCHR);
    // The name is expected to stay a symbolic link, so the save wrote through it to the device
    // rather than replacing the link.
    QTest::newRow("link to the null device") << Target::LinkToNullDevice << QString() << int(S_IFLNK);
    QTest::newRow("full device") << Target::FullDevice << QStringLiteral("Stream write error") << int(S_IFCHR);
    QTest::newRow("fifo with a reader") << Target::FifoWithReader << QString() << int(S_IFIFO);
    // Without a reader the fifo cannot be opened for writing, and the test expects the save to
    // report that instead of waiting.
    QTest::newRow("fifo without a reader")
        << Target::FifoWithoutReader << QStringLiteral("Cannot create file NAME") << int(S_IFIFO);
    // Opening a socket file as a file fails, so the save reports that it cannot create the file.
    QTest::newRow("socket") << Target::Socket << QStringLiteral("Cannot create file NAME") << int(S_IFSOCK);
    QTest::newRow("writable file in an unwritable folder")
        << Target::WritableFileInUnwritableFolder << QString() << int(S_IFREG);
}

void TestPictureFile::otherTargetsAreWrittenInPlaceNeverReplaced()
{
    QFETCH(Target, target);
    QFETCH(QString, message);
    QFETCH(int, typeAfter);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString path = scratch.filePath(QStringLiteral("julia.bmp"));
    // The device node is made under this other name, and the picture's name becomes a link to it.
    const QString linked = scratch.filePath(QStringLiteral("device"));
    QString cannotMake;
    // Holds the fifo's other end so the save can open it; the bytes it received are checked at the
    // end.
    std::optional<vortane::test::FifoReader> reader;
    bool actingAsNobody = false;
    switch (target) {
    case Target::NullDevice:
        cannotMake = vortane::test::MakeDevice(path, S_IFCHR, vortane::test::kNullDevice);
        break;
    case Target::LinkToNullDevice:
        cannotMake = vortane::test::MakeDevice(linked, S_IFCHR, vortane::test::kNullDevice);
        QVERIFY(QFile::link(linked, path));
        break;
    case Target::FullDevice:
        cannotMake = vortane::test::MakeDevice(path, S_IFCHR, vortane::test::kFullDevice);
        break;
    case Target::FifoWithReader:
        cannotMake = vortane::test::MakeFifo(path);
        if (cannotMake.isEmpty()) {
            reader.emplace(path);
        }
        break;
    case Target::FifoWithoutReader:
        cannotMake = vortane::test::MakeFifo(path);
        break;
    case Target::Socket:
        cannotMake = vortane::test::MakeSocket(path);
        break;
    case Target::WritableFileInUnwritableFolder:
        QVERIFY(WriteFile(path, EarlierContent(kEarlierFileBytes)));
        if (RunningAsRoot()) {
            // Permissions do not stop root: act as "nobody", who owns the file but not the folder.
            QFile::setPermissions(scratch.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadOther | QFile::ExeOther);
            // Owning the file lets nobody write it, while the folder, root's and without write
            // permission for others, refuses new entries.
            QCOMPARE(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
            // The group is changed first, since after giving up the effective root user id the
            // process could no longer change it.
            actingAsNobody = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
            QVERIFY(actingAsNobody);
        }
        break;
    }
    if (!cannotMake.isEmpty()) {
        QSKIP(qPrintable("cannot make this kind of file here: " + cannotMake));
    }
    std::optional<ReadOnlyPermissions> readOnly;
    // Only without root, where permissions do stop the save; as root the ownership change above
    // does that job.
    if (target == Target::WritableFileInUnwritableFolder && !RunningAsRoot()) {
        readOnly.emplace(scratch.path());
    }
    const QStringList entriesBefore = Entries(scratch.path());
    // Its inode number is compared afterwards to tell a rewrite in place from a replacement.
    struct stat before {};
    ::stat(QFile::encodeName(path).constData(), &before);

    QString raised;
    try {
        SavePictureToFile(MakeTestPicture(), path);
    } catch (const PlatformError& error) {
        raised = error.Message();
    }
    // Root is taken back before the checks so the temporary folder can be removed; the user id
    // comes first because only with it can the group be set back.
    if (actingAsNobody) {
        QCOMPARE(::seteuid(0), 0);
        QCOMPARE(::setegid(0), 0);
    }
    // Write permission comes back before the checks, which may end the test early.
    readOnly.reset();

    // NAME becomes the actual path; an empty row value demands that nothing was thrown.
    QCOMPARE(raised, QString(message).replace(QLatin1String("NAME"), path));
    QCOMPARE(int(vortane::test::TypeOf(path)), typeAfter);
    QCOMPARE(Entries(scratch.path()), entriesBefore);
    if (target == Target::FifoWithReader) {
        // The reader got the whole picture, all 120054 bytes.
        QCOMPARE(reader->Received().size(), kFileBytes);
    }
    if (target == Target::WritableFileInUnwritableFolder) {
        QCOMPARE(ReadAll(path).size(), kFileBytes);
        struct stat entry {};
        QCOMPARE(::stat(QFile::encodeName(path).constData(), &entry), 0);
        // The same inode number shows the file was rewritten, not replaced by a new one renamed
        // over it.
        QCOMPARE(entry.st_ino, before.st_ino);  // the same file, rewritten in place
    }
}

QTEST_GUILESS_MAIN(TestPictureFile)
#include "tst_picturefile.moc"

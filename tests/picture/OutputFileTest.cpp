// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Vortane authors
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "OutputFile.h"
#include "SpecialFiles.h"

namespace vortane {
namespace {

using test::FifoReader;
using test::TypeOf;

// kNew (15 bytes) is shorter than kEarlier (44 bytes). A rewrite in place that did not cut the
// file to the new length would leave the earlier tail, and ReadAll would show it.
const QByteArray kNew = "the new content";
const QByteArray kEarlier = "the earlier content, longer than the new one";
// The user and group id that UnwritableFolder and AnotherUsersFile give files to, and act as when
// running as root.
constexpr uid_t kNobody = 65534;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True only if the file opened and every byte was written. WriteOnly cuts an existing file to zero
// first.
bool WriteAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// stat follows links and returns 0 on failure. It is used to check that a file was rewritten in
// place rather than replaced by a new one.
ino_t InodeOf(const QString& path)
{
    struct stat entry {};
    return ::stat(QFile::encodeName(path).constData(), &entry) == 0 ? entry.st_ino : 0;
}

// What the output's name stands for before the write.
enum class Target {
    NewName,
    RegularFile,
    LinkToRegularFile,
    DanglingLink,
    // A reader is attached before the write, and the write runs in Wait mode.
    FifoWithReader,
    // A reader is attached, but the write runs in Fail mode; with the reader present, it must
    // still succeed.
    FifoWithReaderNoWait,
    // No reader and Fail mode: the write cannot open the fifo, which is expected as CannotCreate.
    FifoWithoutReader,
    NullDevice,
    LinkToNullDevice,
    FullDevice,
    DriverlessBlockDevice,
    Socket,
    Directory,
    NameTooLong,
    // The folder cannot take a new entry but the file itself can be written, so the file can only
    // be rewritten in place.
    FileInUnwritableFolder,
    NewNameInUnwritableFolder,
    // The name is a /proc/self/fd link to a descriptor opened for appending.
    RegularFileThroughDescriptor,
};

// Maps to WriteFailure's Create and Write kinds. Written expects no failure at all.
enum class Outcome { Written, CannotCreate, CannotWrite };

struct TargetCase {
    const char* name;
    Target target;
    Outcome outcome;
    // Given as 0 for the two cases, NameTooLong and NewNameInUnwritableFolder, that end in failure
    // and never create the name.
    mode_t typeAfter;  // what the name stands for afterwards (a link stays a link)
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

// Takes away the right to write into a folder (and its parent) until destroyed, leaving the
// files in it writable: for root, whom permissions do not stop, by acting as "nobody" (the
// folders stay root's, the files become nobody's); otherwise by clearing the folder's write
// permission.
class UnwritableFolder {
public:
    // The folder and its parent are set to 0755 first, so that "nobody" can still reach the
    // folder. The seteuid call removes the write right for root, who ignores permissions. setegid
    // must come before seteuid, because once the effective user is no longer root the group can no
    // longer be changed. actingAsNobody_ is set only if both calls succeed.
    UnwritableFolder(const QString& folder, const QStringList& files) : folder_(folder)
    {
        const QByteArray name = QFile::encodeName(folder);
        ::chmod(name.constData(), 0755);
        ::chmod(QFile::encodeName(QFileInfo(folder).path()).constData(), 0755);
        if (::geteuid() == 0) {
            for (const QString& file : files) {
                // Each file is given to nobody so that, while acting as nobody, it can still be
                // rewritten in place. The result is ignored.
                [[maybe_unused]] const int owned = ::chown(QFile::encodeName(file).constData(), kNobody, kNobody);
            }
            actingAsNobody_ = ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
        } else {
            ::chmod(name.constData(), 0555);
        }
    }
    // The user is set back before the group: only with effective user 0 may the group id be
    // changed back. The folder is then set to 0755, so that its files can be read and the scratch
    // folder can be removed.
    ~UnwritableFolder()
    {
        if (actingAsNobody_) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
        }
        ::chmod(QFile::encodeName(folder_).constData(), 0755);
    }
    // Not copyable, so a copy cannot restore privileges or permissions a second time.
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    QString folder_;
    bool actingAsNobody_ = false;
};

class OutputTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(OutputTargets, WritesInPlaceOrReplacesWithoutDestroyingAnything)
{
    const TargetCase& c = GetParam();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // The target lives in a subfolder of the scratch folder, so that UnwritableFolder can change
    // the subfolder and its parent together.
    const QString dir = scratch.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkdir(dir));
    QString path = dir + QStringLiteral("/target");
    const QString linked = dir + QStringLiteral("/linked");
    // A second output, written in the same call, that a failure must leave as it was.
    const QString other = dir + QStringLiteral("/other");
    // other is listed first in the same WriteOutputFiles call. A failure on the target must leave
    // it holding kEarlier, so no output is kept unless all succeed.
    ASSERT_TRUE(WriteAll(other, kEarlier));

    std::optional<FifoReader> reader;
    std::optional<QFile> opened;
    std::optional<UnwritableFolder> unwritable;
    FifoWithoutReader fifo = FifoWithoutReader::Wait;
    // Set to a non-empty reason when a fifo, device or socket cannot be made here. The test is
    // then skipped after the switch.
    QString cannotMake;
    ino_t inodeBefore = 0;
    switch (c.target) {
    case Target::NewName:
        break;
    case Target::RegularFile:
        ASSERT_TRUE(WriteAll(path, kEarlier));
        // Mode 0640 is checked again after the write, to show that the file kept its permissions.
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        break;
    case Target::LinkToRegularFile:
        ASSERT_TRUE(WriteAll(linked, kEarlier));
        // The link is relative, to "linked" in the same folder.
        ASSERT_TRUE(QFile::link(QStringLiteral("linked"), path));
        break;
    case Target::DanglingLink:
        ASSERT_TRUE(QFile::link(QStringLiteral("linked"), path));
        break;
    case Target::FifoWithReader:
    case Target::FifoWithReaderNoWait:
        cannotMake = test::MakeFifo(path);
        if (cannotMake.isEmpty()) {
            // The reader is only attached when the fifo was actually made.
            reader.emplace(path);
            ASSERT_TRUE(reader->Present());
        }
        // Both reader cases succeed: FifoWithReader in Wait mode, FifoWithReaderNoWait in Fail
        // mode.
        fifo = c.target == Target::FifoWithReader ? FifoWithoutReader::Wait : FifoWithoutReader::Fail;
        break;
    case Target::FifoWithoutReader:
        cannotMake = test::MakeFifo(path);
        fifo = FifoWithoutReader::Fail;
        break;
    case Target::NullDevice:
        cannotMake = test::MakeDevice(path, S_IFCHR, test::kNullDevice);
        break;
    case Target::LinkToNullDevice:
        cannotMake = test::MakeDevice(linked, S_IFCHR, test::kNullDevice);
        ASSERT_TRUE(QFile::link(QStringLiteral("linked"), path));
        break;
    case Target::FullDevice:
        cannotMake = test::MakeDevice(path, S_IFCHR, test::kFullDevice);
        break;
    case Target::DriverlessBlockDevice:
        cannotMake = test::MakeDevice(path, S_IFBLK, test::kDriverlessBlockDevice);
        break;
    case Target::Socket:
        cannotMake = test::MakeSocket(path);
        break;
    case Target::Directory:
        ASSERT_TRUE(QDir().mkdir(path));
        break;
    case Target::NameTooLong:
        // A last component of 300 characters, longer than the usual 255-byte limit on a file name,
        // so the file cannot be created.
        path = dir + QLatin1Char('/') + QString(300, QLatin1Char('n'));
        break;
    case Target::FileInUnwritableFolder:
        ASSERT_TRUE(WriteAll(path, kEarlier));
        // The inode is read before the folder is locked, to prove later that the same file was
        // rewritten.
        inodeBefore = InodeOf(path);
        unwritable.emplace(dir, QStringList{path, other});
        break;
    case Target::NewNameInUnwritableFolder:
        // Only other is handed over. The target does not exist and the folder cannot take it.
        unwritable.emplace(dir, QStringList{other});
        break;
    case Target::RegularFileThroughDescriptor:
        // As a shell's ">> linked" hands it over: the name is the descriptor's link.
        ASSERT_TRUE(WriteAll(linked, kEarlier));
        opened.emplace(linked);
        ASSERT_TRUE(opened->open(QIODevice::Append));
        // The write goes through the descriptor's /proc link, so the expected result is kEarlier
        // followed by kNew.
        path = QStringLiteral("/proc/self/fd/%1").arg(opened->handle());
        break;
    }
    if (!cannotMake.isEmpty()) {
        GTEST_SKIP() << "cannot make this kind of file here: " << cannotMake.toStdString();
    }
    // System and Hidden include fifos, devices, sockets and dot-named temporary files in the
    // snapshot.
    const QStringList entriesBefore = QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                          QDir::NoDotAndDotDot);

    const auto failure = WriteOutputFiles({OutputFile{QFile::encodeName(other), kNew},
                                           OutputFile{QFile::encodeName(path), kNew}},
                                          fifo);
    // Privileges and the folder's permission are restored before any check, so reads and cleanup
    // work.
    unwritable.reset();

    switch (c.outcome) {
    case Outcome::Written:
        // reason is only read when the expectation fails, which is exactly when failure holds a
        // value.
        EXPECT_FALSE(failure.has_value()) << failure->reason.toStdString();
        EXPECT_EQ(ReadAll(other), kNew);
        break;
    case Outcome::CannotCreate:
    case Outcome::CannotWrite:
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind,
                  c.outcome == Outcome::CannotCreate ? WriteFailure::Kind::Create : WriteFailure::Kind::Write);
        // The failure names the target, not other, which was written first.
        EXPECT_EQ(failure->path, QFile::encodeName(path));
        EXPECT_FALSE(failure->reason.isEmpty());
        EXPECT_EQ(ReadAll(other), kEarlier);
        break;
    }
    EXPECT_EQ(TypeOf(path), c.typeAfter);
    // NewName and DanglingLink add an entry on success. NameTooLong is also left out of the
    // unchanged-listing check.
    if (c.target != Target::NewName && c.target != Target::DanglingLink && c.target != Target::NameTooLong) {
        // No temporary file left behind, nothing else created.
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  entriesBefore);
    }

    switch (c.target) {
    case Target::NewName:
        EXPECT_EQ(ReadAll(path), kNew);
        // Exactly other and target remain: no temporary file is left beside the new name.
        EXPECT_EQ(QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  (QStringList{QStringLiteral("other"), QStringLiteral("target")}));
        break;
    case Target::RegularFile: {
        EXPECT_EQ(ReadAll(path), kNew);
        struct stat entry {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &entry), 0);
        // The 07777 mask keeps all permission bits, including setuid, setgid and sticky, so only
        // 0640 passes.
        EXPECT_EQ(entry.st_mode & 07777, 0640u);
        break;
    }
    case Target::LinkToRegularFile:
    case Target::DanglingLink:
        // The link still points at "linked". For a dangling link, the write creates that target as
        // a regular file.
        EXPECT_EQ(QFile::symLinkTarget(path), linked);
        EXPECT_EQ(TypeOf(linked), mode_t{S_IFREG});
        EXPECT_EQ(ReadAll(linked), kNew);
        break;
    case Target::FifoWithReader:
    case Target::FifoWithReaderNoWait:
        EXPECT_EQ(reader->Received(), kNew);
        break;
    case Target::LinkToNullDevice:
        EXPECT_EQ(TypeOf(linked), mode_t{S_IFCHR});
        break;
    case Target::FileInUnwritableFolder:
        EXPECT_EQ(ReadAll(path), kNew);  // rewritten in place, cut to the new length
        // The same inode shows that the file was not replaced by a renamed temporary.
        EXPECT_EQ(InodeOf(path), inodeBefore);
        break;
    case Target::RegularFileThroughDescriptor:
        EXPECT_EQ(ReadAll(linked), kEarlier + kNew);
        break;
    default:
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OutputTargets,
    ::testing::Values(
        TargetCase{"NewName", Target::NewName, Outcome::Written, S_IFREG},
        TargetCase{"RegularFileKeepsItsPermissions", Target::RegularFile, Outcome::Written, S_IFREG},
        TargetCase{"LinkToRegularFileStaysALink", Target::LinkToRegularFile, Outcome::Written, S_IFLNK},
        TargetCase{"DanglingLinkCreatesItsTarget", Target::DanglingLink, Outcome::Written, S_IFLNK},
        TargetCase{"FifoWithReader", Target::FifoWithReader, Outcome::Written, S_IFIFO},
        TargetCase{"FifoWithReaderNotWaiting", Target::FifoWithReaderNoWait, Outcome::Written, S_IFIFO},
        TargetCase{"FifoWithoutReaderNotWaiting", Target::FifoWithoutReader, Outcome::CannotCreate, S_IFIFO},
        TargetCase{"NullDevice", Target::NullDevice, Outcome::Written, S_IFCHR},
        TargetCase{"LinkToNullDeviceLikeDevStdout", Target::LinkToNullDevice, Outcome::Written, S_IFLNK},
        TargetCase{"FullDevice", Target::FullDevice, Outcome::CannotWrite, S_IFCHR},
        TargetCase{"BlockDeviceWithoutDriver", Target::DriverlessBlockDevice, Outcome::CannotCreate, S_IFBLK},
        TargetCase{"Socket", Target::Socket, Outcome::CannotCreate, S_IFSOCK},
        TargetCase{"Directory", Target::Directory, Outcome::CannotCreate, S_IFDIR},
        TargetCase{"NameTooLong", Target::NameTooLong, Outcome::CannotCreate, 0},
        TargetCase{"WritableFileInUnwritableFolder", Target::FileInUnwritableFolder, Outcome::Written, S_IFREG},
        TargetCase{"NewNameInUnwritableFolder", Target::NewNameInUnwritableFolder, Outcome::CannotCreate, 0},
        TargetCase{"RegularFileThroughDescriptorIsAppendedTo", Target::RegularFileThroughDescriptor,
                   Outcome::Written, S_IFLNK}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vortane

namespace vortane {
namespace {

// A process id that ran a moment ago and runs no more.
long DeadProcess()
{
    // The child exits at once and the parent reaps it with waitpid, so its id belongs to no
    // running process, unless the id is reused.
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// A name in a folder, made as one kind of entry.
struct LeftOverEntry {
    // Used as the test's name in the output.
    const char* name;
    // Makes entries in `dir` for the target `dir`/poster.png; returns the names that must
    // be gone after a write of the target (all others must stay as they were).
    std::function<QStringList(const QString& dir, const QByteArray& target)> make;
};

void PrintTo(const LeftOverEntry& c, std::ostream* os) { *os << c.name; }

// Takes the part after the last '/'. With no '/', lastIndexOf gives -1, so the whole path is
// returned.
QString LastName(const QByteArray& path)
{
    return QFile::decodeName(path.mid(path.lastIndexOf('/') + 1));
}

// Writes a regular file and returns its last name, in the form the `gone` list uses.
QString Regular(const QByteArray& path)
{
    WriteAll(QFile::decodeName(path), "a partial picture");
    return LastName(path);
}

class LeftOverTemporaries : public ::testing::TestWithParam<LeftOverEntry> {};

TEST_P(LeftOverTemporaries, AWriteRemovesOnlyTheTargetsOwnOfDeadProcesses)
{
    QTemporaryDir dir;
    QTemporaryDir outside;
    ASSERT_TRUE(dir.isValid() && outside.isValid());
    const QByteArray target = QFile::encodeName(dir.filePath(QStringLiteral("poster.png")));
    // A file in another folder must survive, so the clean-up stays within the target's folder.
    WriteAll(outside.filePath(QStringLiteral("elsewhere")), kEarlier);
    const QStringList gone = GetParam().make(dir.path(), target);
    // The listing is taken after make, so it includes every entry the case created.
    QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);

    // An empty optional means the write succeeded.
    ASSERT_FALSE(WriteOutputFiles({OutputFile{target, kNew}}));

    EXPECT_EQ(ReadAll(QFile::decodeName(target)), kNew);
    // Expected listing: the earlier entries without the ones that must go, plus poster.png, sorted
    // to compare with the listing after the write.
    for (const QString& name : gone) {
        before.removeAll(name);
    }
    before.append(QStringLiteral("poster.png"));
    before.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System), before);
    EXPECT_EQ(ReadAll(outside.filePath(QStringLiteral("elsewhere"))), kEarlier);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, LeftOverTemporaries,
    ::testing::Values(
        LeftOverEntry{"OfADeadProcess",
                      [](const QString&, const QByteArray& target) {
                          // Two temporary files of the target, left by dead processes with
                          // different letter fields. Both must go.
                          return QStringList{Regular(TemporaryFileName(target, DeadProcess(), "AbCd1234")),
                                             Regular(TemporaryFileName(target, DeadProcess(), "zzzzzzzz"))};
                      }},
        LeftOverEntry{"OfALongNameCutWithADigest",
                      [](const QString& dir, const QByteArray&) {
                          // A 250-byte name plus ".png". Its temporary name is cut and given a
                          // digest; the .bmp name shares the same long prefix.
                          const QByteArray longTarget = QFile::encodeName(dir) + '/' + QByteArray(250, 'p') + ".png";
                          // Not this write's target: its own left-overs stay, another long
                          // name sharing its first 200 bytes is told apart.
                          Regular(TemporaryFileName(longTarget, DeadProcess(), "AbCd1234"));
                          Regular(TemporaryFileName(QFile::encodeName(dir) + '/' + QByteArray(250, 'p') + ".bmp",
                                                    DeadProcess(), "AbCd1234"));
                          return QStringList{};
                      }},
        LeftOverEntry{"OfALiveProcess",
                      [](const QString&, const QByteArray& target) {
                          // Process 1 is the init process and is always running, so its temporary
                          // file stays.
                          Regular(TemporaryFileName(target, 1, "AbCd1234"));
                          return QStringList{};
                      }},
        LeftOverEntry{"OfAnotherTarget",
                      [](const QString& dir, const QByteArray&) {
                          // Names close to the target's, with a suffix, a cut suffix, a missing
                          // extension or a leading dash. None belongs to poster.png.
                          for (const char* other : {"poster.png.bak", "poster", "poster.pn", "-poster.png"}) {
                              Regular(TemporaryFileName(QFile::encodeName(dir) + '/' + other, DeadProcess(), "AbCd1234"));
                          }
                          return QStringList{};
                      }},
        LeftOverEntry{"OfAnotherMachine",
                      [](const QString&, const QByteArray& target) {
                          QByteArray name = TemporaryFileName(target, DeadProcess(), "AbCd1234");
                          // The 8 bytes after ".vortane-" (9 characters) are swapped for another
                          // value, so they differ from this machine's.
                          const qsizetype host = name.indexOf(".vortane-") + 9;
                          // Whichever value the real field holds, the replacement is always
                          // different from it.
                          const QByteArray other = name.mid(host, 8) == "00000000" ? "11111111" : "00000000";
                          Regular(name.replace(host, 8, other));
                          return QStringList{};
                      }},
        LeftOverEntry{"NotOfTheForm",
                      [](const QString& dir, const QByteArray& target) {
                          // Letters cut to 4, a letter replaced by '.', and a bare
                          // ".vortane-poster.png" with no fields: none matches the form.
                          const QByteArray name = TemporaryFileName(target, DeadProcess(), "AbCd1234");
                          QByteArray shortLetters = name;
                          Regular(shortLetters.replace("AbCd1234", "AbCd"));
                          QByteArray badLetters = name;
                          Regular(badLetters.replace("AbCd1234", "Ab.d1234"));
                          Regular(QFile::encodeName(dir) + "/.vortane-poster.png");
                          return QStringList{};
                      }},
        LeftOverEntry{"ALinkNamedLikeOne",
                      [](const QString&, const QByteArray& target) {
                          const QByteArray name = TemporaryFileName(target, DeadProcess(), "AbCd1234");
                          // Neither the link nor the file it leads to goes.
                          const QString linked = Regular(FolderOf(target) + "/linked");
                          // The link points at the relative name "linked" beside it.
                          EXPECT_EQ(::symlink(linked.toUtf8().constData(), name.constData()), 0);
                          return QStringList{};
                      }},
        LeftOverEntry{"AFolderNamedLikeOne",
                      [](const QString&, const QByteArray& target) {
                          EXPECT_EQ(::mkdir(TemporaryFileName(target, DeadProcess(), "AbCd1234").constData(), 0700), 0);
                          return QStringList{};
                      }},
        LeftOverEntry{"AFileWithAnotherLink",
                      [](const QString& dir, const QByteArray& target) {
                          // A second hard link, "kept", gives the file two links, and both names
                          // must stay.
                          const QByteArray name = TemporaryFileName(target, DeadProcess(), "AbCd1234");
                          Regular(name);
                          EXPECT_EQ(::link(name.constData(), QFile::encodeName(dir + QStringLiteral("/kept")).constData()), 0);
                          return QStringList{};
                      }},
        LeftOverEntry{"AnotherUsersFile", [](const QString&, const QByteArray& target) {
                          // Only as root can the file be given to nobody; otherwise it stays the
                          // test user's own file and is expected to go.
                          const QByteArray name = TemporaryFileName(target, DeadProcess(), "AbCd1234");
                          Regular(name);
                          // Only root can give a file away; as anyone else the file is their own and goes.
                          if (::geteuid() == 0) {
                              EXPECT_EQ(::chown(name.constData(), kNobody, kNobody), 0);
                              return QStringList{};
                          }
                          return QStringList{LastName(name)};
                      }}));

}  // namespace
}  // namespace vortane

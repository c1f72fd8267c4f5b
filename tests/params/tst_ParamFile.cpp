/*
 * Tests how ParamFile reads, saves and overwrites the 24-byte parameter block on disk. init gives
 * every test a fresh temporary folder. read takes the first 24 bytes of a file into a ParamBlock
 * and must leave the caller's block unchanged on any refusal, which the tests check by pre-filling
 * it with 0xAA. readParameters also refuses bytes that show the file is something else, and its
 * message names the first such byte. save makes the block the whole file, while overwrite replaces
 * only the first 24 bytes and keeps the rest; both must keep links, permissions and owners, keep
 * the old contents when writing fails, and leave no stray files.
 */
#include "core/params/ParamChoices.h"
#include "core/params/ParamFile.h"
#include "core/params/ParamTable.h"
#include "support/TestFiles.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// bytesFrom(1, 24) gives 0x01 to 0x18, and bytesFrom(124, 24) is exactly the second half of
// bytesFrom(100, 48), which the overwrite tests rely on to check the kept tail.
QByteArray bytesFrom(int first, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(first + i));
    return bytes;
}

// Takes exactly kParamCount bytes from the front; copy_n does not check the length, so callers
// must pass at least that many.
ParamBlock blockOf(const QByteArray &bytes)
{
    ParamBlock block{};
    std::copy_n(bytes.cbegin(), kParamCount, block.begin());
    return block;
}

// Turns a block back into bytes so it can be compared against file contents with QCOMPARE and
// shown readably when a comparison fails.
QByteArray bytesOf(const ParamBlock &block)
{
    return QByteArray(reinterpret_cast<const char *>(block.data()), kParamCount);
}

// Sentinel for the size column of readRefusesWhatIsNoParameterFile: a named pipe is made instead
// of a file, while -1 there means nothing is created.
constexpr int kFifo = -2;

// Clears every write bit so a later save or overwrite must fail; a failing QVERIFY here only
// returns from this helper, so the calling test goes on.
void makeReadOnly(const QString &path)
{
    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

} // namespace

// Each slot is one QtTest case, and a slot ending in _data feeds rows to the slot of the same
// name.
class tst_ParamFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void readUsesTheFirst24Bytes();
    void readRefusesWhatIsNoParameterFile_data();
    void readRefusesWhatIsNoParameterFile();
    void readParametersNamesTheFirstForeignByte_data();
    void readParametersNamesTheFirstForeignByte();
    void saveOverALongerFileLeaves24Bytes();
    void saveCreatesANewFile();
    void saveRefusesAReadOnlyFile();
    void saveIntoAMissingFolderCreatesNothing();
    void overwriteKeepsTheBytesAfterTheBlock();
    void overwriteGrowsAShortFileTo24Bytes();
    void overwriteOfAHugeFileCopiesNothing();
    void overwriteNeedsAnExistingWritableFile_data();
    void overwriteNeedsAnExistingWritableFile();
    void readThenOverwriteNormalisesTheBlock();
    void failedOverwriteLeavesTheOldFileWhole();
    void writingKeepsLinksAndPermissions_data();
    void writingKeepsLinksAndPermissions();
    void anotherUsersFileKeepsItsOwner();
    void messagesNameTheFailure();

private:
    // Resolves a name inside the current test's temporary folder.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced in init before every test, so no file from one case is seen by the next; the
    // replaced folder is removed with its old object.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls this before each test function, and a failure here stops that test before its body
// runs.
void tst_ParamFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_ParamFile::readUsesTheFirst24Bytes()
{
    // 48 bytes, so the second half must be ignored rather than refused as too long.
    writeFile(path("long.esc"), bytesFrom(1, 48));
    ParamBlock block{};
    QVERIFY(ParamFile::read(path("long.esc"), block).ok());
    QCOMPARE(bytesOf(block), bytesFrom(1, 24));
}

void tst_ParamFile::readRefusesWhatIsNoParameterFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size"); // -1: do not create; kFifo: a named pipe
    QTest::addColumn<ParamFile::Status>("status");

    // An empty path counts as a file that cannot be opened, not as something that is not a file.
    QTest::newRow("no file chosen") << QString() << -1 << ParamFile::Status::CannotOpen;
    QTest::newRow("missing file") << "gone.esc" << -1 << ParamFile::Status::CannotOpen;
    // "." resolves to the temporary folder itself.
    QTest::newRow("a folder") << "." << -1 << ParamFile::Status::NotAFile;
#ifdef Q_OS_UNIX
    // A FIFO with no writer blocks a plain open for reading, so this row hangs instead of failing
    // unless read refuses it as NotAFile first.
    QTest::newRow("a named pipe nobody writes") << "pipe.esc" << kFifo << ParamFile::Status::NotAFile;
#endif
    QTest::newRow("empty file") << "empty.esc" << 0 << ParamFile::Status::TooShort;
    // One byte short of a block: read must not fill 23 of the 24 places.
    QTest::newRow("23 bytes") << "short.esc" << 23 << ParamFile::Status::TooShort;
}

// A file too short to hold a block is refused as a whole rather than half
// applied: the window's lists keep what they showed.
void tst_ParamFile::readRefusesWhatIsNoParameterFile()
{
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(ParamFile::Status, status);

    // Keeps an empty name empty instead of joining it to the folder, which would name the folder
    // itself.
    const QString file = name.isEmpty() ? QString() : path(name);
    if (size >= 0)
        writeFile(file, bytesFrom(1, size));
#ifdef Q_OS_UNIX
    if (size == kFifo)
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
#endif
    // 0xAA is a value no row writes, since rows hold only bytes 1 to 23, so any partial copy shows
    // in the comparison below.
    ParamBlock block;
    block.fill(0xAA);
    QCOMPARE(ParamFile::read(file, block).status, status);
    ParamBlock untouched;
    untouched.fill(0xAA);
    QCOMPARE(block, untouched);
}

void tst_ParamFile::readParametersNamesTheFirstForeignByte_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("detail"); // %1: the path; empty: read

    QByteArray between(24, '\0');
    between[4] = char(33); // Neutral Brake, shown as 32%
    // Byte 0 holds 16, a valid drive frequency, so the report has to point past it, at byte 7.
    QByteArray outOfRange(24, '\0');
    outOfRange[0] = char(16);
    outOfRange[7] = char(48); // Forward Speed below 50%
    outOfRange[9] = char(6);

    // All zeros is accepted even though a zero Drive Frequency selects nothing in the lists, so
    // this check is looser than the lists' own selection.
    QTest::newRow("24 zero bytes") << QByteArray(24, '\0') << QString();
    QTest::newRow("a value between two choices") << between << QString();
    QTest::newRow("a value below its list")
        << outOfRange << QStringLiteral("%1 is not a parameter file: byte 7 (0x30) is no choice of \"Forward Speed\".");
    // Text starting with ':' is refused on its first byte, reported as 0x3A.
    QTest::newRow("a hex record file")
        << QByteArray(":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\n")
        << QStringLiteral("%1 is not a parameter file: byte 0 (0x3A) is no choice of \"Drive Frequency\".");
    QTest::newRow("a picture") << pngPicture()
                               << QStringLiteral("%1 is not a parameter file: byte 0 (0x89) is no choice of \"Drive "
                                                 "Frequency\".");
    // Fewer than 24 bytes get their own wording, which states the size found.
    QTest::newRow("5 bytes") << QByteArray(5, '\0')
                             << QStringLiteral("%1 is not a parameter file: it holds 5 bytes; a parameter file holds 24.");
}

// The window and lumetra-cli say in the same words which byte shows that a
// file is something else; its bytes are not handed on.
void tst_ParamFile::readParametersNamesTheFirstForeignByte()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, detail);

    writeFile(path("f.esc"), bytes);
    ParamBlock block;
    block.fill(0xAA);
    // On refusal the block must stay as it was, exactly as with read.
    const ParamFile::Result result = ParamFile::readParameters(path("f.esc"), block);
    if (detail.isEmpty()) {
        QVERIFY(result.ok());
        // An accepted file hands on its first 24 bytes unchanged.
        QCOMPARE(bytesOf(block), bytes.left(24));
        return;
    }
    QVERIFY(result.isNoParameterFile());
    // message puts the path it is given where the row holds %1.
    QCOMPARE(result.message(path("f.esc")), detail.arg(path("f.esc")));
    ParamBlock untouched;
    untouched.fill(0xAA);
    QCOMPARE(block, untouched);
}

void tst_ParamFile::saveOverALongerFileLeaves24Bytes()
{
    // save makes the block the whole file, so nothing of the old 48 bytes remains.
    writeFile(path("p.esc"), bytesFrom(100, 48));
    QVERIFY(ParamFile::save(path("p.esc"), blockOf(bytesFrom(1, 24))).ok());
    QCOMPARE(readFile(path("p.esc")), bytesFrom(1, 24));
}

void tst_ParamFile::saveCreatesANewFile()
{
    // ParamBlock{} is value-initialised, so 24 zero bytes must land on disk.
    QVERIFY(ParamFile::save(path("new.esc"), ParamBlock{}).ok());
    QCOMPARE(readFile(path("new.esc")), QByteArray(24, '\0'));
    // Only the new file exists afterwards; no helper file is left in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"new.esc"});
}

void tst_ParamFile::saveRefusesAReadOnlyFile()
{
    writeFile(path("ro.esc"), bytesFrom(100, 48));
    makeReadOnly(path("ro.esc"));
    // The refusal has to come before anything touches the old 48 bytes, which the next check
    // confirms.
    const ParamFile::Result result = ParamFile::save(path("ro.esc"), ParamBlock{});
    QCOMPARE(result.status, ParamFile::Status::WriteFailed);
    QCOMPARE(readFile(path("ro.esc")), bytesFrom(100, 48));
}

void tst_ParamFile::saveIntoAMissingFolderCreatesNothing()
{
    // The parent folder does not exist; save must create neither it nor the file.
    const QString file = path("missing/p.esc");
    QCOMPARE(ParamFile::save(file, ParamBlock{}).status, ParamFile::Status::WriteFailed);
    QVERIFY(!QFileInfo::exists(file));
}

void tst_ParamFile::overwriteKeepsTheBytesAfterTheBlock()
{
    writeFile(path("p.esc"), bytesFrom(100, 48));
    // Owner-only read and write differs from the usual default mode, so a write that recreated the
    // file would show up in the comparison with before.
    QVERIFY(QFile::setPermissions(path("p.esc"), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    const QFileDevice::Permissions before = QFile::permissions(path("p.esc"));
    QVERIFY(ParamFile::overwrite(path("p.esc"), blockOf(bytesFrom(1, 24))).ok());
    // Bytes 0 to 23 are replaced, while bytes 24 to 47, which hold 124 to 147, stay.
    QCOMPARE(readFile(path("p.esc")), bytesFrom(1, 24) + bytesFrom(124, 24));
    QCOMPARE(QFile::permissions(path("p.esc")), before);
#ifdef Q_OS_UNIX
    // permissions() also reports the flags for the current user, so only the nine owner, group and
    // other bits are compared exactly.
    const auto modeBits = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                          | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                          | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(path("p.esc")) & modeBits, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#endif
    // No temporary or backup file is left beside the target.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"p.esc"});
}

void tst_ParamFile::overwriteGrowsAShortFileTo24Bytes()
{
    // A 10-byte file lies wholly under the block, so nothing of it remains and the file ends up 24
    // bytes long.
    writeFile(path("p.esc"), bytesFrom(100, 10));
    QVERIFY(ParamFile::overwrite(path("p.esc"), blockOf(bytesFrom(1, 24))).ok());
    QCOMPARE(readFile(path("p.esc")), bytesFrom(1, 24));
}

// A file longer than any parameter file (a firmware image or a disk image
// chosen by mistake) has its first 24 bytes written where they are: no copy
// of the rest is made beside it, which for gigabytes would hold the window
// as long and need the room twice.
void tst_ParamFile::overwriteOfAHugeFileCopiesNothing()
{
    QFile huge(path("huge.esc"));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    QVERIFY(huge.write(bytesFrom(100, 48)));
    // One byte past kMaxCopiedBytes, the smallest size that must take the no-copy path; resize
    // extends with zeros that are not written out one by one.
    QVERIFY(huge.resize(ParamFile::kMaxCopiedBytes + 1));
    QVERIFY(huge.seek(ParamFile::kMaxCopiedBytes));
    // A marker in the last byte proves that the far end of the file is kept.
    QVERIFY(huge.putChar('\x42'));
    huge.close();
#ifdef Q_OS_UNIX
    struct stat before{};
    QCOMPARE(::stat(QFile::encodeName(path("huge.esc")).constData(), &before), 0);
#endif

    QVERIFY(ParamFile::overwrite(path("huge.esc"), blockOf(bytesFrom(1, 24))).ok());

    QVERIFY(huge.open(QIODevice::ReadOnly));
    QCOMPARE(huge.size(), ParamFile::kMaxCopiedBytes + 1);
    QCOMPARE(huge.read(48), bytesFrom(1, 24) + bytesFrom(124, 24));
    QVERIFY(huge.seek(ParamFile::kMaxCopiedBytes));
    QCOMPARE(huge.read(1), QByteArray("\x42"));
#ifdef Q_OS_UNIX
    struct stat after{};
    QCOMPARE(::stat(QFile::encodeName(path("huge.esc")).constData(), &after), 0);
    // The same inode shows the file was written in place rather than replaced by a new one.
    QCOMPARE(after.st_ino, before.st_ino);
    // No more disk blocks than before, so the zeroed gap was not filled in by copying.
    QVERIFY(after.st_blocks <= before.st_blocks);
#endif
    // Hidden entries are listed too, so a dot-named temporary file would be caught.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"huge.esc"});
}

void tst_ParamFile::overwriteNeedsAnExistingWritableFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("readOnly");

    QTest::newRow("no file chosen") << QString() << false << false;
    QTest::newRow("missing file") << "gone.esc" << false << false;
    QTest::newRow("read-only file") << "ro.esc" << true << true;
}

void tst_ParamFile::overwriteNeedsAnExistingWritableFile()
{
    QFETCH(QString, name);
    QFETCH(bool, exists);
    QFETCH(bool, readOnly);

    const QString file = name.isEmpty() ? QString() : path(name);
    if (exists)
        writeFile(file, bytesFrom(100, 48));
    if (readOnly)
        makeReadOnly(file);

    // Unlike save, overwrite never creates a file, and it reports a read-only file as CannotOpen
    // rather than WriteFailed.
    QCOMPARE(ParamFile::overwrite(file, blockOf(bytesFrom(1, 24))).status, ParamFile::Status::CannotOpen);
    if (exists)
        QCOMPARE(readFile(file), bytesFrom(100, 48));
    else
        QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

// Read applies the file to the lists; Overwrite stores what the lists show:
// values between two choices fall to the choice they select, values that
// select nothing become 0, and the two lists that keep their selection store
// what they showed before the Read.
void tst_ParamFile::readThenOverwriteNormalisesTheBlock()
{
    const QByteArray block = QByteArray::fromRawData(
        "\x00\x11\x19\x33\x21\x32\x64\x31\x3c\x09\x14\x3c"
        "\x4e\xb4\x02\x01\x1f\x50\x00\x19\x15\x14\x5c\x0b", 24);
    const QByteArray normalised = QByteArray::fromRawData(
        "\x00\x11\x00\x32\x20\x32\x64\x32\x32\x03\x00\x3c"
        "\x4e\xb4\x00\x01\x00\x50\x00\x19\x00\x14\x00\x00", 24);
    const QByteArray tail = bytesFrom(200, 24);
    writeFile(path("p.esc"), block + tail);

    ParamBlock stored{};
    // read alone copies the bytes; the normalising comes from apply followed by collect.
    QVERIFY(ParamFile::read(path("p.esc"), stored).ok());
    ParamChoices lists;
    const int mode = ParamTable::findLabel("Operation Mode");
    // Operation Mode starts on N/F/R, so a mode byte that selects nothing keeps that choice, and
    // collect stores it.
    lists.select(mode, ParamTable::findChoice(mode, "N/F/R"));
    lists.apply(stored);
    QVERIFY(ParamFile::overwrite(path("p.esc"), lists.collect()).ok());

    // Compared as spaced hex so a failure shows which byte differs.
    QCOMPARE(readFile(path("p.esc")).toHex(' '), (normalised + tail).toHex(' '));
}

// A disk that fills up half-way through: the temporary copy fails, the old
// file stays as it was and no stray file is left next to it.
void tst_ParamFile::failedOverwriteLeavesTheOldFileWhole()
{
#ifdef Q_OS_UNIX
    // 48 × 4096 = 196608 bytes, three times the 64 KiB limit set below, so no full copy of the
    // file can be written.
    const QByteArray original = bytesFrom(7, 48).repeated(4096);
    writeFile(path("big.esc"), original);

    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    // Going past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; while it is
    // ignored, the write fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
    const ParamFile::Result result = ParamFile::overwrite(path("big.esc"), ParamBlock{});
    // Limit and handler are restored before any check, since a failing QCOMPARE returns at once
    // and would leave them in force.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(result.status, ParamFile::Status::WriteFailed);
    // The failure carries a detail text for the message.
    QVERIFY(!result.detail.isEmpty());
    QVERIFY(readFile(path("big.esc")) == original);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"big.esc"});
#else
    QSKIP("needs a file-size limit to make the write fail");
#endif
}

void tst_ParamFile::writingKeepsLinksAndPermissions_data()
{
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("hardLink"); // else a symbolic link names the file

    QTest::newRow("save, file with a second hard link") << false << true;
    QTest::newRow("overwrite, file with a second hard link") << true << true;
    QTest::newRow("save through a symbolic link") << false << false;
    QTest::newRow("overwrite through a symbolic link") << true << false;
}

// The file keeps every name it had and its permissions: both names show the
// new block, and a symbolic link stays a link to the file.
void tst_ParamFile::writingKeepsLinksAndPermissions()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, overwrite);
    QFETCH(bool, hardLink);

    const QString file = path("car.esc");
    const QString other = path("other.esc");
    writeFile(file, bytesFrom(100, 48));
    const auto mode = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    QVERIFY(QFile::setPermissions(file, mode));
    if (hardLink)
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    else
        QVERIFY(QFile::link(file, other));

    // With a hard link the file is written by its own name; with a symbolic link the path handed
    // on is the link.
    const QString written = hardLink ? file : other;
    const ParamBlock block = blockOf(bytesFrom(1, 24));
    QVERIFY(overwrite ? ParamFile::overwrite(written, block).ok() : ParamFile::save(written, block).ok());

    const QByteArray expected = overwrite ? bytesFrom(1, 24) + bytesFrom(124, 24) : bytesFrom(1, 24);
    QCOMPARE(readFile(file), expected);
    QCOMPARE(readFile(other), expected);
    QCOMPARE(QFileInfo(other).isSymLink(), !hardLink);
    struct stat status{};
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &status), 0);
    // A count of 2 shows the second hard link still names the same file; a file recreated under
    // one name would no longer share it.
    QCOMPARE(int(status.st_nlink), hardLink ? 2 : 1);
    // 0640 is ReadOwner, WriteOwner and ReadGroup as set above.
    QCOMPARE(int(status.st_mode & 07777), 0640);
    // Hidden and System entries are counted too, so exactly the two names may remain, with no
    // temporary or dangling entry.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
#else
    QSKIP("hard links and permission bits as on POSIX systems");
#endif
}

// An administrator saving a user's file leaves it the user's.
void tst_ParamFile::anotherUsersFileKeepsItsOwner()
{
#ifdef Q_OS_UNIX
    // Only root can give a file to another user and write it, so the test is skipped otherwise.
    if (::geteuid() != 0)
        QSKIP("only an administrator can write another user's file and give a file away");
    const QString file = path("car.esc");
    writeFile(file, bytesFrom(100, 48));
    const QByteArray name = QFile::encodeName(file);
    // Hands the file to uid and gid 65534 before root writes it.
    QCOMPARE(::chown(name.constData(), 65534, 65534), 0);

    // Both write paths run, save last, so each one has to keep the owner.
    QVERIFY(ParamFile::overwrite(file, blockOf(bytesFrom(1, 24))).ok());
    QVERIFY(ParamFile::save(file, blockOf(bytesFrom(2, 24))).ok());

    QCOMPARE(readFile(file), bytesFrom(2, 24));
    struct stat status{};
    QCOMPARE(::stat(name.constData(), &status), 0);
    QCOMPARE(int(status.st_uid), 65534);
    QCOMPARE(int(status.st_gid), 65534);
#else
    QSKIP("owners as on POSIX systems");
#endif
}

void tst_ParamFile::messagesNameTheFailure()
{
    ParamBlock block{};
    // With no path the message is only the title.
    QCOMPARE(ParamFile::read(QString(), block).message(QString()), QStringLiteral("Read File Error!"));
    // For a folder the title is followed by a blank line, the path and the reason.
    QCOMPARE(ParamFile::read(QStringLiteral("."), block).message(QStringLiteral(".")),
             QStringLiteral("Read File Error!\n\n.\nIt is a folder, not a regular file."));
    const QString writeText = ParamFile::save(path("missing/p.esc"), block).message(path("missing/p.esc"));
    // Only the path is required in the write failure text; the rest of the wording is left open.
    QVERIFY2(writeText.contains(path("missing/p.esc")), qPrintable(writeText));
}

// Runs the tests under a QCoreApplication, with no window.
QTEST_GUILESS_MAIN(tst_ParamFile)
#include "tst_ParamFile.moc"

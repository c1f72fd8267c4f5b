/*
 * Runs lumetra-cli "params" as a separate process and checks its show, set, new, diff and help
 * commands against parameter files built byte by byte here. Most tests write files into the fresh
 * temporary folder that init() makes, call runParams(), then compare the exit code, the printed or
 * error text, and the file's bytes afterwards. sampleFile() holds bytes that show no choice, so
 * set refuses it unless forced, while newFile() is exactly the block that "new" writes when
 * nothing is named. The exit codes expected are 0 for success or no differences, 1 for differences
 * or a file that cannot be read or made, and 2 for refused input.
 */
#include "support/CliProcess.h"
#include "support/TestFiles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// A run of lumetra-cli params, with what it wrote as text.
struct ParamsRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

ParamsRun runParams(const QStringList &arguments, CliProcess::User user = CliProcess::User::Tester)
{
    // "params" always comes first, so arguments begin with the subcommand (show, set, new, diff)
    // or an option such as --help.
    const CliRun run = runCli(QStringList{"params"} + arguments, user);
    // Lines of text, which a Windows console ends with CR LF.
    const QString out = QString::fromUtf8(run.out).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Only the output is normalised; err is kept as captured, and tests compare it whole, final
    // "\n" included.
    return {run.exitCode, out, QString::fromUtf8(run.err)};
}

// Drive Frequency 16 kHz, Neutral Brake 33 (shows 32%), Forward Speed 48
// (shows nothing), Operation Mode 9 (no choice), then 24 bytes of tail.
QByteArray sampleFile()
{
    // Zero-filled, so every byte not set below reads 0; these first 24 bytes are the parameter
    // block.
    QByteArray bytes(24, '\0');
    bytes[0] = char(16);
    bytes[4] = char(33);
    bytes[7] = char(48);
    // Byte 8 is Reverse Speed (50, as in newFile()), byte 18 Turbo On Slope (3 deg/0.1s) and byte
    // 23 FZ Adjust (5%), as the show tests expect.
    bytes[8] = char(50);
    bytes[9] = char(9);
    bytes[18] = char(3);
    bytes[23] = char(5);
    // 48 bytes in all: the 0x7e tail lets the set test prove bytes after the block are kept, and
    // the new test that they are dropped.
    return bytes + QByteArray(24, '\x7e');
}

// What "params new" writes where nothing is named: 8 kHz, 1 kHz, 1 kHz, 0%,
// 0%, 0%, Full Brake 100%, Forward Speed 100%, Reverse Speed 50%, N/F/B (5),
// 3.2V/Cell (32), every boost, turbo and limiter off, slopes 1 deg/0.1s,
// FZ Adjust 5%.
QByteArray newFile()
{
    // fromHex skips the spaces, giving exactly 24 bytes, one per parameter, and no tail.
    return QByteArray::fromHex("08 01 01 00 00 00 64 64 32 05 20 00 00 00 00 00 00 00 01 01 00 00 00 05");
}

// The start of a hex record file: ':' (0x3A) is no drive frequency.
QByteArray firmwareFile()
{
    // Its byte 0 is ':', which the CLI reports as 0x3A with no Drive Frequency choice, so diff
    // refuses it with exit 2.
    return QByteArrayLiteral(":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\n:00000001FF\n");
}

} // namespace

class tst_ParamsCli : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void showJsonListsTheBlockInOrder();
    void showPrintsLabelsAndChoices();
    void setRewritesTheBlockAndKeepsTheTail();
    void newSavesTheNamedChoices();
    // Each _data slot supplies rows; the slot of the same name runs once per row.
    void diffListsTheParametersThatDiffer_data();
    void diffListsTheParametersThatDiffer();
    void diffJsonGivesBothSides();
    void unknownLabelOrChoiceIsRefused_data();
    void unknownLabelOrChoiceIsRefused();
    void unreadableFileIsReported();
    void aFolderThatTakesNoNewFilesKeepsItsFilesWritable();
    void helpDescribesTheCommand();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Replaced by init() before every test, which deletes the previous folder and its files, so no
    // test sees another's files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_ParamsCli::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_ParamsCli::showJsonListsTheBlockInOrder()
{
    writeFile(path("p.esc"), sampleFile());
    const ParamsRun run = runParams({"show", path("p.esc"), "--json"});
    QCOMPARE(run.exitCode, 0);
    // The JSON is printed one object per line with this exact spacing, so the text is matched
    // literally before it is parsed.
    QVERIFY2(run.out.contains(QStringLiteral(R"({"byte": 0, "label": "Drive Frequency", "value": 16, "choice": "16 kHz"})")),
             qPrintable(run.out));

    QJsonParseError error{};
    const QJsonArray array = QJsonDocument::fromJson(run.out.toUtf8(), &error).array();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // Only the 24-byte block is listed; the 0x7e tail adds no entries.
    QCOMPARE(array.size(), 24);
    for (int i = 0; i < array.size(); ++i)
        QCOMPARE(array[i].toObject()["byte"].toInt(), i);
    const QJsonObject neutralBrake = array[4].toObject();
    QCOMPARE(neutralBrake["label"].toString(), QStringLiteral("Neutral Brake"));
    QCOMPARE(neutralBrake["value"].toInt(), 33);
    // 33 is not the value set writes for 32% (a forced set turns it into 32), yet show still names
    // 32%.
    QCOMPARE(neutralBrake["choice"].toString(), QStringLiteral("32%"));
    // A byte with no choice gets a null "choice", while "value" still carries the raw byte.
    QVERIFY(array[7].toObject()["choice"].isNull());
    QVERIFY(array[9].toObject()["choice"].isNull());
    QCOMPARE(array[9].toObject()["value"].toInt(), 9);
    QCOMPARE(array[23].toObject()["choice"].toString(), QStringLiteral("5%"));
}

void tst_ParamsCli::showPrintsLabelsAndChoices()
{
    writeFile(path("p.esc"), sampleFile());
    const ParamsRun run = runParams({"show", path("p.esc")});
    QCOMPARE(run.exitCode, 0);
    // SkipEmptyParts drops the empty piece after the final newline, so 24 means one line per
    // parameter.
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 24);
    // simplified() collapses the column padding, so only the label and the choice text are
    // checked.
    QCOMPARE(lines[0].simplified(), QStringLiteral("Drive Frequency 16 kHz"));
    // A byte with no choice prints its label alone.
    QCOMPARE(lines[7].simplified(), QStringLiteral("Forward Speed"));
    QCOMPARE(lines[18].simplified(), QStringLiteral("Turbo On Slope 3 deg/0.1s"));
}

// A byte that is no choice of its parameter (Forward Speed 48) marks some
// other kind of file: refused, unless forced. Forced, as Read then Overwrite
// in the window: the block is normalised, the named choices replace what was
// read, the bytes after the block stay.
void tst_ParamsCli::setRewritesTheBlockAndKeepsTheTail()
{
    writeFile(path("p.esc"), sampleFile());
    const ParamsRun refused = runParams({"set", path("p.esc"), "Drive Frequency=32 kHz"});
    QCOMPARE(refused.exitCode, 2);
    QCOMPARE(refused.err, QStringLiteral("lumetra-cli params: %1 is not a parameter file: byte 7 (0x30) is no choice of "
                                         "\"Forward Speed\". Nothing was written; --force writes the parameters over "
                                         "its first 24 bytes anyway.\n").arg(path("p.esc")));
    // Refused means untouched: the file is byte for byte the same, tail included.
    QCOMPARE(readFile(path("p.esc")), sampleFile());

    // Labels and choices are matched regardless of case, as "operation mode=r/f/b" shows.
    const ParamsRun run = runParams({"set", path("p.esc"), "Drive Frequency=32 kHz", "operation mode=r/f/b", "--force"});
    QCOMPARE(run.exitCode, 0);

    // Byte 0 becomes 24 for 32 kHz, byte 4 goes from 33 to 32, the no-choice byte 7 becomes 0 and
    // byte 9 becomes 2 for R/F/B; bytes 8, 18, 23 and the tail stay.
    QByteArray expected = sampleFile();
    expected[0] = char(24);
    expected[4] = char(32);
    expected[7] = char(0);
    expected[9] = char(2);
    // Comparing spaced hex text makes a failure message show which byte differs.
    QCOMPARE(readFile(path("p.esc")).toHex(' '), expected.toHex(' '));
}

void tst_ParamsCli::newSavesTheNamedChoices()
{
    writeFile(path("p.esc"), sampleFile());
    // new ignores what the existing file held and starts from the defaults of newFile().
    const ParamsRun run = runParams({"new", path("p.esc"), "Cut Off Voltage=None", "Rev Limiter=100000"});
    QCOMPARE(run.exitCode, 0);

    // Cut Off Voltage None is stored as 0 at byte 10 and Rev Limiter 100000 as 91 at byte 22; the
    // result is 24 bytes, so the sample's tail is gone.
    QByteArray expected = newFile();
    expected[10] = char(0);
    expected[22] = char(91);
    QCOMPARE(readFile(path("p.esc")).toHex(' '), expected.toHex(' '));

    // Every parameter of a new file shows a value.
    QCOMPARE(runParams({"new", path("fresh.esc")}).exitCode, 0);
    QCOMPARE(readFile(path("fresh.esc")).toHex(' '), newFile().toHex(' '));
    const ParamsRun shown = runParams({"show", path("fresh.esc"), "--json"});
    const QJsonArray array = QJsonDocument::fromJson(shown.out.toUtf8()).array();
    QCOMPARE(array.size(), 24);
    for (const QJsonValue &entry : array)
        QVERIFY2(entry.toObject()["choice"].isString(), qPrintable(shown.out));
}

void tst_ParamsCli::diffListsTheParametersThatDiffer_data()
{
    QTest::addColumn<QByteArray>("second");  // the first is newFile()
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");  // %1: the second file's path

    QByteArray changed = newFile();
    changed[4] = char(33);  // Neutral Brake, shown as 32%
    changed[6] = char(50);  // Full Brake
    changed[23] = char(0);  // FZ Adjust: no choice
    // Bytes after the block are not compared, so a 124-byte copy gives exit 0 and prints nothing.
    QTest::newRow("the same block, a longer file") << newFile() + QByteArray(100, '\x55') << 0 << QString() << QString();
    // Exit 1 marks differences. The label and the first file's choice are padded to 24 columns; a
    // byte that is not its choice's exact value adds "(byte N)", and one with no choice shows "(no
    // choice, byte N)".
    QTest::newRow("three parameters differ")
        << changed << 1
        << QStringLiteral("Neutral Brake           0%                      32% (byte 33)\n"
                          "Full Brake              100%                    50%\n"
                          "FZ Adjust               5%                      (no choice, byte 0)\n")
        << QString();
    // The same refusal as set gives, but without the --force hint, since diff writes nothing.
    QTest::newRow("a firmware file") << firmwareFile() << 2 << QString()
                                     << QStringLiteral("lumetra-cli params: %1 is not a parameter file: byte 0 (0x3A) "
                                                       "is no choice of \"Drive Frequency\".\n");
    // The length is checked before any byte: the first 10 bytes of newFile() are otherwise valid.
    QTest::newRow("a short file") << newFile().left(10) << 2 << QString()
                                  << QStringLiteral("lumetra-cli params: %1 is not a parameter file: it holds 10 "
                                                    "bytes; a parameter file holds 24.\n");
}

void tst_ParamsCli::diffListsTheParametersThatDiffer()
{
    QFETCH(QByteArray, second);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    writeFile(path("a.esc"), newFile());
    writeFile(path("b.esc"), second);
    const ParamsRun run = runParams({"diff", path("a.esc"), path("b.esc")});
    // Texts are compared before the exit code, so a failing row shows what was printed.
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err.isEmpty() ? QString() : err.arg(path("b.esc")));
    QCOMPARE(run.exitCode, exitCode);
}

void tst_ParamsCli::diffJsonGivesBothSides()
{
    QByteArray changed = newFile();
    changed[9] = char(0);  // Operation Mode R/F/R
    writeFile(path("a.esc"), newFile());
    writeFile(path("b.esc"), changed);

    const ParamsRun run = runParams({"diff", path("a.esc"), path("b.esc"), "--json"});
    QCOMPARE(run.exitCode, 1);
    // Only the differing parameter appears, with value and choice from each file under "a" and
    // "b".
    QCOMPARE(run.out, QStringLiteral("[\n  {\"byte\": 9, \"label\": \"Operation Mode\", \"a\": {\"value\": 5, \"choice\": "
                                     "\"N/F/B\"}, \"b\": {\"value\": 0, \"choice\": \"R/F/R\"}}\n]\n"));

    const ParamsRun same = runParams({"diff", path("a.esc"), path("a.esc"), "--json"});
    QCOMPARE(same.exitCode, 0);
    // With no differences the brackets are still printed, on two lines, and remain a valid JSON
    // array.
    QCOMPARE(same.out, QStringLiteral("[\n]\n"));
    QVERIFY(QJsonDocument::fromJson(same.out.toUtf8()).isArray());

    // A missing file makes diff exit with 2, whereas show reports one with exit 1.
    QCOMPARE(runParams({"diff", path("a.esc"), path("gone.esc"), "--json"}).exitCode, 2);
}

void tst_ParamsCli::unknownLabelOrChoiceIsRefused_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("assignment");
    QTest::addColumn<QString>("listed"); // one of the valid texts the refusal lists

    QTest::newRow("set, unknown label") << "set" << "Drive Freq=16 kHz" << "Neutral Brake Frequency";
    QTest::newRow("set, unknown choice") << "set" << "Drive Frequency=17 kHz" << "18 kHz";
    QTest::newRow("new, unknown label") << "new" << "Top Speed=100%" << "FZ Adjust";
    // Without "=" the refusal shows the expected LABEL=CHOICE form.
    QTest::newRow("set, no choice") << "set" << "Reverse Speed" << "LABEL=CHOICE";
}

void tst_ParamsCli::unknownLabelOrChoiceIsRefused()
{
    QFETCH(QString, command);
    QFETCH(QString, assignment);
    QFETCH(QString, listed);

    writeFile(path("p.esc"), sampleFile());
    // A valid assignment comes first, so the whole command must stop with nothing written. set
    // would also refuse sampleFile() without --force, with the same exit 2, so only the listed
    // text shows which refusal fired.
    const ParamsRun run = runParams({command, path("p.esc"), "Full Brake=50%", assignment});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(listed), qPrintable(run.err));
    QCOMPARE(readFile(path("p.esc")), sampleFile());
}

void tst_ParamsCli::unreadableFileIsReported()
{
    const ParamsRun missing = runParams({"show", path("gone.esc")});
    QCOMPARE(missing.exitCode, 1);
    // A missing file is a read failure, exit 1, not a refusal.
    QVERIFY2(missing.err.contains("Read File Error!"), qPrintable(missing.err));

    writeFile(path("short.esc"), QByteArray(10, '\x01'));
    const ParamsRun tooShort = runParams({"set", path("short.esc"), "Full Brake=50%"});
    QCOMPARE(tooShort.exitCode, 2);
    // A short file is refused with exit 2 and its length named, and set leaves it as it was.
    QVERIFY2(tooShort.err.contains("10 bytes"), qPrintable(tooShort.err));
    QCOMPARE(readFile(path("short.esc")), QByteArray(10, '\x01'));
}

// A shared folder or a card where the user may change files but not make new
// ones: set and new write the file itself, and only a new file is refused.
void tst_ParamsCli::aFolderThatTakesNoNewFilesKeepsItsFilesWritable()
{
#ifdef Q_OS_UNIX
    writeFile(path("p.esc"), sampleFile());
    CliProcess::User user = CliProcess::User::Tester;
    const auto folderOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // Root ignores permission bits, so as root the file is handed to nobody and the CLI runs as
    // nobody, making the folder's missing write bit count.
    if (::geteuid() == 0) {
        QCOMPARE(::chown(QFile::encodeName(path("p.esc")).constData(), CliProcess::kNobody, CliProcess::kNobody), 0);
        user = CliProcess::User::Nobody;
    }
    // Read and search for everyone but no write: files inside may be changed, but none added,
    // removed or renamed.
    QVERIFY(QFile::setPermissions(m_dir->path(), folderOnly));
    // Gives the owner write permission back when the test ends, even on failure, so the temporary
    // folder can be removed.
    const auto unlock = qScopeGuard([this] {
        QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });

    // set must rewrite p.esc in place, since no other file can be made beside it.
    const ParamsRun set = runParams({"set", path("p.esc"), "Full Brake=50%", "--force"}, user);
    QVERIFY2(set.exitCode == 0, qPrintable(set.err));
    // Read, then written back: 33 stands for 32%, 48 and 9 show no choice.
    QByteArray expected = sampleFile();
    expected[4] = char(32);
    expected[6] = char(50);
    expected[7] = char(0);
    // Byte 9 becomes 0 here; the earlier set test named R/F/B and got 2.
    expected[9] = char(0);
    QCOMPARE(readFile(path("p.esc")).toHex(' '), expected.toHex(' '));

    // new also writes in place, shrinking the file from 48 bytes to the 24 of the block.
    const ParamsRun saved = runParams({"new", path("p.esc"), "FZ Adjust=3%"}, user);
    QVERIFY2(saved.exitCode == 0, qPrintable(saved.err));
    QByteArray fresh = newFile();
    fresh[23] = char(3);
    QCOMPARE(readFile(path("p.esc")).toHex(' '), fresh.toHex(' '));

    // Only making a file that does not exist needs the folder's write permission: exit 1, naming
    // the folder.
    const ParamsRun refused = runParams({"new", path("new.esc")}, user);
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains(QStringLiteral("No file can be made in %1").arg(m_dir->path())), qPrintable(refused.err));
    QStringList files{"p.esc"};

    // Only a file the user may not write is refused for want of permission;
    // a test run by the administrator has one to offer "nobody".
    if (user == CliProcess::User::Nobody) {
        writeFile(path("root.esc"), sampleFile());
        const ParamsRun denied = runParams({"new", path("root.esc")}, user);
        QCOMPARE(denied.exitCode, 1);
        QVERIFY2(denied.err.contains(QStringLiteral("Permission denied")), qPrintable(denied.err));
        // The refused file keeps its content.
        QCOMPARE(readFile(path("root.esc")), sampleFile());
        files.append("root.esc");
    }
    // No temporary or backup file may be left, hidden ones included; entryList sorts by name, so
    // the expected list is alphabetical.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden | QDir::System), files);
#else
    QSKIP("folder permissions as on POSIX systems");
#endif
}

void tst_ParamsCli::helpDescribesTheCommand()
{
    const ParamsRun run = runParams({"--help"});
    QCOMPARE(run.exitCode, 0);
    // The help also shows the defaults that "new" uses.
    for (const char *usage : {"params show FILE [--json]", "params set FILE LABEL=CHOICE", "params new FILE",
                              "params diff FILE1 FILE2 [--json]", "Full Brake 100%, Forward Speed 100%"})
        QVERIFY2(run.out.contains(QLatin1String(usage)), usage);
}

// Builds a main with a QCoreApplication; the moc include is needed because the Q_OBJECT class is
// defined in this .cpp.
QTEST_GUILESS_MAIN(tst_ParamsCli)
#include "tst_ParamsCli.moc"

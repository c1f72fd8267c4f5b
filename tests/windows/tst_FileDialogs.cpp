/*
 * Tests FileDialogs::make and FileFilter::refusedSaveName. The filter string alternates
 * descriptions and patterns split by |, and the tests check the name filters, default suffix and
 * modes it yields. A wildcard in a save name must be refused. Each pattern must remember the
 * folder of the file last accepted for it. Dialogs are built with no parent and inspected without
 * being shown. The last test runs under a SettingsFixture, where the first dialog for a pattern is
 * expected to open in the home folder.
 */
#include "core/common/FileFilter.h"
#include "support/SettingsFixture.h"
#include "support/TestFiles.h"
#include "windows/common/FileDialogs.h"

#include <QTemporaryDir>
#include <QtTest>

// The file dialogs' builder: the file-type lists as the windows keep them and
// the extension a bare name gets. The parameter window's tests open its
// dialogs through its buttons.
class tst_FileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void dialogsTakeTheirFileTypes_data();
    void dialogsTakeTheirFileTypes();
    void aWildcardIsNoNameToSaveInto_data();
    void aWildcardIsNoNameToSaveInto();
    void dialogsStartWhereTheirKindOfFileWasLastChosen();
};

// Each row gives a filter string and its starting pattern, then the name filters and default
// suffix the dialog must end up with. The pattern is appended in parentheses even when the
// description already names it. A *.* pattern gives no suffix. Patterns split by "; " end up split
// by a space, and a closing || adds no empty entry.
void tst_FileDialogs::dialogsTakeTheirFileTypes_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("one type") << "config Files (*.lmt)|*.lmt" << "*.lmt"
                              << QStringList{"config Files (*.lmt) (*.lmt)"} << "lmt";
    QTest::newRow("any file: no extension added") << "config Files (*.*)|*.*" << "*.*"
                                                  << QStringList{"config Files (*.*) (*.*)"} << "";
    QTest::newRow("two types, two patterns, closed by ||")
        << "Hex Files|*.hex; *.HEX|All Files|*.*||" << "*.hex"
        << QStringList{"Hex Files (*.hex *.HEX)", "All Files (*.*)"} << "hex";
}

void tst_FileDialogs::dialogsTakeTheirFileTypes()
{
    QFETCH(QString, filter);
    QFETCH(QString, pattern);
    QFETCH(QStringList, nameFilters);
    QFETCH(QString, suffix);

    // Only the Open purpose is checked here: a single existing file, accepted for opening, with
    // pattern details hidden from the type list.
    const auto open = FileDialogs::make(nullptr, FileDialogs::Purpose::Open, filter, pattern);
    QCOMPARE(open->nameFilters(), nameFilters);
    QCOMPARE(open->defaultSuffix(), suffix);
    QCOMPARE(open->fileMode(), QFileDialog::ExistingFile);
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    QVERIFY(open->testOption(QFileDialog::HideNameFilterDetails));
}

void tst_FileDialogs::aWildcardIsNoNameToSaveInto_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("refusal");

    // Shared tail of every refusal; the quoted file name goes in front of it.
    const QString typeAName = QStringLiteral(" is not a file name: * and ? stand for any characters.\n"
                                             "Type the name of the file to save.");
    QTest::newRow("star") << "/tmp/cars/*.esc" << "\"*.esc\"" + typeAName;
    QTest::newRow("question mark") << "/tmp/cars/car?.esc" << "\"car?.esc\"" + typeAName;
    // A wildcard in the folder part is not refused, since only the file name, car.esc here, is
    // judged.
    QTest::newRow("a file's name") << "/tmp/ca*rs/car.esc" << "";
}

void tst_FileDialogs::aWildcardIsNoNameToSaveInto()
{
    QFETCH(QString, path);
    QFETCH(QString, refusal);
    QCOMPARE(FileFilter::refusedSaveName(path), refusal);
}

// Home first; then, for each pattern, the folder of the file last chosen for it.
void tst_FileDialogs::dialogsStartWhereTheirKindOfFileWasLastChosen()
{
    SettingsFixture settings;
    QTemporaryDir cars;
    // A real file is written so the Open dialog, which takes existing files only, has something to
    // accept.
    const QString car = writeFile(cars.filePath(QStringLiteral("car.esc")), QByteArray(24, '\0'));
    const QString filter = QStringLiteral("config Files (*.esc)|*.esc");
    const auto first = FileDialogs::make(nullptr, FileDialogs::Purpose::Open, filter, QStringLiteral("*.esc"));
    QCOMPARE(first->directory().absolutePath(), QDir::homePath());
    first->selectFile(car);
    // QFileDialog::accept is protected, so it is called through QDialog, whose public accept is
    // virtual and still reaches the file dialog's override; accepting is what records the folder
    // for *.esc.
    static_cast<QDialog *>(first.get())->accept();

    // A Save dialog for the same pattern starts where the Open dialog accepted, so the folder is
    // kept per pattern, not per purpose.
    const auto again = FileDialogs::make(nullptr, FileDialogs::Purpose::Save, filter, QStringLiteral("*.esc"));
    QCOMPARE(again->directory().absolutePath(), cars.path());
    // A pattern never accepted still starts at home.
    const auto logs = FileDialogs::make(nullptr, FileDialogs::Purpose::Open, QStringLiteral("config Files (*.log)|*.log"),
                                        QStringLiteral("*.log"));
    QCOMPARE(logs->directory().absolutePath(), QDir::homePath());
    // Cancelling leaves the remembered folder as it was, as the next dialog shows.
    again->reject();
    const auto afterCancel = FileDialogs::make(nullptr, FileDialogs::Purpose::Open, filter, QStringLiteral("*.esc"));
    QCOMPARE(afterCancel->directory().absolutePath(), cars.path());
}

QTEST_MAIN(tst_FileDialogs)
#include "tst_FileDialogs.moc"

/*
 * Checks that the program's windows expose names, roles and descriptions through QAccessible.
 * makeWindow builds the main window, parameter window, graph window or about box, setting the
 * language first for the two that take one. spokenName reads the name a screen reader would
 * announce; for a combo box it prefers the labelling control's text over the box's own name. One
 * test walks each window's visible direct children and requires a name for each, and the others
 * check fixed tables of expected roles, names and descriptions for controls fetched with control()
 * by the string keys in the data rows.
 */
#include "support/SettingsFixture.h"
#include "support/WindowControls.h"

#include "windows/graph/GraphWindow.h"
#include "windows/main/AboutDialog.h"
#include "windows/main/MainWindow.h"
#include "windows/params/ParamWindow.h"
#include "core/app/Translations.h"

#include <QAccessible>
#include <QComboBox>
#include <QtTest>

#include <memory>

namespace {

// The name a screen reader gives a control. A list with a label is called
// by it: on Linux and macOS a list's own name is its current entry, as with
// the desktop's other toolkits, and what it is called comes through its label
// relation.
QString spokenName(QWidget *control)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
    // Only combo boxes consult the label relation; a combo box with no label relation falls
    // through to its own name, which on Linux and macOS is its current entry.
    if (iface->role() == QAccessible::ComboBox) {
        // Each relation is a pair of the related interface and the relation kind, so first.first
        // is the labelling control's interface.
        const auto labels = iface->relations(QAccessible::Label);
        if (!labels.isEmpty())
            return labels.first().first->text(QAccessible::Name);
    }
    return iface->text(QAccessible::Name);
}

QString description(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description);
}

QAccessible::Role role(QWidget *control)
{
    return QAccessible::queryAccessibleInterface(control)->role();
}

// Any key other than "main", "params" or "graph" gives the about box; japanese is used only for
// "main" and "params".
std::unique_ptr<QWidget> makeWindow(const QString &which, bool japanese)
{
    if (which == QLatin1String("main")) {
        SettingsFixture settings;
        // Only the English case writes a user language setting, and the window is built while the
        // fixture is still in scope.
        if (!japanese)
            settings.writeUser(SettingsFixture::languageIni("1"));
        return std::make_unique<MainWindow>();
    }
    if (which == QLatin1String("params")) {
        // The language is set on every call, English included, so one row's choice does not carry
        // over into a later row's window.
        Translations::use(japanese ? Translations::kJapanese : Translations::kEnglish);
        return std::make_unique<ParamWindow>();
    }
    // The graph window and the about box take no language here.
    if (which == QLatin1String("graph"))
        return std::make_unique<GraphWindow>();
    return std::make_unique<AboutDialog>();
}

} // namespace

class tst_AccessibleNames : public QObject
{
    Q_OBJECT
private slots:
    void everyShownControlIsNamed_data();
    void everyShownControlIsNamed();
    void paramListsAreNamedByTheirLabels();
    void paramControlsAreNamedInTheWindowsLanguage_data();
    void paramControlsAreNamedInTheWindowsLanguage();
    void graphControlsAreNamed_data();
    void graphControlsAreNamed();
};

void tst_AccessibleNames::everyShownControlIsNamed_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("caption");

    // The caption is the window's own accessible name, compared exactly; the about box's caption
    // ends in a space.
    QTest::newRow("main, Japanese") << "main" << true << "Lumetra";
    QTest::newRow("main, English") << "main" << false << "Lumetra";
    QTest::newRow("parameters, Japanese") << "params" << true << "Parameter View";
    QTest::newRow("parameters, English") << "params" << false << "Parameter View";
    QTest::newRow("graph") << "graph" << false << "Graph";
    QTest::newRow("about box") << "about" << false << "About MERINDOR ";
}

void tst_AccessibleNames::everyShownControlIsNamed()
{
    QFETCH(QString, window);
    QFETCH(bool, japanese);
    QFETCH(QString, caption);

    const auto shown = makeWindow(window, japanese);
    shown->show();
    QCOMPARE(QAccessible::queryAccessibleInterface(shown.get())->text(QAccessible::Name), caption);
    int named = 0;
    // Only direct children are checked, and isVisibleTo skips any child the shown window keeps
    // hidden.
    for (QWidget *child : shown->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isVisibleTo(shown.get()))
            continue;
        // The failure message names the child by object name, or by class name when it has none.
        const QString what = child->objectName().isEmpty() ? QLatin1String(child->metaObject()->className())
                                                           : child->objectName();
        QVERIFY2(!spokenName(child).isEmpty(), qPrintable(what + QLatin1String(" has no name")));
        ++named;
    }
    // Guards against a vacuous pass: if no children were visible the loop would check nothing, and
    // named would stay 0.
    QVERIFY(named > 3);
    shown->close();
}

void tst_AccessibleNames::paramListsAreNamedByTheirLabels()
{
    const struct
    {
        const char *list;
        const char *label;
    } lists[] = {
        {"1035", "Drive Frequency"}, {"1043", "Neutral Brake Frequency"}, {"1044", "Brake frequency"},
        {"1034", "Initial Speed"},   {"1020", "Neutral Brake"},           {"1025", "Initial Brake"},
        {"1027", "Boost Timing"},    {"1031", "Boost Start RPM"},         {"1036", "Boost End RPM"},
        {"1037", "Throttle Boost Control"}, {"1038", "Turbo Activation"}, {"1030", "Turbo Timing"},
        {"1023", "Full Brake"},      {"1045", "Forward Speed"},           {"1024", "Reverse Speed"},
        {"1019", "Operation Mode"},  {"1021", "Cut Off Voltage"},         {"1042", "Rev Limiter"},
        {"1039", "Turbo Start RPM"}, {"1028", "Turbo On Slope"},          {"1040", "Turbo Off Slope"},
        {"1032", "Turbo Start Time"}, {"1041", "Turbo Off Time"},         {"1065", "FZ Adjust"},
    };
    // Both languages expect the same label texts from the table.
    for (bool japanese : {true, false}) {
        const auto window = makeWindow(QStringLiteral("params"), japanese);
        window->show();
        for (const auto &l : lists) {
            auto *list = control<QComboBox>(*window, QLatin1String(l.list));
            // Named by its label, not by the entry it shows.
            list->setCurrentIndex(list->count() - 1);
            // The role is checked first because spokenName only uses the label relation for combo
            // boxes.
            QCOMPARE(role(list), QAccessible::ComboBox);
            QCOMPARE(spokenName(list), QLatin1String(l.label));
        }
        // Closing would ask what to do with the choices just changed.
        window->hide();
    }
}

void tst_AccessibleNames::paramControlsAreNamedInTheWindowsLanguage_data()
{
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    // The role column is an int, so enum values are stored as int here and compared through
    // int(::role(...)) in the test.
    const int button = QAccessible::Button;
    // The file box has no description in either language, so its rows expect an empty string.
    QTest::newRow("ja file box") << true << "1046" << int(QAccessible::EditableText)
                                 << QStringLiteral("パラメータファイル") << QString();
    QTest::newRow("ja Select File") << true << "1047" << button << QStringLiteral("ファイル選択")
                                    << QStringLiteral("読込みと上書きに使うパラメータファイルを選びます");
    QTest::newRow("ja Read") << true << "1048" << button << QStringLiteral("読込み")
                             << QStringLiteral("選んだファイルのパラメータをリストに読み込みます");
    QTest::newRow("ja Overwrite") << true << "1050" << button << QStringLiteral("上書き")
                                  << QStringLiteral("リストのパラメータを選んだファイルに上書きします");
    QTest::newRow("ja Save") << true << "1049" << button << QStringLiteral("保存")
                             << QStringLiteral("リストのパラメータを新しいファイルに保存します");
    QTest::newRow("ja Print") << true << "1063" << button << QStringLiteral("印刷")
                              << QStringLiteral("この画面を印刷します");

    QTest::newRow("en file box") << false << "1046" << int(QAccessible::EditableText) << "Parameter file"
                                 << QString();
    QTest::newRow("en Select File") << false << "1047" << button << "Select File"
                                    << "Chooses the parameter file that Read and Overwrite use";
    QTest::newRow("en Read") << false << "1048" << button << "Read"
                             << "Loads the chosen file's parameters into the lists";
    QTest::newRow("en Overwrite") << false << "1050" << button << "Overwrite"
                                  << "Writes the lists' parameters over the chosen file";
    QTest::newRow("en Save") << false << "1049" << button << "Save" << "Saves the lists' parameters in a new file";
    QTest::newRow("en Print") << false << "1063" << button << "Print" << "Prints a picture of this window";
}

void tst_AccessibleNames::paramControlsAreNamedInTheWindowsLanguage()
{
    QFETCH(bool, japanese);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    const auto window = makeWindow(QStringLiteral("params"), japanese);
    window->show();
    // The fetched QString named control hides the helper of the same name, hence the global
    // qualifier; ::role and ::description are qualified for the same reason.
    QWidget *widget = ::control(*window, control);
    QCOMPARE(int(::role(widget)), role);
    QCOMPARE(spokenName(widget), name);
    QCOMPARE(::description(widget), description);
    window->close();
}

void tst_AccessibleNames::graphControlsAreNamed_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    const int button = QAccessible::Button;
    // The two OPEN buttons share a caption, so the expected names and descriptions tell them apart
    // by log number and plot colour.
    QTest::newRow("1055 OPEN") << "1055" << button << "Open log 1" << "Chooses the data log drawn in red";
    QTest::newRow("1056 OPEN") << "1056" << button << "Open log 2" << "Chooses the data log drawn in blue";
    QTest::newRow("1057 Compare") << "1057" << button << "Compare"
                                  << "Lays the two logs over each other when they were recorded alike";
    // An empty string in the description column means the control must have no description at all.
    QTest::newRow("1054 Next") << "1054" << button << "Next" << "";
    QTest::newRow("1048 Throttle") << "1048" << button << "Throttle" << "";
    QTest::newRow("1010 log 1 path") << "1010" << int(QAccessible::EditableText) << "Log 1 file" << "";
    QTest::newRow("1011 log 2 path") << "1011" << int(QAccessible::EditableText) << "Log 2 file" << "";
    QTest::newRow("1058 red key") << "1058" << int(QAccessible::StaticText) << "Log 1 colour: red" << "";
    QTest::newRow("1059 blue key") << "1059" << int(QAccessible::StaticText) << "Log 2 colour: blue" << "";
    QTest::newRow("1060 grid") << "1060" << int(QAccessible::CheckBox) << "Grid" << "Draws a grid over the plots";
    QTest::newRow("1062 left channel") << "1062" << int(QAccessible::ComboBox) << "Left plot channel"
                                       << "The channel the left plot shows";
    QTest::newRow("1063 right channel") << "1063" << int(QAccessible::ComboBox) << "Right plot channel"
                                        << "The channel the right plot shows";
}

void tst_AccessibleNames::graphControlsAreNamed()
{
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, description);

    // Built directly rather than through makeWindow, since no language setting is involved.
    GraphWindow window;
    window.show();
    QWidget *widget = ::control(window, control);
    // The role is checked on every platform, even where the channel lists' names are skipped.
    QCOMPARE(int(::role(widget)), role);
#ifdef Q_OS_UNIX
    // The channel lists have no label, and a list's own name here is its
    // current entry: their description says what they are for.
    if (role != QAccessible::ComboBox)
        QCOMPARE(spokenName(widget), name);
#else
    QCOMPARE(spokenName(widget), name);
#endif
    // The description is checked on every platform, which is how the channel lists are identified
    // where their name is only their current entry.
    QCOMPARE(::description(widget), description);
    window.close();
}

QTEST_MAIN(tst_AccessibleNames)
#include "tst_AccessibleNames.moc"

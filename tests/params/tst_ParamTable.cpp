/*
 * Tests ParamTable, the fixed description of the 24 parameters with a label, a control number and
 * an ordered choice list for each byte place, together with ParamChoices, which holds a selected
 * index per parameter. apply turns a ParamBlock into selections and collect turns selections back
 * into a block, so the tests run both directions. The rows check how each list maps its byte: most
 * count list positions from 0, some from 1, Operation Mode runs in reverse and Cut Off Voltage
 * stores tenths of a volt. They also cover values between choices, bytes that select nothing, and
 * the two lists that keep their previous selection on such bytes.
 */
#include "core/params/ParamChoices.h"
#include "core/params/ParamTable.h"

#include <QtTest>

namespace {
// The index that stands for no selection.
constexpr int kNone = ParamChoices::kNone;

// Looks up a parameter's byte place by label; the assert catches a misspelt label in a data table,
// but only in debug builds, where Q_ASSERT is active.
int paramNamed(const char *label)
{
    const int param = ParamTable::findLabel(QString::fromUtf8(label));
    Q_ASSERT(param >= 0);
    return param;
}
}

class tst_ParamTable : public QObject
{
    Q_OBJECT

private slots:
    void listsHoldTheirChoicesInOrder_data();
    void listsHoldTheirChoicesInOrder();
    void shortListsReadExactly_data();
    void shortListsReadExactly();
    void applyingAByteSelectsItsChoice_data();
    void applyingAByteSelectsItsChoice();
    void eachParameterStoresItsChoiceAsItsByte_data();
    void eachParameterStoresItsChoiceAsItsByte();
    void everyChoiceSurvivesCollectAndApply();
    void freshListsCollectAsZeros();
    void lookUpsIgnoreCase();
};

void tst_ParamTable::listsHoldTheirChoicesInOrder_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    const struct
    {
        const char *label;
        int control;
        int count;
        const char *first;
        const char *last;
    } rows[] = {
        {"Drive Frequency", 1035, 24, "1 kHz", "32 kHz"},
        {"Neutral Brake Frequency", 1043, 25, "0.5 kHz", "32 kHz"},
        {"Brake frequency", 1044, 25, "0.5 kHz", "32 kHz"},
        {"Initial Speed", 1034, 26, "0%", "50%"},
        {"Neutral Brake", 1020, 51, "0%", "100%"},
        {"Initial Brake", 1025, 26, "0%", "50%"},
        {"Full Brake", 1023, 101, "0%", "100%"},
        {"Forward Speed", 1045, 26, "50%", "100%"},
        {"Reverse Speed", 1024, 4, "25%", "100%"},
        {"Operation Mode", 1019, 6, "N/F/B", "R/F/R"},
        {"Cut Off Voltage", 1021, 12, "None", "3.6V/Cell"},
        {"Boost Timing", 1027, 61, "0 deg", "60 deg"},
        {"Boost Start RPM", 1031, 79, "1000", "40000"},
        {"Boost End RPM", 1036, 181, "10000", "100000"},
        {"Throttle Boost Control", 1037, 2, "Off", "On"},
        {"Turbo Activation", 1038, 3, "Full throttle", "Full throttle & rpm"},
        {"Turbo Timing", 1030, 31, "0 deg", "30 deg"},
        {"Turbo Start RPM", 1039, 81, "10000", "50000"},
        {"Turbo On Slope", 1028, 25, "1 deg/0.1s", "25 deg/0.1s"},
        {"Turbo Off Slope", 1040, 25, "1 deg/0.1s", "25 deg/0.1s"},
        {"Turbo Start Time", 1032, 21, "Off", "1 sec"},
        {"Turbo Off Time", 1041, 21, "Off", "1 sec"},
        {"Rev Limiter", 1042, 92, "Off", "100000"},
        {"FZ Adjust", 1065, 10, "1%", "10%"},
    };
    // Rows are listed in byte order, so counting from 0 gives each row its byte place in the
    // block.
    int byte = 0;
    for (const auto &row : rows) {
        QTest::newRow(row.label) << byte++ << QString::fromUtf8(row.label) << row.control << row.count
                                 << QString::fromUtf8(row.first) << QString::fromUtf8(row.last);
    }
}

void tst_ParamTable::listsHoldTheirChoicesInOrder()
{
    QFETCH(int, byte);
    QFETCH(QString, label);
    QFETCH(int, control);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);

    // label, control and choices are all indexed by byte place.
    QCOMPARE(ParamTable::label(byte), label);
    QCOMPARE(ParamTable::control(byte), control);
    const QStringList &choices = ParamTable::choices(byte);
    QCOMPARE(choices.size(), count);
    QCOMPARE(choices.first(), first);
    QCOMPARE(choices.last(), last);
}

// The lists whose entries do not follow one step, in full.
void tst_ParamTable::shortListsReadExactly_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("expected");

    // 1 to 16 kHz in steps of 1, then 18 to 32 kHz in steps of 2: 16 + 8 = 24 entries.
    QTest::newRow("drive frequency skips 17 kHz")
        << "Drive Frequency"
        << QStringList{"1 kHz",  "2 kHz",  "3 kHz",  "4 kHz",  "5 kHz",  "6 kHz",  "7 kHz",  "8 kHz",
                       "9 kHz",  "10 kHz", "11 kHz", "12 kHz", "13 kHz", "14 kHz", "15 kHz", "16 kHz",
                       "18 kHz", "20 kHz", "22 kHz", "24 kHz", "26 kHz", "28 kHz", "30 kHz", "32 kHz"};
    // The same list with 0.5 kHz in front, 25 entries.
    QTest::newRow("brake frequency starts at 0.5 kHz")
        << "Brake frequency"
        << QStringList{"0.5 kHz", "1 kHz",  "2 kHz",  "3 kHz",  "4 kHz",  "5 kHz",  "6 kHz",
                       "7 kHz",   "8 kHz",  "9 kHz",  "10 kHz", "11 kHz", "12 kHz", "13 kHz",
                       "14 kHz",  "15 kHz", "16 kHz", "18 kHz", "20 kHz", "22 kHz", "24 kHz",
                       "26 kHz",  "28 kHz", "30 kHz", "32 kHz"};
    QTest::newRow("operation mode")
        << "Operation Mode" << QStringList{"N/F/B", "N/F/B/R", "N/F/R", "R/F/B", "R/F/B/R", "R/F/R"};
    QTest::newRow("cut off voltage")
        << "Cut Off Voltage"
        << QStringList{"None",      "2.6V/Cell", "2.7V/Cell", "2.8V/Cell", "2.9V/Cell", "3.0V/Cell",
                       "3.1V/Cell", "3.2V/Cell", "3.3V/Cell", "3.4V/Cell", "3.5V/Cell", "3.6V/Cell"};
    // Off, then 0.05 to 1 sec in steps of 0.05: 1 + 20 = 21 entries.
    QTest::newRow("turbo start time")
        << "Turbo Start Time"
        << QStringList{"Off",      "0.05 sec", "0.1 sec",  "0.15 sec", "0.2 sec",  "0.25 sec", "0.3 sec",
                       "0.35 sec", "0.4 sec",  "0.45 sec", "0.5 sec",  "0.55 sec", "0.6 sec",  "0.65 sec",
                       "0.7 sec",  "0.75 sec", "0.8 sec",  "0.85 sec", "0.9 sec",  "0.95 sec", "1 sec"};
    QTest::newRow("turbo activation") << "Turbo Activation"
                                      << QStringList{"Full throttle", "rpm", "Full throttle & rpm"};
}

void tst_ParamTable::shortListsReadExactly()
{
    QFETCH(QString, label);
    QFETCH(QStringList, expected);
    QCOMPARE(ParamTable::choices(ParamTable::findLabel(label)), expected);
}

void tst_ParamTable::applyingAByteSelectsItsChoice_data()
{
    QTest::addColumn<int>("param");
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("before");
    QTest::addColumn<QString>("expected"); // empty: no selection

    const int drive = paramNamed("Drive Frequency");
    // Drive bytes count list positions from 1: 16 is the 16th entry, 16 kHz; 17 the 17th, 18 kHz;
    // 24 the last, 32 kHz; 0 and 25 fall outside.
    QTest::newRow("drive 0 shows nothing") << drive << 0 << kNone << "";
    QTest::newRow("drive 16") << drive << 16 << kNone << "16 kHz";
    QTest::newRow("drive 17 is 18 kHz") << drive << 17 << kNone << "18 kHz";
    QTest::newRow("drive 24 is 32 kHz") << drive << 24 << kNone << "32 kHz";
    QTest::newRow("drive 25 shows nothing") << drive << 25 << kNone << "";
    const int brakeFrequency = paramNamed("Brake frequency");
    // Brake frequency counts from 0, so its byte is the list index: 0 is 0.5 kHz and 17 is the
    // 18th entry, 18 kHz.
    QTest::newRow("brake frequency 0 is 0.5 kHz") << brakeFrequency << 0 << kNone << "0.5 kHz";
    QTest::newRow("brake frequency 17 is 18 kHz") << brakeFrequency << 17 << kNone << "18 kHz";
    QTest::newRow("brake frequency 25 shows nothing") << brakeFrequency << 25 << kNone << "";
    const int neutralBrake = paramNamed("Neutral Brake");
    // Neutral Brake steps by 2% over 51 entries, so an odd byte falls to the even percent below
    // it, 33 to 32%, and 102 lies past 100%.
    QTest::newRow("neutral brake 33 is 32%") << neutralBrake << 33 << kNone << "32%";
    QTest::newRow("neutral brake 100") << neutralBrake << 100 << kNone << "100%";
    QTest::newRow("neutral brake 102 shows nothing") << neutralBrake << 102 << kNone << "";
    const int forward = paramNamed("Forward Speed");
    // Forward Speed's 26 entries run from 50% to 100% in steps of 2%; 49 and 101 still land on the
    // ends while 48 and 102 do not.
    QTest::newRow("forward 48 shows nothing") << forward << 48 << kNone << "";
    QTest::newRow("forward 49 truncates to 50%") << forward << 49 << kNone << "50%";
    QTest::newRow("forward 101 is 100%") << forward << 101 << kNone << "100%";
    QTest::newRow("forward 102 shows nothing") << forward << 102 << kNone << "";
    QTest::newRow("forward 0 shows nothing") << forward << 0 << kNone << "";
    const int reverse = paramNamed("Reverse Speed");
    // The four entries 25%, 50%, 75% and 100% each cover a span of 25 bytes, so 49 stays 25% and
    // 124 is the last byte that shows 100%.
    QTest::newRow("reverse 24 shows nothing") << reverse << 24 << kNone << "";
    QTest::newRow("reverse 25 is 25%") << reverse << 25 << kNone << "25%";
    QTest::newRow("reverse 49 is 25%") << reverse << 49 << kNone << "25%";
    QTest::newRow("reverse 50 is 50%") << reverse << 50 << kNone << "50%";
    QTest::newRow("reverse 124 is 100%") << reverse << 124 << kNone << "100%";
    QTest::newRow("reverse 125 shows nothing") << reverse << 125 << kNone << "";
    const int rev = paramNamed("Rev Limiter");
    // Off at 0, then 10000 to 100000 in steps of 1000 at 1 to 91: 1 + 91 = 92 entries, with the
    // byte equal to the index.
    QTest::newRow("rev limiter 0 is off") << rev << 0 << kNone << "Off";
    QTest::newRow("rev limiter 1 is 10000") << rev << 1 << kNone << "10000";
    QTest::newRow("rev limiter 91 is 100000") << rev << 91 << kNone << "100000";
    QTest::newRow("rev limiter 92 shows nothing") << rev << 92 << kNone << "";
    // These lists start at 1, so 0 selects nothing.
    QTest::newRow("fz adjust 0 shows nothing") << paramNamed("FZ Adjust") << 0 << kNone << "";
    QTest::newRow("turbo on slope 0 shows nothing") << paramNamed("Turbo On Slope") << 0 << kNone << "";
    QTest::newRow("turbo off slope 25") << paramNamed("Turbo Off Slope") << 25 << kNone << "25 deg/0.1s";
    // Here a byte outside the list clears a selection already made, unlike the two lists below.
    QTest::newRow("a list showing a choice loses it to a byte outside")
        << forward << 200 << 3 << "";

    // Operation Mode stores its list in reverse: 5 is the first entry, N/F/B, 4 is N/F/B/R and 0
    // is the last, R/F/R; a byte above 5 keeps whatever was selected, kNone included.
    const int mode = paramNamed("Operation Mode");
    QTest::newRow("mode 5 is N/F/B") << mode << 5 << kNone << "N/F/B";
    QTest::newRow("mode 0 is R/F/R") << mode << 0 << 2 << "R/F/R";
    QTest::newRow("mode 6 keeps no selection") << mode << 6 << kNone << "";
    QTest::newRow("mode 6 keeps N/F/R") << mode << 6 << 2 << "N/F/R";
    QTest::newRow("mode 255 keeps R/F/B") << mode << 255 << 3 << "R/F/B";
    // Cut Off Voltage stores None as 0 and each voltage in tenths of a volt, 26 to 36; any other
    // byte keeps the previous selection.
    const int cutOff = paramNamed("Cut Off Voltage");
    QTest::newRow("cut off 0 is None") << cutOff << 0 << 4 << "None";
    QTest::newRow("cut off 26 is 2.6V") << cutOff << 26 << kNone << "2.6V/Cell";
    QTest::newRow("cut off 36 is 3.6V") << cutOff << 36 << kNone << "3.6V/Cell";
    QTest::newRow("cut off 1 keeps no selection") << cutOff << 1 << kNone << "";
    QTest::newRow("cut off 25 keeps 3.0V") << cutOff << 25 << 5 << "3.0V/Cell";
    QTest::newRow("cut off 37 keeps None") << cutOff << 37 << 0 << "None";
}

void tst_ParamTable::applyingAByteSelectsItsChoice()
{
    QFETCH(int, param);
    QFETCH(int, byte);
    QFETCH(int, before);
    QFETCH(QString, expected);

    ParamChoices choices;
    // before is selected first, so a row can show whether a byte outside a list clears that
    // selection or keeps it.
    choices.select(param, before);
    ParamBlock block{};
    // Only this parameter's byte is set; all other bytes stay 0.
    block[static_cast<size_t>(param)] = static_cast<quint8>(byte);
    choices.apply(block);

    const int index = choices.selected(param);
    QCOMPARE(index == kNone ? QString() : ParamTable::choices(param).at(index), expected);
}

void tst_ParamTable::eachParameterStoresItsChoiceAsItsByte_data()
{
    QTest::addColumn<int>("byte"); // place in the block
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("value");

    QTest::newRow("0") << 0 << "Drive Frequency" << "18 kHz" << 17;
    QTest::newRow("1") << 1 << "Neutral Brake Frequency" << "18 kHz" << 17;
    QTest::newRow("2") << 2 << "Brake frequency" << "24 kHz" << 20;
    QTest::newRow("3") << 3 << "Initial Speed" << "50%" << 50;
    QTest::newRow("4") << 4 << "Neutral Brake" << "32%" << 32;
    QTest::newRow("5") << 5 << "Initial Brake" << "50%" << 50;
    QTest::newRow("6") << 6 << "Full Brake" << "37%" << 37;
    QTest::newRow("7") << 7 << "Forward Speed" << "70%" << 70;
    QTest::newRow("8") << 8 << "Reverse Speed" << "75%" << 75;
    // N/F/B/R is list index 1, but because the list is stored in reverse its byte is 5 − 1 = 4.
    QTest::newRow("9") << 9 << "Operation Mode" << "N/F/B/R" << 4;
    // 3.2V/Cell stores 32, tenths of a volt, not its list index 7.
    QTest::newRow("10") << 10 << "Cut Off Voltage" << "3.2V/Cell" << 32;
    QTest::newRow("11") << 11 << "Boost Timing" << "17 deg" << 17;
    // Boost Start RPM runs from 1000 to 40000 in steps of 500, so 6000 is index (6000 − 1000) /
    // 500 = 10, and that index is its byte.
    QTest::newRow("12") << 12 << "Boost Start RPM" << "6000" << 10;
    QTest::newRow("13") << 13 << "Boost End RPM" << "60000" << 100;
    QTest::newRow("14") << 14 << "Throttle Boost Control" << "On" << 1;
    QTest::newRow("15") << 15 << "Turbo Activation" << "Full throttle & rpm" << 2;
    QTest::newRow("16") << 16 << "Turbo Timing" << "30 deg" << 30;
    QTest::newRow("17") << 17 << "Turbo Start RPM" << "50000" << 80;
    QTest::newRow("18") << 18 << "Turbo On Slope" << "5 deg/0.1s" << 5;
    QTest::newRow("19") << 19 << "Turbo Off Slope" << "25 deg/0.1s" << 25;
    // 0.25 sec is the sixth entry after Off at 0, so its byte is 5.
    QTest::newRow("20") << 20 << "Turbo Start Time" << "0.25 sec" << 5;
    QTest::newRow("21") << 21 << "Turbo Off Time" << "1 sec" << 20;
    QTest::newRow("22") << 22 << "Rev Limiter" << "100000" << 91;
    QTest::newRow("23") << 23 << "FZ Adjust" << "3%" << 3;
}

// One choice of every parameter and the byte the ESC stores for it, both
// ways: the choice alone collects to a block holding that byte in its place,
// and that block applied shows the choice again.
void tst_ParamTable::eachParameterStoresItsChoiceAsItsByte()
{
    QFETCH(int, byte);
    QFETCH(QString, label);
    QFETCH(QString, choice);
    QFETCH(int, value);

    QCOMPARE(ParamTable::label(byte), label);
    // findChoice returns -1 when nothing matches, which catches a misspelt choice in a row.
    const int index = ParamTable::findChoice(byte, choice);
    QVERIFY(index >= 0);
    ParamChoices chosen;
    chosen.select(byte, index);
    ParamBlock expected{};
    expected[static_cast<size_t>(byte)] = static_cast<quint8>(value);
    // With only one list selected, collect leaves every other byte at 0.
    QCOMPARE(chosen.collect(), expected);

    ParamChoices read;
    // A fresh ParamChoices reads the block back, so no state from chosen can reach the result.
    read.apply(expected);
    QCOMPARE(read.selected(byte), index);
}

// Whatever the window stores, it reads back as the same choice.
void tst_ParamTable::everyChoiceSurvivesCollectAndApply()
{
    // Each choice of each parameter is checked alone in a new pair of lists, so two choices
    // storing the same byte would fail here.
    for (int param = 0; param < kParamCount; ++param) {
        for (int index = 0; index < ParamTable::choices(param).size(); ++index) {
            ParamChoices written;
            written.select(param, index);
            ParamChoices read;
            read.apply(written.collect());
            // A failure names the label and the choice that did not come back.
            QVERIFY2(read.selected(param) == index,
                     qPrintable(ParamTable::label(param) + QStringLiteral(" / ") + ParamTable::choices(param)[index]));
        }
    }
}

void tst_ParamTable::freshListsCollectAsZeros()
{
    // Nothing selected collects to 24 zero bytes.
    const ParamBlock block = ParamChoices().collect();
    QCOMPARE(block, ParamBlock{});

    ParamChoices read;
    // Reading those zeros back is not symmetric: Operation Mode and Cut Off Voltage have a choice
    // at 0, R/F/R and None, while Drive Frequency has none.
    read.apply(block);
    const int mode = paramNamed("Operation Mode");
    QCOMPARE(ParamTable::choices(mode).at(read.selected(mode)), QStringLiteral("R/F/R"));
    const int cutOff = paramNamed("Cut Off Voltage");
    QCOMPARE(ParamTable::choices(cutOff).at(read.selected(cutOff)), QStringLiteral("None"));
    QCOMPARE(read.selected(paramNamed("Drive Frequency")), kNone);
}

void tst_ParamTable::lookUpsIgnoreCase()
{
    // Labels compare without regard to case but must match in full; 2 is the byte place of Brake
    // frequency, and "Brake" alone finds nothing.
    QCOMPARE(ParamTable::findLabel(QStringLiteral("brake FREQUENCY")), 2);
    QCOMPARE(ParamTable::findLabel(QStringLiteral("Brake")), -1);
    QCOMPARE(ParamTable::findChoice(paramNamed("Turbo Activation"), QStringLiteral("RPM")), 1);
    // 17 kHz is the gap in the Drive Frequency list, so it is not found.
    QCOMPARE(ParamTable::findChoice(paramNamed("Drive Frequency"), QStringLiteral("17 kHz")), -1);
}

// No application object is created, since nothing here needs one.
QTEST_APPLESS_MAIN(tst_ParamTable)
#include "tst_ParamTable.moc"

/*
 * Builds the texts of the main window and of the command line, either translated under the context
 * "MainTexts" or as written in English. make() fills every field in one pass, and translated() and
 * english() differ only in its flag. The member functions then compose texts from these fields:
 * the line under the progress bar and the accessible names of the lamps, the version and the
 * status line. Some fields reuse others, so the visible label and the accessible name stay the
 * same words.
 */
#include "core/app/MainTexts.h"

#include "core/update/TransferMeter.h"

#include <QCoreApplication>

namespace {
// A text as written and what tells it apart from another of the same words.
struct Source {
    const char *text;
    const char *comment;
};

// Applies the choice between translation and the written text to each Source, so make() writes
// every text once.
class Wording
{
public:
    explicit Wording(bool translate)
        : m_translate(translate)
    {
    }

    QString operator()(Source source) const
    {
        // The context must match the one in each QT_TRANSLATE_NOOP3 marker, or no translation is
        // found. The English path ignores the comment.
        return m_translate ? QCoreApplication::translate("MainTexts", source.text, source.comment)
                           : QString::fromUtf8(source.text);
    }

private:
    bool m_translate;
};
}

MainTexts MainTexts::translated()
{
    return make(true);
}

MainTexts MainTexts::english()
{
    return make(false);
}

MainTexts MainTexts::make(bool translate)
{
    const Wording word(translate);
    MainTexts t;
    // QT_TRANSLATE_NOOP3 expands to a {text, comment} pair, which here builds a Source, and it
    // marks the text for the translation tools.
    t.deviceSelection = word(QT_TRANSLATE_NOOP3("MainTexts", "Device selection", "frame label"));
    t.programCard = word(QT_TRANSLATE_NOOP3("MainTexts", "Program Card", "frame label"));
    t.expansion = word(QT_TRANSLATE_NOOP3("MainTexts", "Expansion", "frame label"));
    t.connectState = word(QT_TRANSLATE_NOOP3("MainTexts", "Connect State", "frame label"));
    t.deviceVersion = word(QT_TRANSLATE_NOOP3("MainTexts", "Device Version", "frame label"));
    // The same word as updateButton, told apart by its comment so a language can translate the
    // frame label and the button differently.
    t.updateState = word(QT_TRANSLATE_NOOP3("MainTexts", "Update", "frame label over the status line"));
    t.usbConnect = word(QT_TRANSLATE_NOOP3("MainTexts", "USB CONNECT", "label"));
    t.deviceConnect = word(QT_TRANSLATE_NOOP3("MainTexts", "DEVICE CONNECT", "label"));
    t.updateButton = word(QT_TRANSLATE_NOOP3("MainTexts", "Update", "the Update button's label"));
    t.hintNoAdaptor = word(QT_TRANSLATE_NOOP3("MainTexts", "Connect your USB adaptor to PC, Red signal change to Green.",
                                              "hint while the adaptor is not connected"));
    t.hintNoDevice = word(QT_TRANSLATE_NOOP3("MainTexts",
                                             "Connect your Device to USB adaptor, Red signal change to Green.",
                                             "hint while the device is not connected"));
    t.hintReady = word(QT_TRANSLATE_NOOP3("MainTexts", "You can update the software.", "hint"));
    t.hintKeepConnected = word(QT_TRANSLATE_NOOP3("MainTexts",
                                                  "Keep the device connected and powered until the update has ended.",
                                                  "hint while an update's transfer runs"));
    t.textFinished = word(QT_TRANSLATE_NOOP3("MainTexts", "Finished", "program-card update status"));
    t.textSuccess = word(QT_TRANSLATE_NOOP3("MainTexts", "Successfull", "program-card update status"));
    t.textTransferring = word(QT_TRANSLATE_NOOP3("MainTexts", "Transferring...",
                                                 "program-card update status, followed by the percentage"));
    t.paramButton = word(QT_TRANSLATE_NOOP3("MainTexts", "ESC Parameter", "button label"));
    t.graphButton = word(QT_TRANSLATE_NOOP3("MainTexts", "Graph", "button label"));
    t.aboutButton = word(QT_TRANSLATE_NOOP3("MainTexts", "Version", "button label"));
    t.usbAdaptorLamp = word(QT_TRANSLATE_NOOP3("MainTexts", "USB CONNECT", "caption of the adaptor lamp on the skin"));
    t.parameterPlate = word(QT_TRANSLATE_NOOP3("MainTexts", "Parameter",
                                               "plate under the Version button, drawn by the Japanese skin only"));
    // Model names are set as they are and never translated.
    t.programCardModel = QStringLiteral("LMT-PC");
    t.expansionModel = QStringLiteral("LMT-EXU");

    // The model is filled in after translation, so a translated description must keep its %1.
    t.programCardKind = {t.programCard,
                         word(QT_TRANSLATE_NOOP3("MainTexts", "Chooses the program card (%1) as the device to update",
                                                 "accessible description; %1 is the model"))
                             .arg(t.programCardModel)};
    t.expansionKind = {word(QT_TRANSLATE_NOOP3("MainTexts", "Expansion unit", "accessible name of a kind button")),
                       word(QT_TRANSLATE_NOOP3("MainTexts", "Chooses the expansion unit (%1) as the device to update",
                                               "accessible description; %1 is the model"))
                           .arg(t.expansionModel)};
    t.update = {word(QT_TRANSLATE_NOOP3("MainTexts", "Update", "accessible name of the Update button")),
                word(QT_TRANSLATE_NOOP3("MainTexts", "Sends an update file to the chosen device",
                                        "accessible description"))};
    // The button's own label doubles as its accessible name.
    t.param = {t.paramButton,
               word(QT_TRANSLATE_NOOP3("MainTexts", "Opens the Parameter View window", "accessible description"))};
    t.graph = {t.graphButton, word(QT_TRANSLATE_NOOP3("MainTexts", "Opens the Graph window", "accessible description"))};
    t.about = {t.aboutButton,
               word(QT_TRANSLATE_NOOP3("MainTexts", "Shows the program's version", "accessible description"))};
    t.close = {word(QT_TRANSLATE_NOOP3("MainTexts", "Close", "accessible name")),
               word(QT_TRANSLATE_NOOP3("MainTexts", "Closes Lumetra", "accessible description"))};
    t.minimise = {word(QT_TRANSLATE_NOOP3("MainTexts", "Minimise", "accessible name")),
                  word(QT_TRANSLATE_NOOP3("MainTexts", "Minimises the window", "accessible description"))};
    t.adaptorLamp = word(QT_TRANSLATE_NOOP3("MainTexts", "USB adapter", "accessible name of a lamp"));
    t.deviceLamp = word(QT_TRANSLATE_NOOP3("MainTexts", "Device", "accessible name of a lamp"));
    t.lampConnected = word(QT_TRANSLATE_NOOP3("MainTexts", "connected", "a lamp's state"));
    t.lampNotConnected = word(QT_TRANSLATE_NOOP3("MainTexts", "not connected", "a lamp's state"));
    // The version line's accessible name starts with the frame label beside it.
    t.versionLine = t.deviceVersion;
    t.statusLine = word(QT_TRANSLATE_NOOP3("MainTexts", "Update status", "accessible name of the status line"));
    // The separator is translatable, so a language can use its own punctuation between a name and
    // its value.
    t.nameSeparator = word(QT_TRANSLATE_NOOP3("MainTexts", ": ", "between a control's name and what it shows"));
    t.transferBar = word(QT_TRANSLATE_NOOP3("MainTexts", "Transfer progress", "accessible name of the progress bar"));
    // transferDetail fills %1 and %2 with two successive arg() calls, sent first, then total.
    t.bytesOfTotal = word(QT_TRANSLATE_NOOP3("MainTexts", "%1 of %2 bytes",
                                             "under the progress bar: %1 bytes accepted of %2 in the file"));
    t.rate = word(QT_TRANSLATE_NOOP3("MainTexts", "%1 kB/s", "under the progress bar: the transfer rate"));
    t.timeLeft = word(QT_TRANSLATE_NOOP3("MainTexts", "%1 left", "under the progress bar: %1 is a duration"));
    t.durationSeconds = word(QT_TRANSLATE_NOOP3("MainTexts", "%1 s", "a duration under a minute"));
    t.durationMinutes = word(QT_TRANSLATE_NOOP3("MainTexts", "%1 min %2 s", "a duration of a minute or more"));
    t.transferComplete = word(QT_TRANSLATE_NOOP3("MainTexts", "Transfer complete in %1 s",
                                                 "under the progress bar once every unit is accepted; %1 is "
                                                 "seconds with one decimal"));
    t.detailSeparator = word(QT_TRANSLATE_NOOP3("MainTexts", ", ", "between the parts of the line under the "
                                                                   "progress bar"));
    return t;
}

QString MainTexts::transferDetail(const TransferMeter &meter) const
{
    // Once finished, the line shows only the elapsed time, whatever the counts are.
    if (meter.hasFinished())
        return transferComplete.arg(TransferMeter::secondsText(meter.elapsedMs()));
    // Without a known total, nothing is shown under the bar.
    if (meter.total() <= 0)
        return QString();
    QString text = bytesOfTotal.arg(meter.sent()).arg(meter.total());
    // Until a rate can be measured, only the byte counts appear, without rate or time left.
    if (!meter.hasRate())
        return text;
    // The duration is worded with the translated seconds and minutes patterns, not the meter's
    // English ones.
    const QString left = TransferMeter::durationText(meter.secondsLeft(), durationSeconds, durationMinutes);
    return text + detailSeparator + rate.arg(meter.currentRateText()) + detailSeparator + timeLeft.arg(left);
}

QString MainTexts::lampName(Lamp lamp, bool connected) const
{
    // For example, the adaptor lamp while connected reads "USB adapter: connected" in English.
    return named(lamp == Lamp::Adaptor ? adaptorLamp : deviceLamp, connected ? lampConnected : lampNotConnected);
}

QString MainTexts::versionName(const QString &version) const
{
    // The version is trimmed first, so a blank version leaves just "Device Version".
    return named(versionLine, version.trimmed());
}

QString MainTexts::statusName(const QString &status) const
{
    return named(statusLine, status.trimmed());
}

QString MainTexts::named(const QString &what, const QString &value) const
{
    // An empty value gives the name alone, with no trailing separator.
    return value.isEmpty() ? what : what + nameSeparator + value;
}

QString MainTexts::aboutMenuText()
{
    // Returned as written, not through the translator like the texts from make(). "&A" marks its
    // keyboard shortcut.
    return QStringLiteral("关于 Lumetra(&A)...");
}

#pragma once

#include <QString>

class TransferMeter;

// Every text the main window shows or draws into its skin, in one language.
// The texts are written in English; the catalogues installed (Translations)
// give them in the window's language.
class MainTexts
{
public:
    // In the language of the catalogues installed.
    static MainTexts translated();
    // As written, whatever is installed: lumetra-cli speaks English.
    static MainTexts english();

    // The about entry of the window's menu; the same in both languages.
    static QString aboutMenuText();

    // Labels of the hidden frames and captions (controls 1011 to 1018) and
    // of the Update button; the skin draws the visible ones.
    QString deviceSelection;
    QString programCard;
    QString expansion;
    QString connectState;
    QString deviceVersion;
    QString updateState;
    QString usbConnect;
    QString deviceConnect;
    QString updateButton;

    QString hintNoAdaptor;
    QString hintNoDevice;
    QString hintReady;
    // The hint's place while a transfer is shown.
    QString hintKeepConnected;
    QString textFinished;
    QString textSuccess;
    QString textTransferring;

    // Drawn into the skin only; the parameter plate by the Japanese skin alone.
    QString paramButton;
    QString graphButton;
    QString aboutButton;
    QString usbAdaptorLamp;
    QString parameterPlate;
    QString programCardModel;
    QString expansionModel;

    // What assistive technology says of a control: its name, and what it does
    // where the name alone does not tell.
    struct Accessible
    {
        QString name;
        QString description;
    };
    Accessible programCardKind;
    Accessible expansionKind;
    Accessible update;
    Accessible param;
    Accessible graph;
    Accessible about;
    Accessible close;
    Accessible minimise;

    // The line under the transfer's bar: "42010 of 100024 bytes, 2.97 kB/s,
    // 19 s left" (the rate and the time left once they are known), and once
    // the last unit is accepted "Transfer complete in 33.7 s". Empty before
    // the first count.
    QString transferDetail(const TransferMeter &meter) const;

    enum class Lamp { Adaptor, Device };
    // A lamp's name says the state it shows: "USB adapter: connected".
    QString lampName(Lamp lamp, bool connected) const;
    // The version and status lines are named for what they show, followed by
    // the text they show while there is one: "Device Version: 1.02".
    QString versionName(const QString &version) const;
    QString statusName(const QString &status) const;

    // The words those names are made of.
    QString adaptorLamp;
    QString deviceLamp;
    QString lampConnected;
    QString lampNotConnected;
    QString versionLine;
    QString statusLine;
    QString nameSeparator;
    QString transferBar;

    // The patterns the transfer's line is made of.
    QString bytesOfTotal;
    QString rate;
    QString timeLeft;
    QString durationSeconds;
    QString durationMinutes;
    QString transferComplete;
    QString detailSeparator;

private:
    static MainTexts make(bool translate);
    QString named(const QString &what, const QString &value) const;
};

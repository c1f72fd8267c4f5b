#pragma once

#include <QString>

// Every text the main window shows or draws into its skin, in one language.
class MainTexts
{
public:
    static MainTexts forLanguage(bool japanese);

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
    QString textFinished;
    QString textSuccess;
    QString textTransferring;

    // Drawn into the skin only.
    QString paramButton;
    QString graphButton;
    QString aboutButton;
    QString usbAdaptorLamp;
    QString parameterPlate;
    QString programCardModel;
    QString expansionModel;
};

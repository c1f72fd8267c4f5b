#pragma once

#include "core/serial/UsbMatch.h"

#include <QtGlobal>

// Who a device kind is, apart from the protocol it speaks: a second kind that
// speaks a protocol already written is one more identity in the registry.
struct KindIdentity {
    // As lumetra-cli and lumetra-sim number it, and the kind buttons of the
    // main window (1 to 5).
    int number;
    // How lumetra-cli and lumetra-sim name it: "program-card".
    const char *name;
    // How the dry run names it: "Program card".
    const char *title;
    // Which USB device carries its port.
    UsbMatch match;
    // Whether its link sends back every byte written (the maker's adaptor).
    bool echoes;
    quint32 baudRate;
    // The main window's radio button that offers it (1000 to 1004); 0 when
    // no control of the window offers it.
    int radioButton = 0;
    // The text beside that button, where the window's skin does not already
    // name the device: "SOLTRAX".
    const char *caption = "";
};

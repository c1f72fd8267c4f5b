/*
 * Provides a fixed catalogue of serial ports as real Windows and Linux drivers present them, for
 * tests that tell the program's devices from other ports. Each entry holds a description, the
 * host's raw identifier text, the PortInfo Qt builds from it, and the device kinds the port must
 * be found as. usbPort builds entries with USB ids, a serial number and a description, while
 * otherPort gives only a name and a description.
 */
#include "support/RealWorldPorts.h"

namespace {
PortInfo usbPort(const char *name, quint16 vid, quint16 pid, const char *serial, const char *description)
{
    PortInfo port;
    port.portName = QString::fromLatin1(name);
    port.vendorId = vid;
    port.productId = pid;
    port.serialNumber = QString::fromLatin1(serial);
    port.description = QString::fromLatin1(description);
    return port;
}

// Vendor and product id keep PortInfo's defaults, as for ports with no USB identity, such as the
// board's own port or a Bluetooth link.
PortInfo otherPort(const char *name, const char *description)
{
    PortInfo port;
    port.portName = QString::fromLatin1(name);
    port.description = QString::fromLatin1(description);
    return port;
}

// Shared by the five entries whose serial number carries LMT-001 in some case; the program card
// takes {2} and the expansion unit's CP2102 takes {5}.
const QList<int> kAdaptorKinds{1, 3, 4};
}

QList<RealWorldPort> realWorldPorts()
{
    // The entries set near-misses against matches: a serial number with a channel letter added
    // (COM3), another serial number on the same vendor and product (COM7), a lower-case serial
    // number (ttyUSB2), a composite interface carrying its parent's serial number (COM6), the same
    // vendor with another product (COM8), and ports with an empty serial number or no USB ids. The
    // hostForm strings are recorded text only; no field is derived from them here.
    return {
        // Windows
        {"the maker's adaptor through FTDI's driver, which adds the channel letter",
         "FTDIBUS\\VID_0403+PID_6001+LMT-001A\\0000",
         usbPort("COM3", 0x0403, 0x6001, "LMT-001A", "USB Serial Port"), kAdaptorKinds},
        {"another FTDI adaptor through FTDI's driver", "FTDIBUS\\VID_0403+PID_6001+A50285BIA\\0000",
         usbPort("COM7", 0x0403, 0x6001, "A50285BIA", "USB Serial Port"), {}},
        {"a device whose serial number holds the adaptor's, in lower case, through Windows' CDC driver",
         "USB\\VID_16C0&PID_0483\\lmt-001 (Windows keeps it as USB\\VID_16C0&PID_0483\\LMT-001)",
         usbPort("COM9", 0x16C0, 0x0483, "LMT-001", "USB Serial Device"), kAdaptorKinds},
        {"the program card, without a serial number, through Windows' CDC driver",
         "USB\\VID_03EB&PID_6119\\5&1A2B3C4D&0&2; parents USB\\ROOT_HUB30\\4&2F1E0B3A&0&0, "
         "PCI\\VEN_8086&DEV_A36D&SUBSYS_72708086&REV_10\\3&11583659&0&A0",
         usbPort("COM12", 0x03EB, 0x6119, "", "USB Serial Device"), {2}},
        {"a composite device's serial interface, whose serial number is the device's",
         "USB\\VID_1209&PID_2A01&MI_00\\6&3A1F2B4C&0&0000; parent USB\\VID_1209&PID_2A01\\LMT-001",
         usbPort("COM6", 0x1209, 0x2A01, "LMT-001", "USB Serial Device"), kAdaptorKinds},
        {"the expansion unit's CP2102 with its factory serial number, through Silicon Labs' driver",
         "USB\\VID_10C4&PID_EA60\\0001",
         usbPort("COM4", 0x10C4, 0xEA60, "0001", "Silicon Labs CP210x USB to UART Bridge"), {5}},
        {"a CP2105's first interface: the same vendor, another product",
         "USB\\VID_10C4&PID_EA70&MI_00\\6&2C1D9F0A&0&0000; parent USB\\VID_10C4&PID_EA70\\00A1B2C3",
         usbPort("COM8", 0x10C4, 0xEA70, "00A1B2C3", "Silicon Labs Dual CP2105 USB to UART Bridge: Enhanced COM Port"),
         {}},
        {"the board's own serial port", "ACPI\\PNP0501\\0", otherPort("COM1", "Communications Port"), {}},
        {"a serial link over Bluetooth",
         "BTHENUM\\{00001101-0000-1000-8000-00805F9B34FB}_LOCALMFG&0002\\7&2B2E7E2F&0&000000000000_00000000",
         otherPort("COM5", "Standard Serial over Bluetooth link"), {}},
        // Linux
        {"the maker's adaptor through ftdi_sio",
         "ttyUSB0: ID_VENDOR_ID=0403 ID_MODEL_ID=6001 ID_SERIAL_SHORT=LMT-001 ID_MODEL=FT232R_USB_UART",
         usbPort("ttyUSB0", 0x0403, 0x6001, "LMT-001", "FT232R USB UART"), kAdaptorKinds},
        {"an adaptor whose device gives its serial number in lower case, through ftdi_sio",
         "ttyUSB2: ID_VENDOR_ID=0403 ID_MODEL_ID=6015 ID_SERIAL_SHORT=lmt-001 ID_MODEL=FT230X_Basic_UART",
         usbPort("ttyUSB2", 0x0403, 0x6015, "lmt-001", "FT230X Basic UART"), kAdaptorKinds},
        {"the program card, without a serial number, through cdc_acm",
         "ttyACM0: ID_VENDOR_ID=03eb ID_MODEL_ID=6119 ID_MODEL=Program_Card",
         usbPort("ttyACM0", 0x03EB, 0x6119, "", "Program Card"), {2}},
        {"the expansion unit's CP2102 through cp210x",
         "ttyUSB1: ID_VENDOR_ID=10c4 ID_MODEL_ID=ea60 ID_SERIAL_SHORT=0001 "
         "ID_MODEL=CP2102_USB_to_UART_Bridge_Controller",
         usbPort("ttyUSB1", 0x10C4, 0xEA60, "0001", "CP2102 USB to UART Bridge Controller"), {5}},
        {"the board's own serial port through serial8250", "ttyS0: no USB properties", otherPort("ttyS0", ""), {}},
    };
}

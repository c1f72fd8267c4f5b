/*
 * Places dialogs before they show. centreOn centres a dialog's size on the asking widget's
 * top-level window and then pulls it onto that window's screen. messageBox builds a box captioned
 * with the application's display name and places it the same way.
 */
#include "windows/common/DialogPlace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void DialogPlace::centreOn(QWidget &dialog, const QWidget *asking)
{
    const QWidget *owner = asking ? asking->window() : nullptr;
    // Without an asking widget the dialog is left where Qt would put it.
    if (!owner)
        return;
    // A dialog that was never resized explicitly gets its size from its contents first, so that
    // the centring uses the size it will show at.
    if (!dialog.testAttribute(Qt::WA_Resized))
        dialog.adjustSize();
    QRect place(QPoint(0, 0), dialog.size());
    place.moveCenter(owner->frameGeometry().center());
    if (const QScreen *screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        // Each axis is clamped into the screen. A 300-wide dialog centred at left 1800, on a
        // screen whose right edge is 1919, moves to 1920 - 300 = 1620. One wider than the screen
        // keeps the screen's left edge.
        place.moveLeft(qMax(room.left(), qMin(place.left(), room.right() + 1 - place.width())));
        place.moveTop(qMax(room.top(), qMin(place.top(), room.bottom() + 1 - place.height())));
    }
    dialog.move(place.topLeft());
}

std::unique_ptr<QMessageBox> DialogPlace::messageBox(QMessageBox::Icon icon, const QString &text,
                                                     QMessageBox::StandardButtons buttons, QWidget *asking)
{
    auto box = std::make_unique<QMessageBox>(icon, QGuiApplication::applicationDisplayName(), text, buttons, asking);
    centreOn(*box, asking);
    return box;
}

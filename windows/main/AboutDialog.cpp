/*
 * Builds the fixed-size about box from a window title, an icon, two fitted text lines and an OK
 * button. Every place is written in template units and turned into pixels through kUnits, so the
 * whole layout scales with the units' font.
 */
#include "windows/main/AboutDialog.h"

#include "core/common/DialogUnits.h"
#include "render/SkinPainter.h"
#include "windows/common/FittedLabel.h"
#include "render/WindowFonts.h"
#include "LumetraVersion.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
// The box keeps the size and layout of its dialog template, laid out in units
// of its 9-point font: 12 pixels high, whose base units are 7 x 14 pixels.
constexpr int kFontPixels = 12;
constexpr DialogUnits kUnits(7, 14, DialogUnits::Rounding::TruncateEach);
}

QString AboutDialog::caption()
{
    return QStringLiteral("About MERINDOR ");
}

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption());
    setFont(WindowFonts::font(kFontPixels));
    setFixedSize(kUnits.toPixels(QSize(170, 62)));

    auto *icon = new QLabel(this);
    // The icon's place is converted as one rectangle, but the image is square.
    const QRect iconPlace = kUnits.toPixels(QRect(14, 14, 21, 20));
    // The side is the smaller of the converted width and height, so the square fits inside the
    // place. For example, a place 36 pixels wide and 35 high gives a 35-pixel icon, drawn from the
    // place's top-left corner.
    const int iconSide = qMin(iconPlace.width(), iconPlace.height());
    icon->setPixmap(QPixmap::fromImage(SkinPainter::icon(iconSide)));
    icon->setAccessibleName(QStringLiteral("Lumetra icon"));
    icon->setGeometry(QRect(iconPlace.topLeft(), QSize(iconSide, iconSide)));

    auto *name = new FittedLabel(QStringLiteral("Lumetra Version %1").arg(QStringLiteral(LUMETRA_VERSION)), this);
    name->setGeometry(kUnits.toPixels(QRect(42, 14, 119, 10)));
    auto *maker = new FittedLabel(QStringLiteral("Copyright (C) MERINDOR"), this);
    maker->setGeometry(kUnits.toPixels(QRect(42, 26, 119, 10)));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, Enter and Return press it even while another control has the focus.
    ok->setDefault(true);
    ok->setGeometry(kUnits.toPixels(QRect(113, 41, 50, 14)));
    // accept() closes the box with the Accepted result, which ends an exec() that runs it.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

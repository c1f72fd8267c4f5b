#include "windows/main/AboutDialog.h"

#include "windows/main/DialogUnits.h"
#include "render/SkinPainter.h"
#include "windows/common/FittedLabel.h"
#include "render/WindowFonts.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {
// The box keeps the size and layout of its dialog template, which measures
// in units of its 9-point font, 12 pixels high.
QFont templateFont()
{
    return WindowFonts::font(12);
}
}

QString AboutDialog::caption()
{
    return QStringLiteral("About MERINDOR ");
}

AboutDialog::AboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(caption());
    setFont(templateFont());
    const DialogUnits units(font());
    setFixedSize(units.toPixels(QSize(170, 62)));

    auto *icon = new QLabel(this);
    const QRect iconPlace = units.toPixels(QRect(14, 14, 21, 20));
    const int iconSide = qMin(iconPlace.width(), iconPlace.height());
    icon->setPixmap(QPixmap::fromImage(SkinPainter::icon(iconSide)));
    icon->setGeometry(QRect(iconPlace.topLeft(), QSize(iconSide, iconSide)));

    auto *name = new FittedLabel(QStringLiteral("Lumetra Version %1").arg(QStringLiteral(LUMETRA_VERSION)), this);
    name->setGeometry(units.toPixels(QRect(42, 14, 119, 10)));
    auto *maker = new FittedLabel(QStringLiteral("Copyright (C) MERINDOR"), this);
    maker->setGeometry(units.toPixels(QRect(42, 26, 119, 10)));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    ok->setGeometry(units.toPixels(QRect(113, 41, 50, 14)));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

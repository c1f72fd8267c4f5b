/*
 * Paints the main window's skin in window pixels, onto images whose pixel count is multiplied by a
 * scale and which carry that scale as their device pixel ratio. background() layers the surface,
 * logo, frames and their contents, then writes the texts that backgroundTexts() places and fits,
 * so the drawn texts and that list share places and fonts. Label buttons and caption buttons share
 * one gradient body: caption buttons add a stroked glyph, label buttons a centred label, each with
 * a shadow when pressed. Focus rings come as separate transparent overlays drawn by drawFocusRing.
 * The fixed rectangles at namespace scope tie each text to the shape drawn under it.
 */
#include "render/SkinPainter.h"

#include "core/app/MainTexts.h"
#include "render/TextFit.h"
#include "render/WindowFonts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace {
const QColor kSurfaceTop(0x0b, 0x27, 0x57);
const QColor kSurfaceBottom(0x14, 0x4f, 0x9e);
const QColor kFrameLine(0x8c, 0xbe, 0xff, 0xd0);
const QColor kFrameFill(0x03, 0x14, 0x36, 0x78);
const QColor kAccent(0x5c, 0xc8, 0xff);
const QColor kWellLine(0x2a, 0x30, 0x3a);
const QColor kFieldFill(0x03, 0x10, 0x2a);
const QColor kFieldLine(0x5e, 0x8c, 0xd0);
const QColor kButtonTop(0x3c, 0x8e, 0xf2);
const QColor kButtonBottom(0x14, 0x4c, 0xac);
const QColor kButtonLine(0xaa, 0xd2, 0xff);
const QColor kShadow(0x00, 0x0a, 0x20, 0xd8);

QImage canvas(const QSize &size, qreal scale, QImage::Format format)
{
    // The logical size times the scale, rounded: 608 by 567 at 1.5 gives 912 by 851 pixels, and
    // the device pixel ratio lets the painter keep working in window pixels.
    QImage image((QSizeF(size) * scale).toSize(), format);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    return image;
}

void beginSmooth(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
}

// The maker's emblem: a lightning stroke inside a ring, drawn in rect.
void drawEmblem(QPainter &p, const QRectF &rect, const QColor &colour)
{
    p.save();
    // Translating and then scaling maps the unit square onto rect, so the coordinates below are
    // fractions of it; the pen's width scales too, 0.07 of a 36-pixel emblem being about 2.5
    // pixels.
    p.translate(rect.topLeft());
    p.scale(rect.width(), rect.height());
    QPen ring(colour, 0.07);
    p.setPen(ring);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(0.05, 0.05, 0.9, 0.9));
    const QPolygonF bolt({{0.58, 0.14}, {0.31, 0.55}, {0.48, 0.55}, {0.40, 0.88},
                          {0.70, 0.43}, {0.53, 0.43}, {0.64, 0.14}});
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(bolt);
    p.restore();
}

void drawText(QPainter &p, const QRectF &rect, int flags, const QString &text, const QFont &font,
              const QColor &colour = Qt::white)
{
    p.setFont(font);
    p.setPen(colour);
    p.drawText(rect, flags, text);
}

void drawSurface(QPainter &p, const QSize &size)
{
    QLinearGradient surface(0, 0, 0, size.height());
    surface.setColorAt(0, kSurfaceTop);
    surface.setColorAt(1, kSurfaceBottom);
    p.fillRect(QRect(QPoint(0, 0), size), surface);

    // The glow's centre lies 40 pixels above the top at 80% of the width; on a 608-pixel surface
    // it sits at x 486 with a radius of about 426, fading to clear.
    QRadialGradient glow(QPointF(size.width() * 0.8, -40), size.width() * 0.7);
    glow.setColorAt(0, QColor(0x6a, 0xb4, 0xff, 0x50));
    glow.setColorAt(1, QColor(0x6a, 0xb4, 0xff, 0));
    p.fillRect(QRect(QPoint(0, 0), size), glow);

    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 0x30), 1));
    // The half pixel centres the one-pixel line on row 52, so antialiasing does not spread it over
    // two rows at half strength.
    p.drawLine(QPointF(0, 52.5), QPointF(size.width(), 52.5));
}

void drawLogo(QPainter &p)
{
    drawEmblem(p, QRectF(14, 9, 36, 36), Qt::white);
    // Slanted by shearing rather than by an italic face, which would be one
    // more font file to load at start-up.
    QFont name = WindowFonts::font(26, QFont::Bold);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    p.save();
    // The origin moves to the name's baseline, so that shearing by -0.2 shifts each point right by
    // a fifth of its height above it: the top of the 32-pixel rectangle moves 6.4 pixels right
    // while the baseline stays put.
    p.translate(58, 36);
    p.shear(-0.2, 0);
    drawText(p, QRectF(0, -32, 240, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("LUMETRA"), name);
    p.restore();
    QFont maker = WindowFonts::font(10, QFont::Bold);
    maker.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    drawText(p, QRectF(60, 33, 240, 14), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("MERINDOR"), maker,
             kAccent);
}

// The three frames: device selection, connection state and the hint's.
const QRectF kSelectionFrame(8.5, 94.5, 591, 156);
// Each frame starts 12 pixels below the one above: 94.5 plus 156 ends at 250.5, and this one
// starts at 262.5; it ends at 434.5, and the hint's frame starts at 446.5.
const QRectF kConnectFrame(8.5, 262.5, 591, 172);
const QRectF kHintFrame(8.5, 446.5, 591, 112);
// The slots that name the devices' models; each leaves room at its left for
// the radio button that chooses it.
const QRectF kCardSlot(58, 166, 100, 26);
const QRectF kUnitSlot(494, 166, 100, 26);
// The lamps are 50 pixels apart; their text rows in backgroundTexts, 24 high from y 308 and 358,
// centre on the 20-pixel lamps.
const QRectF kAdaptorLamp(55, 310, 20, 20);
const QRectF kDeviceLamp(55, 360, 20, 20);

// Texts that would not fit their place at their size are set smaller, down to this.
constexpr int kLeastTextPixels = 9;

void drawFrame(QPainter &p, const QRectF &rect, bool titled)
{
    p.setPen(QPen(kFrameLine, 1.5));
    p.setBrush(kFrameFill);
    p.drawRoundedRect(rect, 12, 12);
    // The hint's frame is untitled and so has no accent bar.
    if (!titled)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    // The bar runs 9 to 25 pixels below the frame's top and the title's place 6 to 28, so both
    // centre 17 pixels down; the bar ends 18 pixels in, 6 short of where the title starts.
    p.drawRoundedRect(QRectF(rect.left() + 14, rect.top() + 9, 4, 16), 2, 2);
}

QRectF frameTitlePlace(const QRectF &frame)
{
    // In a 591-wide frame the title has 551 pixels, 24 in from the left and 16 short of the right.
    return QRectF(frame.left() + 24, frame.top() + 6, frame.width() - 40, 22);
}

void drawSlot(QPainter &p, const QRectF &rect)
{
    p.setPen(QPen(kFieldLine, 1));
    p.setBrush(kFieldFill);
    p.drawRoundedRect(rect, 6, 6);
}

QRectF slotTextPlace(const QRectF &slot)
{
    // A 100-pixel slot leaves 70 pixels of text, 26 in from its left and 4 short of its right.
    return slot.adjusted(26, 0, -4, 0);
}

QRectF slotLabelPlace(const QRectF &slot)
{
    // The label reaches 30 pixels past the slot on either side and ends at y 156, 10 pixels above
    // the slots' top at 166.
    return QRectF(slot.left() - 30, 134, slot.width() + 60, 22);
}

void drawProgramCard(QPainter &p, const QPointF &centre)
{
    const QRectF body(centre.x() - 28, centre.y() - 16, 56, 32);
    p.setPen(QPen(QColor(0xd8, 0xe8, 0xff), 1.2));
    p.setBrush(QColor(0x1e, 0x3c, 0x6e));
    p.drawRoundedRect(body, 4, 4);
    p.setBrush(QColor(0x9d, 0xe0, 0xb0));
    p.drawRect(QRectF(body.left() + 6, body.top() + 6, 28, 12));
    p.setBrush(QColor(0xd8, 0xe8, 0xff));
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(body.left() + 44, body.top() + 8 + i * 8), 2.5, 2.5);
}

void drawExpansionUnit(QPainter &p, const QPointF &centre)
{
    const QRectF body(centre.x() - 24, centre.y() - 14, 48, 28);
    p.setPen(QPen(QColor(0xd8, 0xe8, 0xff), 1.2));
    p.setBrush(QColor(0x1e, 0x3c, 0x6e));
    p.drawRoundedRect(body, 6, 6);
    p.setBrush(QColor(0xd8, 0xe8, 0xff));
    for (int i = 0; i < 4; ++i)
        p.drawRect(QRectF(body.left() + 8 + i * 9, body.bottom(), 4, 5));
    p.setBrush(kAccent);
    p.drawEllipse(QPointF(body.right() - 9, body.top() + 9), 3, 3);
}

void drawDeviceChoice(QPainter &p)
{
    drawSlot(p, kCardSlot);
    drawSlot(p, kUnitSlot);
    drawProgramCard(p, QPointF(kCardSlot.center().x(), 222));
    drawExpansionUnit(p, QPointF(kUnitSlot.center().x(), 220));

    QPen link(QColor(0x8c, 0xbe, 0xff, 0x70), 2, Qt::DashLine);
    p.setPen(link);
    // A dashed link joins the two slots at their middle height, from 16 pixels past the card's
    // slot to 16 pixels short of the unit's.
    p.drawLine(QPointF(kCardSlot.right() + 16, kCardSlot.center().y()),
               QPointF(kUnitSlot.left() - 16, kUnitSlot.center().y()));
}

// A grey hollow for a lamp; the window paints the lamp itself into it.
void drawWell(QPainter &p, const QRectF &lamp)
{
    // The well reaches 8 pixels past the lamp on every side: a 20-pixel lamp sits in a 36-pixel
    // well.
    const QRectF well = lamp.adjusted(-8, -8, 8, 8);
    QLinearGradient grey(well.topLeft(), well.bottomLeft());
    grey.setColorAt(0, QColor(0x8a, 0x93, 0xa0));
    grey.setColorAt(1, QColor(0xc4, 0xcb, 0xd4));
    p.setPen(QPen(kWellLine, 1));
    p.setBrush(grey);
    p.drawRoundedRect(well, 7, 7);
}

void drawField(QPainter &p, const QRectF &rect)
{
    p.setPen(QPen(kFieldLine, 1));
    p.setBrush(kFieldFill);
    p.drawRoundedRect(rect, 6, 6);
}

void drawConnectState(QPainter &p)
{
    drawWell(p, kAdaptorLamp);
    drawWell(p, kDeviceLamp);
    p.setPen(QPen(QColor(0x8c, 0xbe, 0xff, 0x90), 1));
    p.drawLine(QPointF(305, 337.5), QPointF(445, 337.5));
    drawField(p, QRectF(272.5, 361.5, 165, 31));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x08, 0x1c, 0x90));
    p.drawRoundedRect(QRectF(466, 361, 82, 30), 8, 8);
}

void drawHintFrameMark(QPainter &p)
{
    const QRectF mark(66, 462, 22, 22);
    p.setPen(QPen(kAccent, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(mark);
    drawText(p, mark, Qt::AlignCenter, QStringLiteral("i"), WindowFonts::font(14, QFont::Bold), kAccent);
}

// Button 1058 covers this plate; the Japanese skin has always carried it.
void drawParameterPlate(QPainter &p, const QString &text)
{
    p.setPen(QPen(kFieldLine, 1));
    p.setBrush(kFieldFill);
    p.drawRoundedRect(QRectF(495.5, 60.5, 101, 23), 6, 6);
    drawText(p, QRectF(495, 60, 102, 24), Qt::AlignCenter, text, WindowFonts::font(12, QFont::Bold, true));
}

void drawButtonBody(QPainter &p, const QRectF &rect, qreal radius)
{
    QLinearGradient body(rect.topLeft(), rect.bottomLeft());
    body.setColorAt(0, kButtonTop);
    body.setColorAt(1, kButtonBottom);
    p.setPen(QPen(kButtonLine, 1));
    p.setBrush(body);
    p.drawRoundedRect(rect, radius, radius);
}

// The caption buttons hang from the window's top edge: their top corners lie
// above it.
QRectF captionButtonBody()
{
    const QSize size = SkinPainter::captionButtonSize();
    // For the 40 by 19 button the body is 39 by 23 from y -4.5, so it ends at 18.5, on the last
    // pixel row, while its top edge and top corners are cut off.
    return QRectF(0.5, -4.5, size.width() - 1, size.height() + 4);
}
constexpr qreal kCaptionButtonRadius = 5;

QRectF labelButtonBody(const QSize &size)
{
    // The half-pixel inset lands the one-pixel outline on the image's outer pixels: a 102 by 24
    // button gives a body 101 by 23 from 0.5.
    return QRectF(0.5, 0.5, size.width() - 1, size.height() - 1);
}
constexpr qreal kLabelButtonRadius = 7;

QPixmap focusOverlay(const QSize &size, qreal scale, const QRectF &body, qreal radius)
{
    // Only the ring is drawn, so the rest of the overlay stays transparent and the face under it
    // shows through.
    QImage image = canvas(size, scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    beginSmooth(p);
    SkinPainter::drawFocusRing(p, body, radius);
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap captionButton(bool pressed, qreal scale, const QPainterPath &glyph)
{
    const QSize size = SkinPainter::captionButtonSize();
    QImage image = canvas(size, scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    beginSmooth(p);
    drawButtonBody(p, captionButtonBody(), kCaptionButtonRadius);
    if (pressed) {
        // When pressed, a wider dark copy of the glyph, 1 pixel right and 1.5 down, is laid first,
        // and the white glyph is drawn over it.
        p.setPen(QPen(kShadow, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(glyph.translated(1, 1.5));
    }
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(glyph);
    p.end();
    return QPixmap::fromImage(image);
}
}

QVector<SkinPainter::SkinText> SkinPainter::backgroundTexts(const MainTexts &texts, bool japanese)
{
    const int leftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
    const struct
    {
        QString text;
        QRectF place;
        int pixels;
        int flags;
        QColor colour;
    } rows[] = {
        {texts.deviceSelection, frameTitlePlace(kSelectionFrame), 14, leftMiddle, Qt::white},
        {texts.programCard, slotLabelPlace(kCardSlot), 13, Qt::AlignCenter, Qt::white},
        {texts.expansion, slotLabelPlace(kUnitSlot), 13, Qt::AlignCenter, Qt::white},
        {texts.programCardModel, slotTextPlace(kCardSlot), 13, leftMiddle, Qt::white},
        {texts.expansionModel, slotTextPlace(kUnitSlot), 13, leftMiddle, Qt::white},
        {texts.connectState, frameTitlePlace(kConnectFrame), 14, leftMiddle, Qt::white},
        {texts.usbAdaptorLamp, QRectF(92, 308, 180, 24), 13, leftMiddle, Qt::white},
        {texts.deviceConnect, QRectF(92, 358, 180, 24), 13, leftMiddle, Qt::white},
        {texts.deviceVersion, QRectF(280, 292, 190, 20), 12, Qt::AlignCenter, kAccent},
        {texts.updateState, QRectF(272, 342, 166, 18), 12, Qt::AlignCenter, kAccent},
    };
    QVector<SkinText> result;
    for (const auto &t : rows) {
        // Each text starts at its row's pixel size, 14 for titles, 13 for labels and 12 for the
        // accent lines, and shrinks to fit its place, never below 9.
        const QFont font = TextFit::shrunk(WindowFonts::font(t.pixels, QFont::Bold, japanese), t.text,
                                           t.place.size(), t.flags, kLeastTextPixels);
        result.append({t.text, t.place, font, t.flags, t.colour});
    }
    return result;
}

// The button's label in bold, made smaller where the longer labels would
// otherwise reach the button's rounded ends.
QFont SkinPainter::labelFont(const QString &label, const QSize &size, bool japanese)
{
    // The label starts at 12 pixels bold and shrinks no further than 9.
    return TextFit::shrunk(WindowFonts::font(12, QFont::Bold, japanese), label, labelRoom(size), Qt::AlignCenter,
                           kLeastTextPixels);
}

QSizeF SkinPainter::labelRoom(const QSize &size)
{
    // A wide 102-pixel button leaves 92 pixels for its label, a 76-pixel update button 66.
    return QSizeF(size.width() - 10, size.height());
}

QPixmap SkinPainter::background(const MainTexts &texts, bool japanese, qreal scale)
{
    const QSize size = backgroundSize();
    QImage image = canvas(size, scale, QImage::Format_RGB32);
    QPainter p(&image);
    beginSmooth(p);
    drawSurface(p, size);
    drawLogo(p);
    drawFrame(p, kSelectionFrame, true);
    drawDeviceChoice(p);
    drawFrame(p, kConnectFrame, true);
    drawConnectState(p);
    drawFrame(p, kHintFrame, false);
    drawHintFrameMark(p);
    // The plate is drawn only for the Japanese skin.
    if (japanese)
        drawParameterPlate(p, texts.parameterPlate);
    // The texts come last so that they lie over the frames, slots and wells drawn before them.
    for (const SkinText &text : backgroundTexts(texts, japanese))
        drawText(p, text.place, text.flags, text.text, text.font, text.colour);
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap SkinPainter::labelButton(const QString &label, const QSize &size, bool japanese, bool pressed,
                                 qreal scale)
{
    QImage image = canvas(size, scale, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    beginSmooth(p);
    drawButtonBody(p, labelButtonBody(size), kLabelButtonRadius);
    const QFont font = labelFont(label, size, japanese);
    const QRectF area(0, 0, size.width(), size.height());
    // When pressed, a dark copy of the label 1 pixel right and 2 down lies under the white one.
    if (pressed)
        drawText(p, area.translated(1, 2), Qt::AlignCenter, label, font, kShadow);
    drawText(p, area, Qt::AlignCenter, label, font);
    p.end();
    return QPixmap::fromImage(image);
}

QPixmap SkinPainter::closeButton(bool pressed, qreal scale)
{
    QPainterPath cross;
    // Two 10 by 8 strokes crossing at (20, 9), the middle of the 40-pixel button's visible part.
    cross.moveTo(15, 5);
    cross.lineTo(25, 13);
    cross.moveTo(25, 5);
    cross.lineTo(15, 13);
    return captionButton(pressed, scale, cross);
}

QPixmap SkinPainter::minimiseButton(bool pressed, qreal scale)
{
    QPainterPath bar;
    // A 12-pixel bar centred on x 20, the button's middle.
    bar.moveTo(14, 12);
    bar.lineTo(26, 12);
    return captionButton(pressed, scale, bar);
}

QPixmap SkinPainter::labelButtonFocus(const QSize &size, qreal scale)
{
    return focusOverlay(size, scale, labelButtonBody(size), kLabelButtonRadius);
}

QPixmap SkinPainter::captionButtonFocus(qreal scale)
{
    return focusOverlay(captionButtonSize(), scale, captionButtonBody(), kCaptionButtonRadius);
}

// The ring takes the place of the shape's outline, two pixels wide, with a
// dark line inside it.
void SkinPainter::drawFocusRing(QPainter &painter, const QRectF &shape, qreal radius)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(focusColour(), 2));
    // With the body's outline centred half a pixel in, this 2-pixel pen on the shape pulled in by
    // another half covers the outline and one pixel inside it.
    painter.drawRoundedRect(shape.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.setPen(QPen(kShadow, 1));
    // The dark line lies just inside the ring, its radius 2 smaller so that it follows the same
    // corners.
    painter.drawRoundedRect(shape.adjusted(2, 2, -2, -2), radius - 2, radius - 2);
    painter.restore();
}

QImage SkinPainter::icon(int size)
{
    // The icon is made at the asked size in pixels, with no device pixel ratio.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    beginSmooth(p);
    // The icon is drawn on a 128-unit square and scaled: at 32 pixels the 3-unit outline is three
    // quarters of a pixel wide.
    p.scale(size / 128.0, size / 128.0);
    QLinearGradient body(0, 0, 0, 128);
    body.setColorAt(0, kButtonTop);
    body.setColorAt(1, kSurfaceTop);
    p.setPen(QPen(kButtonLine, 3));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(4, 4, 120, 120), 26, 26);
    drawEmblem(p, QRectF(20, 20, 88, 88), Qt::white);
    p.end();
    return image;
}

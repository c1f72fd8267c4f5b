/*
 * Draws a label's text through TextFit, which chooses a font no smaller than the least pixel size
 * and, when even that font does not fit, an elided text for the contents rectangle. Painting, the
 * tooltip and shown() each ask TextFit afresh. Nothing is cached, so a resize or a new text needs
 * no bookkeeping.
 */
#include "windows/common/FittedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

FittedLabel::FittedLabel(QWidget *parent)
    : FittedLabel(QString(), parent)
{
}

FittedLabel::FittedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    // paintEvent draws the string as plain characters, so rich text is switched off.
    setTextFormat(Qt::PlainText);
}

void FittedLabel::setLeastPixelSize(int pixels)
{
    m_leastPixelSize = pixels;
    update();
}

TextFit::Result FittedLabel::shown() const
{
    return TextFit::fit(font(), text(), contentsRect().size(), textFlags(), m_leastPixelSize);
}

int FittedLabel::textFlags() const
{
    return int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
}

// A tooltip of its own wins; otherwise a cut text shows whole.
bool FittedLabel::event(QEvent *event)
{
    // The whole text is shown only when it was cut. Returning true keeps QLabel from handling the
    // event.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        if (shown().elided) {
            QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text(), this);
            return true;
        }
    }
    return QLabel::event(event);
}

void FittedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawFrame(&painter);
    const TextFit::Result fit = shown();
    painter.setFont(fit.font);
    style()->drawItemText(&painter, contentsRect(), textFlags(), palette(), isEnabled(), fit.text,
                          foregroundRole());
}

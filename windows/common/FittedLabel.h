#pragma once

#include "render/TextFit.h"

#include <QLabel>

// A plain-text label that never draws beyond its rectangle: a text too long
// for it is drawn smaller, down to a least size, and then cut short with an
// ellipsis, the whole text showing as its tooltip. text() stays the whole text.
class FittedLabel : public QLabel
{
    Q_OBJECT
public:
    static constexpr int kDefaultLeastPixelSize = 9;

    explicit FittedLabel(QWidget *parent = nullptr);
    FittedLabel(const QString &text, QWidget *parent = nullptr);

    void setLeastPixelSize(int pixels);
    // The font and text as drawn in the label's present size.
    TextFit::Result shown() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    int textFlags() const;

    int m_leastPixelSize = kDefaultLeastPixelSize;
};

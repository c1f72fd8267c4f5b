#pragma once

#include <QFont>
#include <QString>

// Fonts of the skin and its texts. Japanese needs a font with kana and kanji;
// without one the texts would show as empty boxes, so a Japanese family is
// named first and the host's default comes after it.
class SkinFonts
{
public:
    static QFont font(bool japanese, int pixelSize, QFont::Weight weight = QFont::Normal);

    // The first installed family of the preferred Japanese ones; empty if none.
    static QString japaneseFamily();
};

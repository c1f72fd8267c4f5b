#include "render/WindowFonts.h"

QStringList WindowFonts::latinFamilies()
{
    return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("Helvetica")};
}

QStringList WindowFonts::japaneseFamilies()
{
    return {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo UI"),
            QStringLiteral("Hiragino Sans")};
}

QFont WindowFonts::font(int pixelSize, QFont::Weight weight, bool japanese)
{
    QFont font;
    font.setFamilies(japanese ? japaneseFamilies() + latinFamilies() : latinFamilies() + japaneseFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

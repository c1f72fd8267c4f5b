#include "render/WindowFonts.h"

#include <QFontDatabase>

namespace {
// The first Japanese face this host has; empty when it has none.
QString installedJapaneseFamily()
{
    for (const QString &family : WindowFonts::japaneseFamilies()) {
        if (QFontDatabase::hasFamily(family))
            return family;
    }
    return QString();
}

// A Japanese text is set in the Japanese face alone, which has the Latin
// letters too. Given a list of faces, Qt asks the host's font configuration
// for the fallbacks of each script as it loads a face (kanji, kana, Latin and
// the common characters one by one), each a sort of every font installed;
// with one face it asks only for a character the face lacks.
QStringList japaneseTextFamilies()
{
    static const QString installed = installedJapaneseFamily();
    if (installed.isEmpty())
        return WindowFonts::japaneseFamilies() + WindowFonts::latinFamilies();
    return {installed};
}
}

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
    font.setFamilies(japanese ? japaneseTextFamilies() : latinFamilies() + japaneseFamilies());
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

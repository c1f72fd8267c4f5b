/*
 * Chooses fonts for the skin. japaneseFamily picks the first installed family from a fixed
 * preference list. When Japanese is wanted, font puts that family ahead of the application's
 * default family.
 */
#include "app/SkinFonts.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

QString SkinFonts::japaneseFamily()
{
    // The search runs once, on the first call; later calls return that cached result, even if
    // fonts are installed afterwards.
    static const QString family = [] {
        const QStringList preferred = {
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
            QStringLiteral("Source Han Sans JP"), QStringLiteral("IPAexGothic"),
            QStringLiteral("IPAGothic"), QStringLiteral("TakaoGothic"),
            QStringLiteral("VL Gothic"), QStringLiteral("Yu Gothic UI"),
            QStringLiteral("Meiryo UI"), QStringLiteral("MS UI Gothic"),
            QStringLiteral("Hiragino Sans"), QStringLiteral("Noto Sans CJK SC"),
            QStringLiteral("Droid Sans Fallback"),
        };
        for (const QString &name : preferred) {
            if (QFontDatabase::hasFamily(name))
                return name;
        }
        return QString();
    }();
    return family;
}

QFont SkinFonts::font(bool japanese, int pixelSize, QFont::Weight weight)
{
    QFont font = QGuiApplication::font();
    // With no Japanese family found, the default family is used alone.
    if (japanese && !japaneseFamily().isEmpty())
        font.setFamilies({japaneseFamily(), font.family()});
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

#pragma once

#include <QFont>
#include <QStringList>

// The faces every window draws with, named here so that a window looks the
// same on every machine instead of taking whatever default face the host has.
// The windows' pixel places were laid out for the classic Windows dialog
// faces: Liberation Sans (installed by scripts/install-deps) keeps Arial's
// widths, which are close to theirs; Arial stands in on Windows and
// Helvetica on macOS. Japanese comes from Noto Sans CJK JP, or from the
// host's own Japanese interface face. Sizes are in pixels, as the places are.
class WindowFonts
{
public:
    static QStringList latinFamilies();
    static QStringList japaneseFamilies();

    // Each character comes from the first family that has it: Latin faces
    // first, the Japanese ones for kana and kanji. A Japanese text is set in
    // the first Japanese face the host has, so that the whole text is set in
    // one face; without one, in the first family that has each character.
    static QFont font(int pixelSize, QFont::Weight weight = QFont::Normal, bool japanese = false);
};

#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>

// A Windows icon file (.ico) holding one picture for each size, so that
// Explorer, the Start menu and the installer each take the size they show
// instead of shrinking a large one. Every picture is stored as PNG, which
// Windows reads in icon files since Vista.
class IconFile
{
public:
    // Adds a square picture of 1 to 256 pixels; false for any other.
    bool add(const QImage &image);

    // The whole file: its header, one directory entry for each picture, in
    // the order they were added, then the pictures.
    QByteArray bytes() const;

private:
    QList<QImage> m_images;
};

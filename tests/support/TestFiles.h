#pragma once

#include <QByteArray>
#include <QString>

// Files a test makes and reads back.

// Writes bytes as the whole file and gives back its path; the running test
// fails when the file cannot be written.
QString writeFile(const QString &path, const QByteArray &bytes);
// The whole file; empty when it cannot be read.
QByteArray readFile(const QString &path);
// A small PNG picture's bytes: the file a user may pick by mistake, whose
// signature ('P' 80, 'N' 78) lands where a log's header codes go and whose
// length is no whole number of 512-byte blocks.
QByteArray pngPicture();

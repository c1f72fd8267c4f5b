#pragma once

#include <QByteArray>
#include <QString>

// Files a test makes and reads back.

// Writes bytes as the whole file and gives back its path; the running test
// fails when the file cannot be written.
QString writeFile(const QString &path, const QByteArray &bytes);
// The whole file; empty when it cannot be read.
QByteArray readFile(const QString &path);

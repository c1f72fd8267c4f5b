#include "support/TestFiles.h"

#include <QFile>
#include <QTest>

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    QTest::qVerify(written, "writeFile", qPrintable(path + QStringLiteral(": ") + file.errorString()), __FILE__,
                   __LINE__);
    return path;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Replaces a file only once its new content is whole and on the disk: the
// content goes to a new file beside it, which takes the old one's place in
// one step. A full disk or any error on the way leaves the old file exactly
// as it was. A path that names a device, a named pipe, a folder or a socket
// is refused: a save never takes the place of /dev/null.
class SafeSave
{
public:
    explicit SafeSave(const QString &path);

    // False when the path names no regular file, or no new file can be made
    // beside it; errorString() says why.
    bool open();
    // After a failed write nothing is committed: the new file is dropped when
    // this object ends.
    bool write(const QByteArray &bytes);
    // Puts the content on the disk and in the old file's place. False leaves
    // the old file as it was.
    bool commit();
    void cancel();

    // The new file's handle while it is open, for its owner and group.
    int handle() const { return m_file.handle(); }
    QString errorString() const { return m_error; }

    // The whole of bytes as the file's content; empty on success, else why not.
    static QString replace(const QString &path, const QByteArray &bytes);

private:
    bool fail(const QString &error);

    QSaveFile m_file;
    QString m_error;
};

#pragma once

#include <QString>

class QFile;

// A path the user names may be anything: a named pipe whose open or read would
// hold the program until some other program writes to it, a device that never
// ends, a folder. Only a regular file is opened, and finding out never blocks:
// the path is looked at before it is opened, and opened so that not even a
// named pipe put in its place meanwhile can hold the open.
class ReadableFile
{
public:
    enum class Outcome {
        Opened,
        NotRegular,  // a named pipe, device, folder or socket: never opened for reading
        CannotOpen,  // no such file, no access
    };

    // Opens path for reading. Otherwise says why not in reason, as a clause
    // that follows the file's name: "it is a named pipe (FIFO), not a regular file".
    static Outcome open(QFile &file, const QString &path, QString &reason);

    // What the path names when that is no regular file, as a clause like the
    // one above; empty for a regular file or where nothing is.
    static QString notRegularReason(const QString &path);
};

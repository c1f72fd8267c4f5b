#pragma once

#include <QFileDialog>
#include <QString>

#include <memory>

// Every file dialog of the windows is made here, from a file-type list kept
// as the windows were given it ("Name|pattern||", see FileFilter) and the
// pattern of the files it looks for ("*.esc"), whose extension a name typed
// without one gets. A dialog starts in the folder a file of its pattern was
// last chosen in (UserSettings), else in the user's home folder.
class FileDialogs
{
public:
    enum class Purpose {
        Open, // an existing file
        Save, // a new file, or an existing one replaced without a question
    };

    static std::unique_ptr<QFileDialog> make(QWidget *parent, Purpose purpose, const QString &filter,
                                             const QString &pattern);
    // Runs the dialog to its end: the file chosen, empty when cancelled.
    static QString chosenFile(QFileDialog &dialog);

private:
    static void startInLastFolder(QFileDialog &dialog, const QString &pattern);
};

/*
 * Builds the program's file dialogs and runs them. make sets the start folder, the filter list
 * converted by FileFilter, the default suffix taken from the pattern, and the open or save mode,
 * and then places the dialog. chosenFile runs it modally. A connection made in startInLastFolder
 * stores the folder of an accepted file under its pattern, so the next dialog for that pattern
 * starts there.
 */
#include "windows/common/FileDialogs.h"

#include "core/app/UserSettings.h"
#include "core/common/FileFilter.h"
#include "windows/common/DialogPlace.h"

#include <QDir>
#include <QFileInfo>

std::unique_ptr<QFileDialog> FileDialogs::make(QWidget *parent, Purpose purpose, const QString &filter,
                                               const QString &pattern)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    startInLastFolder(*dialog, pattern);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(FileFilter::toQtFilters(filter));
    dialog->setDefaultSuffix(FileFilter::suffixOf(pattern));
    if (purpose == Purpose::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The user picked that file by name; Save has always replaced it.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    // The dialog is placed last, so that centreOn measures it with its filters and mode already
    // set.
    DialogPlace::centreOn(*dialog, parent);
    return dialog;
}

QString FileDialogs::chosenFile(QFileDialog &dialog)
{
    // An accepted dialog with no file selected counts as a cancel.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// A folder that cannot be remembered only costs the next dialog its start:
// it then starts in the user's home folder.
void FileDialogs::startInLastFolder(QFileDialog &dialog, const QString &pattern)
{
    const QString folder = UserSettings::folderFor(pattern);
    dialog.setDirectory(folder.isEmpty() ? QDir::homePath() : folder);
    // The lambda keeps a reference to the dialog, which is also the connection's context, so the
    // lambda cannot run after the dialog is gone. The pattern is captured by value.
    QObject::connect(&dialog, &QFileDialog::accepted, &dialog, [&dialog, pattern] {
        const QStringList chosen = dialog.selectedFiles();
        if (!chosen.isEmpty())
            UserSettings::rememberFolder(pattern, QFileInfo(chosen.constFirst()).absolutePath());
    });
}

#include "windows/common/FileDialogs.h"

#include "core/common/FileFilter.h"


std::unique_ptr<QFileDialog> FileDialogs::make(QWidget *parent, Purpose purpose, const QString &filter,
                                               const QString &pattern)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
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
    return dialog;
}

QString FileDialogs::chosenFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

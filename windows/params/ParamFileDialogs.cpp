#include "windows/params/ParamFileDialogs.h"

#include "core/common/FileFilter.h"

#include <QFileDialog>
#include <QFileInfo>

const QString ParamFileDialogs::kOpenFilter = QStringLiteral("config Files (*.esc)|*.esc");
const QString ParamFileDialogs::kSaveFilter = QStringLiteral("Data Files (*.esc)|*.esc");

namespace {
// The name field starts empty: the filter already shows only "*.esc" files,
// and a pattern left in the field would be taken for a file's name.
std::unique_ptr<QFileDialog> makeDialog(QWidget *parent, const QString &filter)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setNameFilters(FileFilter::toQtFilters(filter));
    dialog->setDefaultSuffix(QStringLiteral("esc"));
    return dialog;
}
}

std::unique_ptr<QFileDialog> ParamFileDialogs::forSelect(QWidget *parent)
{
    auto dialog = makeDialog(parent, kOpenFilter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

// Choosing an existing file replaces it without a question, as Save always
// has; the user picked that file by name.
std::unique_ptr<QFileDialog> ParamFileDialogs::forSave(QWidget *parent)
{
    auto dialog = makeDialog(parent, kSaveFilter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    return dialog;
}

QString ParamFileDialogs::refusedSaveName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    if (!FileFilter::isPattern(name))
        return QString();
    return QStringLiteral("\"%1\" is not a file name: * and ? stand for any characters.\n"
                          "Type the name of the file to save.")
        .arg(name);
}

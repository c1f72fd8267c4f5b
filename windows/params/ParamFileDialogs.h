#pragma once

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

// The file dialogs of the parameter window, set up as the window shows them.
class ParamFileDialogs
{
public:
    static const QString kOpenFilter;
    static const QString kSaveFilter;

    // Chooses an existing parameter file.
    static std::unique_ptr<QFileDialog> forSelect(QWidget *parent);
    // Chooses a file to save into; it may exist already or be new. A name
    // with a wildcard is no file's name: see refusedSaveName().
    static std::unique_ptr<QFileDialog> forSave(QWidget *parent);
    // Why a name chosen to save into cannot be used; empty when it can.
    static QString refusedSaveName(const QString &path);
};

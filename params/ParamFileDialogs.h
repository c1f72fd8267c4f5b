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
    static const QString kInitialName;

    // Chooses an existing parameter file.
    static std::unique_ptr<QFileDialog> forSelect(QWidget *parent);
    // Chooses a file to save into; it may exist already or be new.
    static std::unique_ptr<QFileDialog> forSave(QWidget *parent);
};

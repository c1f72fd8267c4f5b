#pragma once

#include <QDialog>

// The about box: program name, version and maker, closed with OK.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);

    static QString caption();
};

#pragma once

#include <QDialog>

// The about box: program name, version and maker, closed with OK.
class CAboutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget *parent = nullptr);

    static QString caption();
};

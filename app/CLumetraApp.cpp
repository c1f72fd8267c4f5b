/*
 * Sets the program's icon and desktop file name, then runs the main window modally; InitInstance
 * returns false once it closes.
 */
#include "app/CLumetraApp.h"

#include "app/CLumetraDlg.h"
#include "app/SkinPainter.h"

#include <QIcon>
#include <QPixmap>

CLumetraApp::CLumetraApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setWindowIcon(QIcon(QPixmap::fromImage(SkinPainter::icon())));
    setDesktopFileName(QStringLiteral("lumetra"));
}

bool CLumetraApp::InitInstance()
{
    CLumetraDlg dlg;
    dlg.exec();
    return false;
}

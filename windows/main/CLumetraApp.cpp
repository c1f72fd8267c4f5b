#include "windows/main/CLumetraApp.h"

#include "windows/main/CLumetraDlg.h"
#include "core/link/LinkThread.h"
#include "render/SkinPainter.h"
#include "render/WindowFonts.h"

#include <QIcon>
#include <QPixmap>
#include <QTimer>

CLumetraApp::CLumetraApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setWindowIcon(QIcon(QPixmap::fromImage(SkinPainter::icon())));
    // Message boxes and file dialogs too, in the face and size of the windows.
    setFont(WindowFonts::font(12));
    setDesktopFileName(QStringLiteral("lumetra"));
}

bool CLumetraApp::InitInstance()
{
    LinkThread link;
    link.setPortOverride(m_options.port);
    CLumetraDlg dlg;
    dlg.AttachLink(&link);
    link.startMonitor();
    if (m_options.openParams)
        QTimer::singleShot(0, &dlg, [&dlg, file = m_options.paramsFile] { dlg.OpenParamWindow(file); });
    else if (m_options.openGraph)
        QTimer::singleShot(0, &dlg, [&dlg, logs = m_options.logs] { dlg.OpenGraphWindow(logs); });
    dlg.exec();
    return false;
}

#include "windows/main/Application.h"

#include "windows/main/MainWindow.h"
#include "core/link/LinkThread.h"
#include "render/SkinPainter.h"
#include "render/WindowFonts.h"

#include <QIcon>
#include <QPixmap>
#include <QTimer>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setWindowIcon(QIcon(QPixmap::fromImage(SkinPainter::icon())));
    // Message boxes and file dialogs too, in the face and size of the windows.
    setFont(WindowFonts::font(12));
    setDesktopFileName(QStringLiteral("lumetra"));
}

bool Application::InitInstance()
{
    LinkThread link;
    link.setPortOverride(m_options.port);
    MainWindow dlg;
    dlg.AttachLink(&link);
    link.startMonitor();
    if (m_options.openParams)
        QTimer::singleShot(0, &dlg, [&dlg, file = m_options.paramsFile] { dlg.OpenParamWindow(file); });
    else if (m_options.openGraph)
        QTimer::singleShot(0, &dlg, [&dlg, logs = m_options.logs] { dlg.OpenGraphWindow(logs); });
    dlg.exec();
    return false;
}

#include "windows/main/Application.h"

#include "windows/main/MainWindow.h"
#include "core/link/LinkThread.h"
#include "render/SkinPainter.h"
#include "render/WindowFonts.h"

#include <QIcon>
#include <QPixmap>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setWindowIcon(QIcon(QPixmap::fromImage(SkinPainter::icon())));
    // Message boxes and file dialogs too, in the face and size of the windows.
    setFont(WindowFonts::font(12));
    setDesktopFileName(QStringLiteral("lumetra"));
}

int Application::run()
{
    LinkThread link;
    link.setPortOverride(m_options.port);
    MainWindow window;
    window.attachLink(&link);
    link.startMonitor();
    connect(&window, &QDialog::finished, this, &QCoreApplication::quit);
    window.show();
    if (m_options.openParams)
        window.openParamWindow(m_options.paramsFile);
    else if (m_options.openGraph)
        window.openGraphWindow(m_options.logs);
    return exec();
}

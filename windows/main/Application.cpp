#include "windows/main/Application.h"

#include "windows/main/MainWindow.h"
#include "core/app/EndSignals.h"
#include "core/link/LinkThread.h"
#include "render/SkinPainter.h"
#include "render/WindowFonts.h"

#include <QIcon>
#include <QPixmap>

#include <memory>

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
    auto window = std::make_unique<MainWindow>();
    window->attachLink(&link);
    // Ending the link is cut short at once, while the window still answers
    // for it; the update's host no longer asks the user anything.
    const auto endLink = [&link, &window] {
        link.cancel();
        window->detachUpdateHost();
    };
    connect(window.get(), &QDialog::finished, this, &QCoreApplication::quit);
    // The system ends the program: no window may refuse, as quit() would let
    // the main window do while an update runs.
    EndSignals endSignals;
    connect(&endSignals, &EndSignals::endRequested, this, [] { exit(0); });
#ifndef QT_NO_SESSIONMANAGER
    connect(this, &QGuiApplication::commitDataRequest, this, [endLink] {
        endLink();
        exit(0);
    });
#endif
    link.startMonitor();
    window->show();
    if (m_options.openParams)
        window->openParamWindow(m_options.paramsFile);
    else if (m_options.openGraph)
        window->openGraphWindow(m_options.logs);

    const int exitCode = exec();
    endLink();
    link.end();
    window.reset();
    return exitCode;
}

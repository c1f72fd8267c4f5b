#include "windows/main/CLumetraApp.h"

#include "windows/main/CLumetraDlg.h"
#include "core/app/EndSignals.h"
#include "core/link/LinkThread.h"
#include "render/SkinPainter.h"
#include "render/WindowFonts.h"

#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <memory>

CLumetraApp::CLumetraApp(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setWindowIcon(QIcon(QPixmap::fromImage(SkinPainter::icon())));
    // Message boxes and file dialogs too, in the face and size of the windows.
    setFont(WindowFonts::font(12));
    setDesktopFileName(QStringLiteral("lumetra"));
}

int CLumetraApp::run()
{
    LinkThread link;
    link.setPortOverride(m_options.port);
    auto window = std::make_unique<CLumetraDlg>();
    window->AttachLink(&link);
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
        QTimer::singleShot(0, window.get(), [w = window.get(), file = m_options.paramsFile] { w->OpenParamWindow(file); });
    else if (m_options.openGraph)
        QTimer::singleShot(0, window.get(), [w = window.get(), logs = m_options.logs] { w->OpenGraphWindow(logs); });

    const int exitCode = exec();
    endLink();
    link.end();
    window.reset();
    return exitCode;
}

#include "windows/main/Application.h"

#include "windows/main/MainWindow.h"
#include "core/app/EndSignals.h"
#include "core/link/LinkThread.h"
#include "render/SkinPainter.h"
#include "render/WindowFonts.h"

#include <QIcon>
#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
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
    return run(link);
}

int Application::run(LinkThread &link)
{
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
    // the main window do while an update runs. exit() ends every event loop
    // running, a message box's too.
    EndSignals endSignals;
    connect(&endSignals, &EndSignals::endRequested, this, [endLink] {
        endLink();
        exit(0);
    });
#ifndef QT_NO_SESSIONMANAGER
    connect(this, &QGuiApplication::commitDataRequest, this, [endLink] {
        endLink();
        exit(0);
    });
#endif
    link.startMonitor();
    window->show();
    // Opened from within the event loop: a message box they show at once
    // then runs inside it, and an end asked for meanwhile ends both. Before
    // exec() the request would be lost, as exec() starts afresh.
    QTimer::singleShot(0, window.get(), [this, shown = window.get()] { openStartWindows(*shown); });

    const int exitCode = exec();
    endLink();
    if (!link.end(QDeadlineTimer(kLinkEndBoundMs)))
        endWithoutLink();
    window.reset();
    return exitCode;
}

void Application::openStartWindows(MainWindow &window)
{
    if (m_options.openParams)
        window.openParamWindow(m_options.paramsFile);
    else if (m_options.openGraph)
        window.openGraphWindow(m_options.logs);
}

// The link thread still uses its worker, the session, the port and the
// window's update host, so none of them may be destroyed, nor may the
// thread's QThread, which would abort. _Exit ends the process without
// running a destructor; what the window saved is already written and
// closed, since saving happens on this thread.
void Application::endWithoutLink()
{
    std::fprintf(stderr, "lumetra: the link thread did not end within %d ms (a device or its driver does not "
                         "answer); ending without it.\n",
                 kLinkEndBoundMs);
    std::fflush(nullptr);
    std::_Exit(1);
}

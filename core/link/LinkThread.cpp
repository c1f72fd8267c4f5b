/*
 * Owns the clock and ports of the link, builds a LinkWorker on them and starts it on its own
 * QThread. Each call is queued to the worker with QMetaObject::invokeMethod, so calls run there in
 * the order they were made. The update and kind checks read the worker's atomic flag on the
 * calling thread before anything is queued.
 */
#include "core/link/LinkThread.h"

#include "core/link/LinkWorker.h"
#include "core/serial/CachedPortSource.h"
#include "core/serial/DeviceFolderStamp.h"
#include "core/serial/QtPortOpener.h"
#include "core/serial/QtPortSource.h"
#include "core/serial/SteadyClock.h"

// The host's wiring: a steady clock, Qt's port list inside a CachedPortSource with a
// DeviceFolderStamp, and Qt's port opener.
LinkThread::LinkThread(QObject *parent)
    : LinkThread(std::make_unique<SteadyClock>(),
                 std::make_unique<CachedPortSource>(std::make_unique<QtPortSource>(),
                                                    std::make_unique<DeviceFolderStamp>()),
                 std::make_unique<QtPortOpener>(), parent)
{
}

LinkThread::LinkThread(std::unique_ptr<Clock> clock, std::unique_ptr<PortSource> source,
                       std::unique_ptr<PortOpener> opener, QObject *parent)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_source(std::move(source))
    , m_opener(std::move(opener))
{
    // Made without a parent, as Qt only moves parentless objects to another thread;
    // QThread::finished frees it on the link thread.
    m_worker = new LinkWorker(*m_clock, *m_source, *m_opener);
    m_worker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread.setObjectName(QStringLiteral("link"));
    m_thread.start();
}

LinkThread::~LinkThread()
{
    end();
}

void LinkThread::cancel()
{
    m_clock->cancelWaits();
}

bool LinkThread::end(QDeadlineTimer deadline)
{
    // Cancelling first lets a running probe or update leave its waits, so the thread's event loop
    // reaches the quit.
    cancel();
    m_thread.quit();
    if (!m_thread.wait(deadline))
        return false;
    // The pointer is dropped only once the thread has finished; after a timeout the thread may
    // still use the worker.
    m_worker = nullptr;
    return true;
}

void LinkThread::setPortOverride(const QString &portName)
{
    // The pointer and the name are captured by value, and the lambda runs on the worker's thread.
    QMetaObject::invokeMethod(m_worker, [w = m_worker, portName] { w->setPortOverride(portName); });
}

void LinkThread::startMonitor()
{
    QMetaObject::invokeMethod(m_worker, &LinkWorker::startMonitor);
}

bool LinkThread::chooseKind(int kind)
{
    // Also refused once the link has ended and the worker is gone.
    if (!m_worker || m_worker->isUpdateRunning())
        return false;
    QMetaObject::invokeMethod(m_worker, [w = m_worker, kind] { w->chooseKind(kind); });
    return true;
}

void LinkThread::setUpdateHost(UpdateHost *host)
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker, host] { w->setUpdateHost(host); });
}

bool LinkThread::startUpdate()
{
    // The claim is made here, before queuing, so a second call made before the update runs is
    // already refused.
    if (!m_worker || !m_worker->tryBeginUpdate())
        return false;
    QMetaObject::invokeMethod(m_worker, &LinkWorker::runUpdate);
    return true;
}

bool LinkThread::isUpdateRunning() const
{
    return m_worker && m_worker->isUpdateRunning();
}

#pragma once

#include <QObject>
#include <QThread>

#include <memory>

class Clock;
class LinkWorker;
class PortOpener;
class UpdateHost;
class UsbDeviceSource;
struct UpdateTexts;

// Starts the link thread with a LinkWorker on the host's real ports and clock,
// and stops it again. Calls here return at once; the work is queued.
class LinkThread : public QObject
{
    Q_OBJECT

public:
    explicit LinkThread(QObject *parent = nullptr);
    ~LinkThread() override;

    LinkWorker *worker() const { return m_worker; }

    void setPortOverride(const QString &portName);
    void startMonitor();
    // Refused (false) while an update runs; the kind is then left as it was.
    bool chooseKind(int kind);
    void setUpdateHost(UpdateHost *host, const UpdateTexts &texts);
    // Starts the Update command on the link thread; false while one runs.
    bool startUpdate();
    bool isUpdateRunning() const;

private:
    std::unique_ptr<Clock> m_clock;
    std::unique_ptr<UsbDeviceSource> m_source;
    std::unique_ptr<PortOpener> m_opener;
    QThread m_thread;
    LinkWorker *m_worker = nullptr;
};

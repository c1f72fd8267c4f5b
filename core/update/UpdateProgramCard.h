#pragma once

#include "core/update/UpdateProcedure.h"
#include "core/update/UpdateSteps.h"

class QFile;

// Sends a program-card file (firmware *.upd or font *.fnt) to the program card,
// record by record, each acknowledged by the card with 0x01.
class UpdateProgramCard : public UpdateProcedure
{
public:
    static constexpr const char *kFilter =
        "Update Files (*.upd)|*.upd | font Files (*.fnt)|*.fnt| all file  (*.*)|*.*||";
    static constexpr const char *kPattern = "*.upd";
    static constexpr const char *kOpenFileFailed = "Open File Faild";
    static constexpr quint8 kAck = 0x01;

    explicit UpdateProgramCard(const UpdateContext &context);

    void Run() override;

private:
    bool OpenSendableFile(const QString &path, QFile &file);
    bool SendRecords(QFile &file);
    bool SendRecord(const QByteArray &record, int number, qint64 offset);
    void ShowProgress(quint32 sent, quint32 fileLength);

    UpdateSteps m_steps;
};

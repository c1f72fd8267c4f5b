/*
 * Declares the Qt Test slots that check the update dry run: its planned units, byte and time
 * counts, refusals, and agreement with real waits.
 */
#pragma once

#include <QObject>

// The dry run of lumetra-cli update.
class tst_UpdatePlanner : public QObject
{
    Q_OBJECT

private slots:
    void plansTheTransfer_data();
    void plansTheTransfer();
    void saysWhichBlankLinesItSkips();
    void refusesAsTheProcedureDoes_data();
    void refusesAsTheProcedureDoes();
    void waitsAsTheProcedureWaits_data();
    void waitsAsTheProcedureWaits();
};

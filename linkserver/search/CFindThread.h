#pragma once
#include "lumolink_export.h"
#include "CFindBank.h"
#include "CFindRow.h"

#include "VThread.h"

#include <QElapsedTimer>
#include <QList>

class VdbDatabase;

// The worker of one search: reads the archives of one family in the data
// banks 0, 1 and 2, in this order, each through a connection of its own,
// and delivers the rows it finds by queued signals. It never waits on the
// interface thread and shares nothing with it but what the signals carry:
// failures too are signalled, for the interface thread to show.
//
// A worker serves one search: the page starts a new one for each search,
// asks it to stop (Stop) and lets it free itself once its run has really
// ended (it deletes itself later on the thread that made it, after
// `finished`). The run honours a stop at its next stop check, between
// catalogue rows, items and price rows, and then delivers nothing more.
class LUMOLINK_EXPORT CFindThread : public VThread {
    Q_OBJECT
public:
    explicit CFindThread(QList<CFindBank> banks);
    ~CFindThread() override;

    const QList<CFindBank> &GetBanks() const { return m_banks; }
    // Rows delivered by this run so far; on the worker's own thread, or
    // once the run has ended (StopAndWait).
    int GetResultCount() const { return m_results; }

    // Workers of the whole process that are not destroyed yet.
    static int LiveCount();
    // Asks every live worker to stop and waits until each has left its run,
    // at most ms in all; for the program's end and for tests (a worker never
    // waits on the interface thread, so this cannot deadlock). True when
    // none is running any more.
    static bool StopAll(unsigned long ms);

signals:
    // Rows found since the last delivery, in order. Emitted on the worker's
    // thread.
    void RowsFound(const QList<CFindRow> &rows);
    // A failure that the interface thread shows; the run has already gone on.
    void Failed(const QString &message);

protected:
    // How a failure of a bank's catalogue walk ends the run.
    enum Errors {
        errorsNextBank, // reported; the run goes on with the next bank
        errorsEndRun,   // reported; the run ends
    };

    void Run() override;
    // Type code of the family's archives in the catalogue.
    virtual long GetArchiveType() const = 0;
    virtual Errors GetErrors() const { return errorsEndRun; }
    // Once per run, before the first bank.
    virtual void BeginRun() {}
    // Searches one archive of the family.
    virtual void SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati) = 0;

    // Ends the run on the spot when a stop has been asked: nothing after it
    // runs and nothing more is delivered.
    void CheckStop();
    // One row of the results; data -1 takes the row's index.
    void AddResult(CFindRow row);
    void Report(const QString &message);

private:
    bool SearchBank(const CFindBank &bank);
    void Deliver(bool force);

    QList<CFindBank> m_banks;
    QList<CFindRow> m_pending;
    QElapsedTimer m_lastDelivery;
    bool m_delivered = false;
    int m_results = 0;
};

#pragma once
#include "lumolink_export.h"
#include "CFindBank.h"
#include "CFindRow.h"

#include "VThread.h"

#include <QElapsedTimer>
#include <QList>
#include <QString>

class CFindBankMerge;
class VdbDatabase;

// The worker of one search: reads the archives of one family in the data
// banks 0, 1 and 2, each through a connection of its own, and delivers the
// rows it finds, in this order of banks, by queued signals. A family that
// can make a worker per bank (CloneForBank) has its banks read side by side,
// each on a thread of its own; this worker then merges their rows in bank
// order, so that the list is the one a walk of the banks in turn gives. It never waits on the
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
    // A worker with the same criteria for these banks alone, or null when the
    // family reads its banks one after another. Called on this worker's
    // thread; the new worker's rows come back to this one.
    virtual CFindThread *CloneForBank(QList<CFindBank>) const { return nullptr; }
    // Whether a row of a bank read side by side is listed, asked in bank
    // order on this worker's thread after BeginRun: for a condition across
    // banks that a worker of one bank cannot see.
    virtual bool KeepRow(const CFindRow &) { return true; }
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
    // The run of a worker of one bank of a side-by-side search.
    void RunBank();
    // Starts a worker per bank and hands their rows on in bank order.
    // False when the family reads its banks in turn.
    bool RunSideBySide(const QList<CFindBank> &banks);

    CFindBankMerge *m_merge = nullptr; // for a worker of one bank: where its rows go
    int m_mergeBank = 0;          // its place there

    QList<CFindBank> m_banks;
    QList<CFindRow> m_pending;
    QElapsedTimer m_lastDelivery;
    bool m_delivered = false;
    int m_results = 0;
};

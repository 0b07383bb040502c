#pragma once
#include "lumolink_export.h"
#include "CFindBank.h"
#include "CFindFamily.h"
#include "CFindRow.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "CFindThread.h"

// What a page of the find-all dialog does, apart from its widgets: the
// criteria, the search it runs, the rows found and the going to a row.
// Lives on the interface thread; only this thread touches the rows.
//
// A search runs on a worker of its own (CFindThread). The page starts a
// new worker for every search, never reusing one; stopping only asks the
// worker to stop and lets it free itself once it has really ended, and
// "Trova" stays disabled until then. The page never waits for a worker:
// its rows arrive as queued signals, and rows of a worker that is no
// longer the page's search are dropped.
class LUMOLINK_EXPORT CFindPage : public QObject {
    Q_OBJECT
public:
    enum State {
        stateIdle,      // button "Trova", progress hidden
        stateSearching, // button "Stop", progress running
        stateStopping,  // a stopped worker has not ended yet: "Trova", disabled
    };

    CFindPage(CFindFamily family, QList<CFindBank> banks, QObject *parent = nullptr);
    // Stops the search without waiting for it.
    ~CFindPage() override;

    CFindFamily GetFamily() const { return m_family; }
    const QList<CFindBank> &GetBanks() const { return m_banks; }
    // Headings and widths of the result columns.
    virtual QStringList GetHeadings() const = 0;
    virtual QList<int> GetWidths() const = 0;
    // The column of the found item's own text (description, name), which
    // takes the room the others leave.
    virtual int GetTextColumn() const = 0;

    State GetState() const { return m_state; }
    // "Trova" or "Stop".
    QString GetTrovaText() const;
    // Whether the button can be pressed: while searching (to stop), or at
    // rest when the criterion is given and no stopped worker is still running.
    bool IsTrovaEnabled() const;
    bool IsProgressVisible() const { return m_state == stateSearching; }
    // Whether the current criterion is empty.
    virtual bool IsCriterionEmpty() const = 0;

    const QList<CFindRow> &GetRows() const { return m_rows; }

    // The button: starts a search at rest, asks whether to stop one while it
    // runs ("Interrompere la ricerca?", Yes stops it).
    void OnTrova();
    // Starts a search with the current criteria; false when one runs, a
    // stopped worker has not ended or the criterion is empty.
    bool Start();
    // Stops the running search without asking.
    void Stop();
    // Lets go of the search for good (the page is closing).
    void Close();
    // A double-click on row index: emits Chosen for a row that exists.
    bool OnDblclkList(int index);
    // The worker of the running (or stopping) search; null at rest.
    CFindThread *GetWorker() const { return m_worker; }

signals:
    void RowsCleared();
    void RowsAdded(int first, int count);
    // State, button or criterion changed: the view refreshes its controls.
    void Changed();
    void Chosen(CFindFamily family, const CFindRecord &record);

protected:
    // A new worker with the current criteria.
    virtual CFindThread *CreateWorker() = 0;
    // Criteria setters call this.
    void CriteriaChanged() { emit Changed(); }

private:
    void OnRows(const QList<CFindRow> &rows);
    void OnFailed(const QString &message);
    void OnFinished();
    void Detach();

    CFindFamily m_family;
    QList<CFindBank> m_banks;
    State m_state = stateIdle;
    QPointer<CFindThread> m_worker;
    QList<CFindRow> m_rows;
};

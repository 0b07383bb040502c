/*
 * Runs one search at a time as a three-state machine: OnTrova or Start moves from idle to
 * searching, Stop to stopping, and OnFinished back to idle once the worker's run has ended. Worker
 * signals are queued to the page's thread, where rows are appended and announced to the view.
 * Close and the destructor skip the stopping state by letting go of the worker at once.
 */
#include "CFindPage.h"
#include "CFindTesti.h"
#include "CFindThread.h"

#include "VPrompt.h"

CFindPage::CFindPage(CFindFamily family, QList<CFindBank> banks, QObject *parent)
    : QObject(parent), m_family(family), m_banks(std::move(banks))
{
}

CFindPage::~CFindPage()
{
    // Detach rather than Close, so that a page being destroyed emits no Changed.
    Detach();
}

QString CFindPage::GetTrovaText() const
{
    return CFindTesti::Get(m_state == stateSearching ? CFindTesti::Stop : CFindTesti::Trova);
}

bool CFindPage::IsTrovaEnabled() const
{
    switch (m_state) {
    case stateSearching: return true;
    case stateStopping: return false;
    default: return !IsCriterionEmpty();
    }
}

void CFindPage::OnTrova()
{
    if (m_state == stateIdle) {
        Start();
        return;
    }
    if (m_state != stateSearching)
        return;
    // The page itself may be destroyed while the question is open, so this is tested before any
    // member is read.
    const QPointer<CFindPage> self(this);
    const int answer = VPrompt::Current().MessageBox(CFindTesti::Get(CFindTesti::InterrompereRicerca),
                                                     VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION);
    // The question runs an event loop: the search may have ended meanwhile.
    if (self && answer == VPrompt::IDYES && m_state == stateSearching)
        Stop();
}

bool CFindPage::Start()
{
    if (m_state != stateIdle || IsCriterionEmpty())
        return false;
    CFindThread *worker = CreateWorker();
    // The worker frees itself once its run has ended, whoever still knows it.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // Connected before start(), so that even the first rows of a very short run arrive.
    connect(worker, &CFindThread::RowsFound, this, &CFindPage::OnRows, Qt::QueuedConnection);
    connect(worker, &CFindThread::Failed, this, &CFindPage::OnFailed, Qt::QueuedConnection);
    connect(worker, &QThread::finished, this, &CFindPage::OnFinished, Qt::QueuedConnection);
    m_worker = worker;
    m_rows.clear();
    emit RowsCleared();
    m_state = stateSearching;
    worker->start();
    emit Changed();
    return true;
}

void CFindPage::Stop()
{
    if (m_state != stateSearching || !m_worker)
        return;
    m_worker->Stop();
    // m_worker is kept: OnFinished needs it to recognise the end of this run and return to idle.
    m_state = stateStopping;
    emit Changed();
}

void CFindPage::Close()
{
    Detach();
    if (m_state != stateIdle) {
        m_state = stateIdle;
        emit Changed();
    }
}

void CFindPage::Detach()
{
    if (!m_worker)
        return;
    // Nothing of the worker reaches this page any more; it ends and frees
    // itself on its own.
    disconnect(m_worker, nullptr, this, nullptr);
    m_worker->Stop();
    m_worker = nullptr;
}

void CFindPage::OnRows(const QList<CFindRow> &rows)
{
    // While stopping, the worker is still m_worker, so it is the state test that drops its late
    // rows.
    if (sender() != m_worker || m_state != stateSearching || rows.isEmpty())
        return; // a stopped or former search
    // With 500 rows held and 3 arriving, the view is told RowsAdded(500, 3).
    const int first = int(m_rows.size());
    m_rows += rows;
    emit RowsAdded(first, int(rows.size()));
}

void CFindPage::OnFailed(const QString &message)
{
    if (sender() != m_worker)
        return;
    VPrompt::Current().MessageBox(message, VPrompt::MB_OK);
}

void CFindPage::OnFinished()
{
    if (sender() != m_worker)
        return;
    m_worker = nullptr;
    m_state = stateIdle;
    emit Changed();
}

bool CFindPage::OnDblclkList(int index)
{
    if (index < 0 || index >= m_rows.size())
        return false;
    emit Chosen(m_family, m_rows.at(index).record);
    return true;
}

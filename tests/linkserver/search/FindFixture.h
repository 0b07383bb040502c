#pragma once
// What the search tests share: demo data banks in a folder of their own,
// the banks as a search gets them, and running a page's search to its end.
#include "DemoData.h"

#include "CFindBank.h"
#include "CFindPage.h"
#include "CFindThread.h"

#include "VdbDatabase.h"

#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

#include <memory>

namespace findfixture {

class Banks {
public:
    explicit Banks(DemoData::Options options = {})
    {
        m_demo = std::make_unique<DemoData>(m_dir.path(), options);
        m_demo->Create();
    }

    const DemoData &demo() const { return *m_demo; }
    QString folder() const { return m_dir.path(); }
    QString file(int bank) const { return bank == 0 ? DemoData::JobFile(m_dir.path()) : DemoData::BankFile(m_dir.path(), bank); }
    // Banks 0, 1 and 2 of the demo.
    QList<CFindBank> banks() const
    {
        return {CFindBank{0, file(0), 0}, CFindBank{1, file(1), 0}, CFindBank{2, file(2), 0}};
    }
    // Runs statements on one bank file (test data of a test's own).
    void exec(int bank, const QString &sql, const VdbValues &values = {}) const
    {
        VdbDatabase db;
        db.Open(file(bank));
        db.Execute(sql, values);
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<DemoData> m_demo;
};

// Processes events until the condition holds or ms pass; whether it held.
template <typename F>
bool waitFor(F condition, int ms = 30000)
{
    return QTest::qWaitFor(condition, ms);
}

// Starts a search on the page and waits until it has ended and its worker
// is gone; whether it did in time.
inline bool search(CFindPage &page, int ms = 30000)
{
    if (!page.Start())
        return false;
    return waitFor([&page] { return page.GetState() == CFindPage::stateIdle; }, ms);
}

// Waits until every worker of the process has ended and been freed.
inline bool allWorkersGone(int ms = 30000)
{
    return waitFor([] { return CFindThread::LiveCount() == 0; }, ms);
}

// The texts of column c of every row.
inline QStringList column(const QList<CFindRow> &rows, int c)
{
    QStringList out;
    for (const CFindRow &r : rows)
        out << r.columns.value(c);
    return out;
}

} // namespace findfixture

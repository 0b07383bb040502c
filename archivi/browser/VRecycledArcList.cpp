/*
 * Lists the deleted rows of a catalogue, removes them for good and carries them in drag records.
 * Both kinds of removal go through Delete, which runs the given work on the deleted rows in one
 * transaction and then refills the list, whether the work succeeded or not. A drag record takes
 * each row's type from the filled list, so Fill comes before WriteDragRecord.
 */
#include "VRecycledArcList.h"
#include "COpenSaveArchivio.h"
#include "VArchiviBrowserResource.h"

#include "VArchive.h"
#include "VDataSource.h"
#include "VArchiviCreate.h"
#include "VArchiviStartup.h"
#include "VArchiviTable.h"
#include "VDataObject.h"
#include "VException.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"
#include "VdbTransaction.h"

#include <QLocale>
#include <QSqlQuery>

namespace {
constexpr int kMaxDragRows = 1000000;
}

bool VRecycledArcList::IsReadOnly() const
{
    return !m_pDatabase || m_pDatabase->IsReadOnly();
}

long VRecycledArcList::TypeOf(long id) const
{
    for (const Row &row : m_rows)
        if (row.id == id)
            return row.type;
    return 0;
}

bool VRecycledArcList::Fill()
{
    m_rows.clear();
    if (!m_pDatabase)
        return false;
    try {
        QSqlQuery q = m_pDatabase->Query(
            QStringLiteral("SELECT [Type],[Lavoro],[Id],[Name],[DeleteDate],[DeletePath] FROM [Dedezov] WHERE [Delete]<>0 ORDER BY [Id]"));
        while (q.next()) {
            Row row;
            row.type = long(q.value(0).toLongLong());
            row.id = long(q.value(2).toLongLong());
            row.name = q.value(3).toString();
            row.date = QDateTime::fromString(q.value(4).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            // A date that does not parse leaves the text empty.
            if (row.date.isValid())
                row.dateText = QLocale().toString(row.date, QLocale::ShortFormat);
            row.path = q.value(5).toString();
            if (row.type == VArchiviTable::typeFolder)
                row.typeText = VArchiviBrowserString(q.value(1).toInt() ? 15548 : 15186);
            else if (row.type == VArchiviTable::typeFolderLike)
                row.typeText = VArchiviBrowserString(15450);
            else
                row.typeText = COpenSaveArchivio::TypeText(int(row.type));
            m_rows << row;
        }
    } catch (const VException &e) {
        // The rows read before the error stay in the list.
        e.ReportError();
        return false;
    }
    return true;
}

bool VRecycledArcList::Delete(const std::function<void(VArchiviTable &)> &work)
{
    if (IsReadOnly())
        return false;
    bool done = true;
    try {
        VArchiviTable table(m_pDatabase);
        table.Open(VArchiviTable::TOpenDeleted, VArchiviTable::TUniciAll);
        VdbTransaction transaction(m_pDatabase);
        work(table);
        // An exception from the work skips the commit, which is what keeps the removal all or
        // nothing.
        transaction.CommitTrans();
    } catch (const VException &e) {
        e.ReportError();
        done = false;
    }
    Fill();
    return done;
}

bool VRecycledArcList::DeleteForGood(const QList<long> &ids)
{
    return Delete([&](VArchiviTable &table) {
        for (long id : ids) {
            if (!table.Get(id))
                continue;
            // The row alone: its subtree first goes to the top level.
            QList<long> stack{id};
            // The ids are collected before any row moves, since moving changes the child links
            // being walked. Row 5 with children 6 and 7, and 8 under 6, gives 5, 7, 6, 8; all four
            // go to the top level, then only 5 is deleted.
            QList<long> subtree;
            while (!stack.isEmpty()) {
                const long next = stack.takeLast();
                subtree << next;
                for (auto *c = table.Get(next)->GetFirstChildren(); c; c = c->GetNext())
                    stack << c->GetId();
            }
            // The qualified call takes the base class's ReParent even if VArchiviTable has one of
            // its own.
            for (long row : subtree)
                table.VdbRecordset::ReParent(row, 0, 0);
            table.Delete(id, 0);
        }
    });
}

bool VRecycledArcList::Empty()
{
    return Delete([](VArchiviTable &table) {
        // The top ids are noted first, because deleting while stepping from sibling to sibling
        // would pull away the current item.
        QList<long> top;
        for (auto *i = table.GetFirst(); i; i = i->GetNext())
            top << i->GetId();
        for (long id : top)
            table.Delete(id, 0);
    });
}

void VRecycledArcList::WriteDragRecord(VDataSource &source, const QList<long> &ids) const
{
    VArchive &ar = source.GetArchive();
    ar << *m_pDatabase;
    for (long id : ids)
        ar << qint32(id) << qint32(TypeOf(id));
    ar << qint32(0) << qint32(0);
    source.CloseData(VArchiviStartup::s_cfRecycledArchivi);
}

bool VRecycledArcList::ReadDragRecord(VDataObject &data, QString &database, QList<long> &ids)
{
    VArchive *ar = data.OpenData(VArchiviStartup::s_cfRecycledArchivi);
    if (!ar)
        return false;
    // Read whole before anything is restored: a damaged record is refused.
    try {
        VdbDatabase reference;
        *ar >> reference;
        QList<long> read;
        for (;;) {
            qint32 id = 0, type = 0;
            *ar >> id >> type;
            // The id alone marks the end; the type is read to keep the pairs in step and is not
            // returned.
            if (id == 0)
                break;
            // The limit is tested before adding, so 1000000 rows pass and one more refuses the
            // record.
            if (id < 0 || read.size() >= kMaxDragRows)
                return false;
            read << long(id);
        }
        // The outputs are set only here, so a refused record leaves the caller's values untouched.
        database = reference.GetName();
        ids = read;
        return true;
    } catch (const VException &) {
        return false;
    }
}

/*
 * Checks the highlighters of an archive at three levels: the list held in memory, the rows in the
 * Evidenziatori table and the stream form used for exchange. An archive Id and a list number
 * together name one set, so most calls take both. Archive 1 is the one filled and archive 2
 * receives imports and copies, which lets a row count per archive show what was added. A list must
 * be loaded for its archive before rows are added to it.
 */
#include "vtest.h"

#include "JobDatabaseCase.h"
#include "VArchiviResource.h"
#include "VArchiviCopyMap.h"
#include "VEvidenziatori.h"
#include "VEvidenziatoriTable.h"

#include "VdbDatabase.h"
#include "VArchive.h"

#include <QtTest>
#include <memory>

// The highlighters of an archive's list: the list kept for drawing, the
// exchange inside an archive stream and the copy between archives.
class tst_VEvidenziatori : public JobDatabaseCase {
    Q_OBJECT
private:
    // Counts with SQL over all lists of the archive, so the result does not depend on the class
    // under test.
    int count(long archive)
    {
        long n = 0;
        m_db->Lookup(n, "COUNT(*)", "Evidenziatori", "IdArchivio=?", {qlonglong(archive)});
        return int(n);
    }

protected:
    void Fill() override
    {
        m_db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'A', 0, 0, 0, 0), "
                      "(2, 'B', 0, 0, 0, 0)");
    }

private slots:
    void listAnswersForUnknownIds()
    {
        VEvidenziatori list;
        list.Load(m_db, 1, 3);
        VEvidenziatore e;
        e.Nome = "Da rivedere";
        e.Color = 255;
        // Add answers the position in the list, the same 0 that Find gives below, and writes the
        // new row's Id and flags back into e.
        QCOMPARE(list.Add(e), 0);
        QVERIFY(e.Id != 0);
        QCOMPARE(e.Visible, 1); // a new one is shown, not locked, printed
        QCOMPARE(e.Lock, 0);
        QCOMPARE(e.Print, 1);
        QCOMPARE(list.IsLock(e.Id), 0);
        // Id 0 and an Id not in the list count as visible, locked and printed. Only the lock
        // differs from a new highlighter, which starts unlocked.
        for (long id : {0L, 999L}) {
            QCOMPARE(list.IsVisible(id), 1);
            QCOMPARE(list.IsLock(id), 1);
            QCOMPARE(list.IsPrint(id), 1);
        }
        QCOMPARE(list.Find("da RIVEDERE"), 0);
        QCOMPARE(list.IsHidden(), 0);
        // The row is changed behind the loaded list. The static IsHidden sees it at once, while
        // the list is loaded again before it is asked.
        m_db->Execute("UPDATE Evidenziatori SET Visible=0");
        QCOMPARE(VEvidenziatori::IsHidden(m_db, 1, 3), 1);
        QCOMPARE(VEvidenziatori::IsHidden(m_db, 1, 4), 0); // another list
        list.Load(m_db, 1, 3);
        QCOMPARE(list.IsVisible(e.Id), 0);
    }

    void exchangeInsideAnArchiveStream()
    {
        VEvidenziatori list;
        list.Load(m_db, 1, 3);
        for (const char *name : {"Rosso", "Verde"}) {
            VEvidenziatore e;
            e.Nome = name;
            list.Add(e);
        }
        QByteArray bytes;
        {
            // The block ends the storing archive before bytes is opened for loading.
            VArchive ar(&bytes, VArchive::store);
            QCOMPARE(VEvidenziatori::Export(ar, m_db, 1, 3), 1);
        }
        QHash<long, long> ids;
        {
            VArchive ar(&bytes, VArchive::load);
            QCOMPARE(VEvidenziatori::Import(ar, m_db, 2, 3, ids), 1);
        }
        QCOMPARE(count(2), 2);
        QCOMPARE(ids.size(), 2);
        // Another version is refused, nothing added.
        QByteArray other = bytes;
        // The version stands at the start of the stream, so changing the first byte is enough to
        // make it another one.
        other[0] = char(101);
        {
            VArchive ar(&other, VArchive::load);
            QCOMPARE(VEvidenziatori::Import(ar, m_db, 2, 3, ids), 0);
        }
        QCOMPARE(count(2), 2);
    }

    void copyWithinOneDatabaseMakesNewRows()
    {
        VEvidenziatori list;
        list.Load(m_db, 1, 3);
        VEvidenziatore e;
        e.Nome = "Giallo";
        list.Add(e);
        VArchiviCopyMap map;
        // The destination comes first: archive 2 receives list 3 of archive 1. Highlighters belong
        // to an archive, so even inside one database the copy needs a new Id, which the map
        // records under the old one.
        QCOMPARE(VEvidenziatori::Copy(m_db, 2, m_db, 1, 3, &map), 1);
        QCOMPARE(count(2), 1);
        const long copied = map.Get("Evidenziatori", e.Id);
        QVERIFY(copied != 0 && copied != e.Id);
    }

    void deleteRefusedWhileUsed()
    {
        m_db->Execute("CREATE TABLE Misure (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, IdEvidenziatore INTEGER)");
        VEvidenziatori list;
        list.Load(m_db, 1, 3);
        VEvidenziatore e;
        e.Nome = "Blu";
        list.Add(e);
        m_db->Execute("INSERT INTO Misure (Id, IdArchivio, IdEvidenziatore) VALUES (1, 1, ?)", {qlonglong(e.Id)});
        VEvidenziatoriTable table(m_db);
        table.Open(1, 3);
        QVERIFY(table.Move(e.Id));
        try {
            table.Delete();
            QFAIL("deleted");
        } catch (const VdbDeleteCheckException &x) {
            const VResourceLanguage &res = VArchiviResource();
            // The message has two lines, the first with the highlighter's name.
            QCOMPARE(x.message(), res.LoadString(15381).arg("Blu") + '\n' + res.LoadString(15383));
        }
    }
};

VTEST_CLASS(tst_VEvidenziatori)
#include "tst_VEvidenziatori.moc"

/*
 * Exercises the table of standard chapters on the job database m_db that the base class supplies:
 * the nine main chapters, the type a chapter takes from its parent, the lookups and the check
 * before a delete. Rows are added through capAddChild, whose answer is the Id that later Move,
 * ReParent and GetBookmark calls start from. Tests that need the main chapters open the table with
 * 1 first, since their Ids come from GetMainType. Refusals are checked twice where it matters, by
 * the exception and by the rows still present afterwards.
 */
#include "vtest.h"

#include "JobDatabaseCase.h"
#include "VArchiviNames.h"
#include "VArchiviResource.h"
#include "VCapitoliStandardTable.h"

#include "VdbDatabase.h"
#include "VdbException.h"

#include <QtTest>
#include <memory>

namespace {

QString capText(int id)
{
    return VArchiviResource().LoadString(id);
}

// Under a parent the type passed here does not last: Update replaces it with the parent's, so 7
// given below a chapter of type 2 reads back as 2. The result is the Id of the new row.
long capAddChild(VCapitoliStandardTable &t, long parent, const QString &code, int type = 9)
{
    t.AddNewLast(parent);
    t.m_Codice = code;
    t.m_Tipo = static_cast<unsigned char>(type);
    return t.Update();
}

} // namespace

// The standard chapters: nine main chapters that always exist, the type
// that follows the main chapter, the lookups by type, code and index.
class tst_VCapitoliStandard : public JobDatabaseCase {
    Q_OBJECT
private:
    QString tops()
    {
        VCapitoliStandardTable t(m_db);
        t.Open(0);
        QStringList out;
        for (VdbBookmark bm = t.GetFirst(); !bm.IsNull(); bm = t.GetNext(bm)) {
            // Fields such as m_Codice belong to the current row, so the table must be moved to
            // each bookmark before they are read.
            t.MoveBookmark(bm);
            out << QStringLiteral("%1=%2").arg(t.m_Codice.GetValue()).arg(t.m_Tipo.GetValue());
        }
        return out.join(' ');
    }

private slots:
    void nineMainChaptersCreatedOnce()
    {
        {
            // This table goes out of scope before the second one opens, so the count of nine below
            // shows that a new Open(1) finds the rows and adds none.
            VCapitoliStandardTable t(m_db);
            t.Open(1);
            QCOMPARE(t.GetCount(), 9);
            t.MoveBookmark(t.GetBookmark(t.GetMainType(8)));
            QCOMPARE(t.m_ViewText.GetValue(), capText(8217));
        }
        VCapitoliStandardTable again(m_db);
        again.Open(1);
        QCOMPARE(again.GetCount(), 9);
        QCOMPARE(tops(), QStringLiteral("1=1 2=2 3=3 4=4 5=5 6=6 7=7 8=8 9=9"));
        QCOMPARE(again.GetMainType(0), 0L);
    }

    void secondMainChapterOfATypeRefused()
    {
        VCapitoliStandardTable t(m_db);
        t.Open(1);
        // Parent 0 puts the new row at the top, where type 3 already has its main chapter.
        t.AddNewLast(0);
        t.m_Codice = QStringLiteral("X");
        t.m_Tipo = 3;
        try {
            t.Update();
            QFAIL("added");
        } catch (const VdbException &e) {
            QCOMPARE(e.message(), capText(15299));
        }
        // The refused row is still pending after the exception and has to be dropped before the
        // table moves elsewhere.
        t.CancelUpdate();
        // Editing a main chapter into the type of another is refused as well.
        QVERIFY(t.Move(t.GetMainType(4)));
        t.Edit();
        t.m_Tipo = 3;
        QVERIFY_THROWS_EXCEPTION(VdbException, t.Update());
        t.CancelUpdate();
        QVERIFY(t.Move(t.GetMainType(1)));
        QVERIFY_THROWS_EXCEPTION(VdbException, t.Delete());
        QCOMPARE(t.GetCount(), 9);
    }

    void chaptersTakeTheTypeOfTheirParent()
    {
        VCapitoliStandardTable t(m_db);
        t.Open(1);
        const long a = capAddChild(t, t.GetMainType(2), "A");
        const long a1 = capAddChild(t, a, "A.1", 7);
        QVERIFY(t.Move(a1));
        QCOMPARE(int(t.m_Tipo.GetValue()), 2);
        // Moved under another tree, it takes that type on its next update.
        QVERIFY(t.ReParent(a1, 0, t.GetMainType(5)));
        QVERIFY(t.Move(a1));
        t.Edit();
        // No field is assigned between Edit and Update, so the 5 read below can only come from the
        // new parent.
        t.Update();
        QCOMPARE(int(t.m_Tipo.GetValue()), 5);
    }

    void mainTypesByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("type");
        // Index 0 expects type 0, which has no main chapter, so GetMainType gives 0 for it. A type
        // of -1 marks an index outside the mapping, for which the Id must be 0 as well.
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("4") << 4 << 1;
        QTest::newRow("5") << 5 << -1;
    }
    void mainTypesByIndex()
    {
        QFETCH(int, index);
        QFETCH(int, type);
        VCapitoliStandardTable t(m_db);
        t.Open(1);
        QCOMPARE(t.GetMainTypeFromCapIncMan(index), type < 0 ? 0L : t.GetMainType(type));
    }

    void indexOfARowsMainType()
    {
        VCapitoliStandardTable t(m_db);
        t.Open(1);
        // P.1 lies two levels below main chapter 1, so the index has to come from the chapter at
        // the top of its branch. It is the reverse of the mapping above: type 1 gives 4, type 3
        // gives 2, and type 9 has no index and gives 0.
        const long under1 = capAddChild(t, capAddChild(t, t.GetMainType(1), "P"), "P.1");
        const long under9 = capAddChild(t, t.GetMainType(9), "Z");
        QCOMPARE(t.GetCapIncManFromType(t.GetBookmark(under1)), 4);
        QCOMPARE(t.GetCapIncManFromType(t.GetBookmark(under9)), 0);
        QCOMPARE(t.GetCapIncManFromType(t.GetBookmark(t.GetMainType(3))), 2);
    }

    void mainChapterIdsCachedPerDatabase()
    {
        const long first = VCapitoliStandardTable::GetID(m_db, 4);
        QVERIFY(first != 0);
        const QString record = m_db->GetConnectionProperty("CapitoliStandard");
        QVERIFY(!record.isEmpty());
        // Asked again, the database's record answers without a new one.
        m_db->Execute("DELETE FROM CapitoliStandard WHERE IdParent IS NULL AND Tipo=4");
        QCOMPARE(VCapitoliStandardTable::GetID(m_db, 4), first);
        QCOMPARE(m_db->GetConnectionProperty("CapitoliStandard"), record);
        // Type 0 and a null database are answered with 0, not with an exception.
        QCOMPARE(VCapitoliStandardTable::GetID(m_db, 0), 0L);
        QCOMPARE(VCapitoliStandardTable::GetID(nullptr, 1), 0L);
    }

    void lookupByCode()
    {
        VCapitoliStandardTable a(m_db);
        a.Open(1);
        const long x = capAddChild(a, a.GetMainType(2), "X.1");
        QCOMPARE(a.FindCodice("x.1"), a.GetBookmark(x));
        QVERIFY(a.FindCodice("nessuno").IsNull());
        // The chapter was added without a text, so nothing follows the dash.
        QCOMPARE(a.ToString(), QStringLiteral("X.1 - "));

        VCapitoliStandardTable same(m_db);
        same.Open(0);
        // Both tables are on one database, so the chapter is found under its own Id. Without a
        // source table or with Id 0 the answer is 0.
        QCOMPARE(same.Lookup(&a, x), x);
        QCOMPARE(same.Lookup(nullptr, x), 0L);
        QCOMPARE(same.Lookup(&a, 0), 0L);
    }

    void deleteRefusedWhileAPriceListUsesIt()
    {
        m_db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (3, 'Prezzi', 0, 0, 0, 0)");
        m_db->Execute("CREATE TABLE Elenco (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, Codice TEXT, IdCapitoloStandard INTEGER)");
        VCapitoliStandardTable t(m_db);
        t.Open(1);
        const long used = capAddChild(t, t.GetMainType(1), "C.1");
        // This price refers to the chapter by Id, which is what makes the delete below fail. Its
        // archive 3 is the Dedezov row inserted above, whose path ends the message.
        m_db->Execute("INSERT INTO Elenco (Id, IdArchivio, Codice, IdCapitoloStandard) VALUES (12, 3, 'A.01', ?)",
                      {qlonglong(used)});
        QVERIFY(t.Move(used));
        try {
            t.Delete();
            QFAIL("deleted");
        } catch (const VdbDeleteCheckException &e) {
            QCOMPARE(e.message(), capText(15285).arg("C.1") + '\n' + capText(15286).arg("A.01") + capText(15291)
                                      + VArchiviPathName(m_db, 3, 0) + '"');
        }
        QVERIFY(!t.GetBookmark(used).IsNull());
    }
};

// The class is declared in a .cpp with Q_OBJECT, so its meta-object code has to be included at the
// end of the same file.
VTEST_CLASS(tst_VCapitoliStandard)
#include "tst_VCapitoliStandard.moc"

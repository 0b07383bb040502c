/*
 * Exercises the trees of archive types and of types of work: search by code, deletion and restore,
 * merging between databases, and export and import. Rows are written with SQL, a table object
 * loads them with Open, and the tests compare its entries in memory, flattened to one string by
 * Tree. Changes made in SQL must come before Open, since the tests read the tree from the loaded
 * table. Where storage matters too, the table is opened again or the database is queried.
 */
#include "vtest.h"
#include "JobDatabaseCase.h"

#include "VArchiviNames.h"
#include "VArchiviResource.h"
#include "VArchiviTipologieLavoroTable.h"
#include "VArchiviTipologieTable.h"

#include "VdbDatabase.h"
#include "VdbTableMaps.h"
#include "VArchive.h"

#include <QtTest>
#include <memory>

namespace {

// The entries of a tree as "code(child code(...) ...)" in sibling order.
template <typename Item>
QString Tree(Item *first)
{
    // Each level is joined with spaces and recursion adds the children in brackets, so A with
    // children x and z, where x holds Y, gives "A(x(Y) z)". A null first entry gives an empty
    // string.
    QStringList parts;
    for (Item *i = first; i; i = i->GetNext()) {
        QString part = i->m_strCodice;
        if (Item *c = i->GetFirstChildren())
            part += QLatin1Char('(') + Tree(c) + QLatin1Char(')');
        parts << part;
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// The tree made by Fill is in ArchiviTipologie. Tests on types of work add their own rows to
// ArchiviTipologieLavoro.
class tst_VArchiviTipologie : public JobDatabaseCase {
    Q_OBJECT
private:
    // Rows of both tables: "id parent order code".
    void addRows(const QString &table, const QStringList &rows)
    {
        // The row "3 1 1 x" is entry 3, first child of entry 1, with code x. Parent 0 is stored as
        // NULL, which marks a root. Fields are split at spaces, so a code cannot contain one.
        for (const QString &row : rows) {
            const QStringList t = row.split(QLatin1Char(' '));
            m_db->Execute(QStringLiteral("INSERT INTO [%1] (Id, IdParent, IdOrder, Codice) VALUES (?,?,?,?)").arg(table),
                          {t[0].toInt(), t[1] == QLatin1String("0") ? QVariant() : QVariant(t[1].toInt()), t[2].toInt(), t[3]});
        }
    }

protected:
    void Fill() override
    {
        // A(x(Y) z) B(Y Z) X
        addRows(QStringLiteral("ArchiviTipologie"), {"1 0 1 A", "2 0 2 B", "7 0 3 X", "3 1 1 x", "8 1 2 z", "5 3 1 Y",
                                                     "4 2 1 Y", "6 2 2 Z"});
    }

private slots:
    void findCodice_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("id");
        // The x of entry 3 also matches but lies one level deeper than the root X.
        QTest::newRow("shallower first") << "X" << 7;
        // Entry 4 is a child of B, at the second level; the other Y, entry 5, is at the third.
        QTest::newRow("without regard to case") << "y" << 4;
        // Both z, entry 8, and Z, entry 6, are at the second level, and A comes before B.
        QTest::newRow("first at the same depth") << "Z" << 8;
        QTest::newRow("none") << "W" << 0;
    }
    void findCodice()
    {
        QFETCH(QString, code);
        QFETCH(int, id);
        VArchiviTipologieTable table(m_db);
        table.Open(0);
        auto *item = table.FindCodice(code);
        QCOMPARE(item ? item->GetId() : 0L, long(id));
    }

    void deleteKeepsTheSubtreeForRestore_data()
    {
        QTest::addColumn<long>("after");
        QTest::addColumn<QString>("tree");
        // The value is the sibling to restore after: 0 puts B at the head, 1 puts it behind A.
        QTest::newRow("first") << 0L << "B(Y Z) A(x(Y) z) X";
        QTest::newRow("after a sibling") << 1L << "A(x(Y) z) B(Y Z) X";
    }
    void deleteKeepsTheSubtreeForRestore()
    {
        QFETCH(long, after);
        QFETCH(QString, tree);
        m_db->Execute(QStringLiteral("UPDATE ArchiviTipologie SET DescrizioneView='Edifici' WHERE Id=2"));
        VArchiviTipologieTable table(m_db);
        table.Open(0);
        QCOMPARE(table.Delete(2), 1);
        QCOMPARE(Tree(table.GetFirst()), QStringLiteral("A(x(Y) z) X"));

        // The deleted branch is kept as a row of RecycledArchiviTipologi, the only one here, so
        // the lookup needs no condition. Its name joins the code and the description.
        long recycled = 0;
        QString label;
        QVERIFY(m_db->Lookup(recycled, QStringLiteral("Id"), QStringLiteral("RecycledArchiviTipologi")));
        m_db->Lookup(label, QStringLiteral("Name"), QStringLiteral("RecycledArchiviTipologi"));
        QCOMPARE(label, QStringLiteral("B - Edifici"));

        // Goes in as the sibling to follow and comes back as the id of the restored entry.
        long newId = after;
        table.RecycledLoad(recycled, 0, newId);
        QCOMPARE(Tree(table.GetFirst()), tree);
        QVERIFY(newId != 0 && newId != after);
        QCOMPARE(table.Get(newId)->m_strCodice, QStringLiteral("B"));
        table.Open(0); // as stored
        QCOMPARE(Tree(table.GetFirst()), tree);
    }

    void deleteRefusedWhileInUse()
    {
        // Archive 20 uses type 6, the Z below B, so deleting B must fail because of a descendant.
        m_db->Execute(QStringLiteral("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro, IdTipologia) "
                                     "VALUES (20, 'Scuola', 250, 0, 0, 1, 6)"));
        VArchiviTipologieTable table(m_db);
        table.Open(0);
        const VResourceLanguage &res = VArchiviResource();
        try {
            table.Delete(2); // its child Z is in use
            QFAIL("deleted");
        } catch (const VdbDeleteCheckException &e) {
            // The message names Z, the entry in use, rather than B, and gives the path of the
            // archive that uses it.
            QCOMPARE(e.message(), res.LoadString(15258).arg("Z") + '\n' + res.LoadString(15257)
                                      + VArchiviPathName(m_db, 20, 0) + '"');
        }
        QVERIFY(VArchiviPathName(m_db, 20, 0).contains(QLatin1String("Scuola")));
        // A refused deletion leaves the tree whole and puts nothing among the recycled rows.
        QCOMPARE(Tree(table.GetFirst()), QStringLiteral("A(x(Y) z) B(Y Z) X"));
        long recycled = 0;
        QVERIFY(!m_db->Lookup(recycled, QStringLiteral("Id"), QStringLiteral("RecycledArchiviTipologi")));
    }

    void analizeDescrizione()
    {
        // The text between the two markers is taken as the short description. Their braces are
        // escaped because bare ones would be RTF groups.
        const QByteArray rtf("{\\rtf1\\ansi Edificio \\{breve\\}scolastico\\{fine breve\\} di nuova costruzione}");
        QCOMPARE(VArchiviTipologieTable::AnalizeDescrizione(rtf, 250), QStringLiteral("scolastico"));
        // Without markers the second argument limits the length: 4 of the 8 characters of
        // "Edificio" remain.
        QCOMPARE(VArchiviTipologieTable::AnalizeDescrizione("{\\rtf1 Edificio}", 4).size(), 4);
    }

    // Types of work: A(B) C in the target; the source holds a(b d) E(F).
    void copyMergesByCode_data()
    {
        QTest::addColumn<int>("onlySelected");
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("mapped"); // source id -> target code
        // Codes match without regard to case: a and b fall on the existing A and B, which keep
        // their spelling, while d and E(F) are added after the siblings already there.
        QTest::newRow("all") << 0 << "A(B d) C E(F)" << "1>A 2>B 3>d 4>E 5>F";
        // Selecting an entry does not bring its children: b, d and F stay out and have no mapping.
        QTest::newRow("selected") << 1 << "A(B) C E" << "1>A 4>E";
    }
    void copyMergesByCode()
    {
        QFETCH(int, onlySelected);
        QFETCH(QString, tree);
        QFETCH(QString, mapped);
        addRows(QStringLiteral("ArchiviTipologieLavoro"), {"1 0 1 A", "2 1 1 B", "3 0 2 C"});
        const QString otherFile = m_dir.FilePath(QStringLiteral("Altro.db"));
        QFile::remove(otherFile);
        VdbDatabase other;
        other.Create(otherFile);
        QVERIFY(other.TableExists(QStringLiteral("ArchiviTipologieLavoro"))); // a job database too
        // Here the order comes before the parent, unlike in addRows: "3,2,1,'d'" is entry 3,
        // second child of entry 1.
        for (const char *row : {"1,1,NULL,'a'", "2,1,1,'b'", "3,2,1,'d'", "4,2,NULL,'E'", "5,1,4,'F'"})
            other.Execute(QStringLiteral("INSERT INTO ArchiviTipologieLavoro (Id, IdOrder, IdParent, Codice) VALUES (%1)").arg(row));
        other.Execute(QStringLiteral("UPDATE ArchiviTipologieLavoro SET Descrizione=?, DescrizioneView='nuova' WHERE Id=3"),
                      {QByteArray("{\\rtf1 nuova}")});

        VArchiviTipologieLavoroTable source(&other);
        source.Open(0);
        if (onlySelected)
            for (long id : {1L, 4L})
                source.SetSelected(source.Get(id)->GetBookmark());
        VArchiviTipologieLavoroTable target(m_db);
        target.Open(0);
        VdbTableMaps maps;
        QCOMPARE(target.Copy(source, &maps, onlySelected, nullptr), 1);
        QCOMPARE(Tree(target.GetFirst()), tree);
        QStringList pairs;
        // An id without a mapping gives 0 and is skipped, so the list also shows what was not
        // copied.
        for (long id = 1; id <= 5; ++id)
            if (long to = maps.Get(QStringLiteral("TipologieLavoro"), id))
                pairs << QStringLiteral("%1>%2").arg(id).arg(target.Get(to)->m_strCodice);
        QCOMPARE(pairs.join(' '), mapped);
        // Only the full copy brings d over, and its description must come with it.
        if (!onlySelected) {
            QString view;
            m_db->Lookup(view, QStringLiteral("DescrizioneView"), QStringLiteral("ArchiviTipologieLavoro"),
                         QStringLiteral("Codice='d'"));
            QCOMPARE(view, QStringLiteral("nuova"));
        }
    }

    void typesOfWorkExportAndImport()
    {
        addRows(QStringLiteral("ArchiviTipologieLavoro"), {"1 0 1 A", "2 1 1 B"});
        // DescrizioneView is left unset, so the "edili" expected at the end has to be derived from
        // the marked text.
        m_db->Execute(QStringLiteral("UPDATE ArchiviTipologieLavoro SET Descrizione=? WHERE Id=2"),
                      {QByteArray("{\\rtf1 Opere \\{breve\\}edili\\{fine breve\\}}")});
        QByteArray bytes;
        {
            VArchiviTipologieLavoroTable source(m_db);
            source.Open(0);
            VArchive ar(&bytes, VArchive::store);
            QCOMPARE(source.Export(ar), 1);
        }
        m_db->Execute(QStringLiteral("DELETE FROM ArchiviTipologieLavoro"));
        VArchiviTipologieLavoroTable target(m_db);
        target.Open(0);
        VArchive ar(&bytes, VArchive::load);
        QCOMPARE(target.Import(100, ar), 1);
        QCOMPARE(Tree(target.GetFirst()), QStringLiteral("A(B)"));
        auto *b = target.GetFirst()->GetFirstChildren();
        // Imported entries get new ids, and the parent link follows them: B is still found below
        // A.
        QVERIFY(b->GetId() != 2);
        QCOMPARE(b->m_strDescrizioneView, QStringLiteral("edili"));
    }
};

VTEST_CLASS(tst_VArchiviTipologie)
#include "tst_VArchiviTipologie.moc"

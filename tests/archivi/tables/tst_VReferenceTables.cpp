/*
 * Exercises the VAT rate and payment term tables of a job database: list order, the paired
 * description columns, export and import through an archive in memory, and the refusal to delete a
 * row in use. Fill() supplies the rows and creates the referring tables, and the tests then open
 * table objects on the shared m_db. Most results are read back with plain SQL, so they show what
 * was stored and not what a table object still holds. roundTrip() and tryDelete() turn a whole
 * operation into text that a test compares at once.
 */
#include "vtest.h"

#include "JobDatabaseCase.h"
#include "VArchiviNames.h"
#include "VArchiviResource.h"
#include "VIVATable.h"
#include "VPagamentiTable.h"

#include "VdbDatabase.h"
#include "VdbTableMaps.h"
#include "VArchive.h"

#include <QtTest>
#include <memory>

namespace {

// Payment terms as files of version 100 hold them: id and name.
class OldPagamentiTable : public VPagamentiTable {
public:
    using VPagamentiTable::VPagamentiTable;
    // Writes two fields and leaves the description out. Only the writing side is replaced: the
    // import is the table's own, told by its version argument to expect this shorter layout, so
    // the id must stay before the name.
    void OnExport(VArchive &ar, Item_t *, void *) override { ar << m_Id << m_Nome; }
};

} // namespace

// The VAT rates and payment terms of a job database, and the site and
// subject tables of the modules that refer to them.
class tst_VReferenceTables : public JobDatabaseCase {
    Q_OBJECT
private:
    // Refusal text of deleting a row, empty when the deletion went through.
    // Every row of a table, written out and read back after the table was
    // emptied; the rows as "code|view|description|rate" in list order.
    template <typename Table>
    QStringList roundTrip(const QString &table, unsigned version, int expectedRows)
    {
        // The bytes outlive the inner block, which ends the storing archive and its source table
        // before the rows are deleted and the same bytes are opened for loading.
        QByteArray bytes;
        {
            Table source(m_db);
            source.Open();
            VArchive ar(&bytes, VArchive::store);
            if (!source.Export(ar))
                return {QStringLiteral("export failed")};
        }
        // With the table emptied, the rows listed at the end can only have come out of the
        // archive.
        m_db->Execute(QStringLiteral("DELETE FROM [%1]").arg(table));
        VdbTableMaps maps;
        Table target(m_db);
        target.Open();
        VArchive ar(&bytes, VArchive::load);
        if (!target.Import(version, ar, &maps))
            return {QStringLiteral("import failed")};
        // The import has to record an id mapping for each row it read. A missing map or a wrong
        // count gets its own text, so it isn't mistaken for a difference in the row contents.
        if (!maps.GetMap(table) || maps.GetMap(table)->size() != expectedRows)
            return {QStringLiteral("ids not mapped")};
        QStringList rows;
        // The two tables differ in their columns: payment terms give their name as the code and
        // have no rate. NULL fills the fourth place, so such a row ends in a bare bar, as in
        // "Rimessa diretta|-|-|".
        const bool iva = table == QLatin1String("Iva");
        QSqlQuery q = m_db->Query(QStringLiteral("SELECT %1, DescrizioneView, Descrizione, %2 FROM [%3] ORDER BY InsOrder, Id")
                                      .arg(iva ? "Codice" : "Nome", iva ? "Aliquota" : "NULL", table));
        // A null description is written as "-", which keeps it apart from an empty string: that
        // would leave nothing between the bars.
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(),
                                                      q.value(1).isNull() ? "-" : q.value(1).toString(),
                                                      q.value(2).isNull() ? "-" : q.value(2).toString(),
                                                      q.value(3).toString());
        return rows;
    }

    // Returns the refusal text of a deletion, taken from the exception that Delete() throws. Only
    // VdbDeleteCheckException is caught, so another kind of failure isn't taken for a refusal.
    template <typename Table>
    QString tryDelete(long id)
    {
        Table table(m_db);
        table.Open();
        try {
            table.Delete(id);
        } catch (const VdbDeleteCheckException &e) {
            return e.message();
        }
        return {};
    }

protected:
    // Archive 7 lies under archive 1, which gives the path "Cantiere/Lotto 2" expected in the
    // refusals. The three referring tables hold just keys and references, and stay empty until
    // deleteRefusedWhereUsed() fills them.
    void Fill() override
    {
        m_db->Execute(QStringLiteral("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'Cantiere', 250, 0, 0, 1)"));
        m_db->Execute(QStringLiteral("INSERT INTO Dedezov (Id, IdParent, Name, Type, IsUnico, [Delete], Lavoro) VALUES (7, 1, 'Lotto 2', 250, 0, 0, 1)"));
        m_db->Execute(QStringLiteral("CREATE TABLE Misure (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, IdIva INTEGER)"));
        m_db->Execute(QStringLiteral("CREATE TABLE CantierePrefattura (IdCertificato INTEGER, IdIVA INTEGER, IdPagamento INTEGER, IdArchivio INTEGER)"));
        m_db->Execute(QStringLiteral("CREATE TABLE Anagrafica (Id INTEGER PRIMARY KEY, IdPagamento INTEGER)"));
        // InsOrder deliberately disagrees with the ids: by id the codes run 22, 10, 4, by InsOrder
        // 10, 22, 4. A list sorted by id would therefore fail the order test.
        m_db->Execute(QStringLiteral("INSERT INTO Iva (Id, InsOrder, Codice, Aliquota) VALUES (1, 2, '22', 22), (2, 1, '10', 10), (3, 3, '4', 4)"));
        m_db->Execute(QStringLiteral("INSERT INTO Pagamenti (Id, InsOrder, Nome) VALUES (1, 1, 'Rimessa diretta'), (2, 2, '30 gg')"));
    }

private slots:
    void listsInOrderWithCodes()
    {
        VIVATable iva(m_db);
        iva.Open();
        QStringList codes;
        for (auto *i = iva.GetFirst(); i; i = i->GetNext())
            codes << i->m_strCodice;
        QCOMPARE(codes, (QStringList{"10", "22", "4"}));
        QCOMPARE(iva.Get(1)->m_strCodice, QStringLiteral("22"));

        VPagamentiTable pagamenti(m_db);
        pagamenti.Open();
        // For payment terms m_strCodice holds the Nome column.
        QCOMPARE(pagamenti.GetLast()->m_strCodice, QStringLiteral("30 gg"));
    }

    void descriptionPair_data()
    {
        // The flag says whether both columns must end up filled or both null.
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<bool>("stored");
        QTest::newRow("text") << QByteArray("{\\rtf1 Aliquota ordinaria}") << true;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void descriptionPair()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(bool, stored);
        // Both columns start out filled with other values, so the empty case has something to
        // clear and an update that did nothing would fail in either case.
        m_db->Execute(QStringLiteral("UPDATE Iva SET Descrizione=?, DescrizioneView='vecchio' WHERE Id=1"), {QByteArray("{\\rtf1 x}")});
        {
            VIVATable iva(m_db);
            iva.Open();
            QVERIFY(iva.Move(1));
            // The row must be current and in edit before its fields change. SetDescr() follows the
            // two assignments and precedes Update(), which stores the row.
            iva.Edit();
            iva.GetDescr();
            iva.m_Descrizione.SetValue(rtf);
            iva.m_DescrizioneView.SetValue(stored ? QStringLiteral("Aliquota ordinaria") : QString());
            iva.SetDescr();
            iva.Update();
        }
        QVariant descr, view;
        m_db->Lookup(descr, QStringLiteral("Descrizione"), QStringLiteral("Iva"), QStringLiteral("Id=1"));
        m_db->Lookup(view, QStringLiteral("DescrizioneView"), QStringLiteral("Iva"), QStringLiteral("Id=1"));
        // An empty description has to be stored as NULL, not as zero bytes, and its plain text
        // goes with it: one column without the other is an error.
        QCOMPARE(descr.isNull(), !stored);
        QCOMPARE(view.isNull(), !stored);
        if (stored) {
            QCOMPARE(descr.toByteArray(), rtf);
            QCOMPARE(view.toString(), QStringLiteral("Aliquota ordinaria"));
        }
    }

    void exportAndImport()
    {
        // The stored plain text "vecchio" doesn't match the RTF on purpose. After the round trip
        // the view reads "Aliquota ordinaria", which is the text of the RTF without its bold
        // group, so the old value must not survive.
        m_db->Execute(QStringLiteral("UPDATE Iva SET Descrizione=?, DescrizioneView='vecchio' WHERE Id=1"),
                      {QByteArray("{\\rtf1\\ansi Aliquota {\\b ordinaria}}")});
        QCOMPARE(roundTrip<VIVATable>(QStringLiteral("Iva"), 100, 3),
                 (QStringList{"10|-|-|10", "22|Aliquota ordinaria|{\\rtf1\\ansi Aliquota {\\b ordinaria}}|22", "4|-|-|4"}));

        m_db->Execute(QStringLiteral("UPDATE Pagamenti SET Descrizione=?, DescrizioneView='vecchio' WHERE Id=2"),
                      {QByteArray("{\\rtf1 a 30 giorni}")});
        // This import leaves a description on "30 gg". The version 100 run below starts from that
        // row and must still end with both columns null.
        QCOMPARE(roundTrip<VPagamentiTable>(QStringLiteral("Pagamenti"), 101, 2),
                 (QStringList{"Rimessa diretta|-|-|", "30 gg|a 30 giorni|{\\rtf1 a 30 giorni}|"}));
        // Files of version 100 carry no description.
        QCOMPARE(roundTrip<OldPagamentiTable>(QStringLiteral("Pagamenti"), 100, 2),
                 (QStringList{"Rimessa diretta|-|-|", "30 gg|-|-|"}));
    }

    void deleteRefusedWhereUsed()
    {
        // Each row sets up one case: rate 1 used within archive 7, rate 2 used by a row without an
        // archive, term 2 used by a subject, term 1 used within archive 7. Rate 3 stays unused.
        m_db->Execute(QStringLiteral("INSERT INTO Misure (Id, IdArchivio, IdIva) VALUES (40, 7, 1)"));
        m_db->Execute(QStringLiteral("INSERT INTO CantierePrefattura (IdCertificato, IdIVA, IdArchivio) VALUES (9, 2, NULL)"));
        m_db->Execute(QStringLiteral("INSERT INTO Anagrafica (Id, IdPagamento) VALUES (5, 2)"));
        m_db->Execute(QStringLiteral("INSERT INTO CantierePrefattura (IdCertificato, IdPagamento, IdArchivio) VALUES (11, 1, 7)"));

        // The archive as the browser shows it: folders joined by "/".
        const QString path = QStringLiteral("Cantiere/Lotto 2");
        QCOMPARE(tryDelete<VIVATable>(1), VArchiviLoadString(15429).arg("22") + '\n' + VArchiviLoadString(15430) + VArchiviLoadString(15291)
                                              + path + '"');
        // A referring row of no archive names only where the rate is used.
        QCOMPARE(tryDelete<VIVATable>(2), VArchiviLoadString(15429).arg("10") + '\n' + VArchiviLoadString(15432));
        // Nothing refers to rate 3, so this deletion goes through and gives no text.
        QCOMPARE(tryDelete<VIVATable>(3), QString());
        // Anagrafica has no archive column, so the refusal names the place of use without a path.
        QCOMPARE(tryDelete<VPagamentiTable>(2), VArchiviLoadString(15440).arg("30 gg") + '\n' + VArchiviLoadString(15441));
        QCOMPARE(tryDelete<VPagamentiTable>(1), VArchiviLoadString(15440).arg("Rimessa diretta") + '\n' + VArchiviLoadString(15432) + VArchiviLoadString(15291)
                                                    + path + '"');

        // Only rate 3 is gone, 3 - 1 = 2, and both payment terms are still there: a refused
        // deletion removed nothing.
        long rows = 0;
        m_db->Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("Iva"));
        QCOMPARE(rows, 2L);
        m_db->Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("Pagamenti"));
        QCOMPARE(rows, 2L);
    }
};

VTEST_CLASS(tst_VReferenceTables)
#include "tst_VReferenceTables.moc"

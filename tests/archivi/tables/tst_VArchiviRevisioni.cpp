/*
 * Checks how the current revision of an archive is found or made, and what a revision list keeps
 * when it goes through a byte stream. The tests fill ArchiviRevisione with SQL, call the table
 * class or the free function, then compare the stored rows as strings. For a round trip the list
 * is exported from archive 1, the rows are deleted, and the same bytes are imported into a table
 * opened on archive 2.
 */
#include "vtest.h"

#include "JobDatabaseCase.h"
#include "VArchiviRevisioniTable.h"

#include "VdbDatabase.h"
#include "VArchive.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>

// The revisions of an archive: the current one, and their journey inside
// the archive's export stream.
class tst_VArchiviRevisioni : public JobDatabaseCase {
    Q_OBJECT
private:
    QStringList rows()
    {
        // A NULL field gives an empty part, so "1:0::::" is revision 0 of archive 1 with the last
        // four columns unset.
        QStringList out;
        QSqlQuery q = m_db->Query("SELECT IdArchivio, Numero, DescrizioneView, IdSoggettiAutore, BackupFileName, IdElaborato "
                                  "FROM ArchiviRevisione ORDER BY IdArchivio, Numero");
        while (q.next())
            out << QStringLiteral("%1:%2:%3:%4:%5:%6")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString());
        return out;
    }

protected:
    void Fill() override
    {
        // Archive 1 has a creation time, which its first revision takes as date. Archive 2 has
        // none and receives the imports.
        m_db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro, Creation, Owner) VALUES "
                      "(1, 'A', 0, 0, 0, 0, '2021-03-04 10:00:00', 'mario'), (2, 'B', 0, 0, 0, 0, NULL, NULL)");
    }

private slots:
    void firstRevisionMadeOnce()
    {
        // Starts at 9 so that the 0 expected below proves the call wrote it.
        long numero = 9;
        QDateTime data;
        const long id = VArchiviGetLastRevisione(m_db, 1, numero, data);
        QVERIFY(id != 0);
        QCOMPARE(numero, 0L);
        QCOMPARE(data, QDateTime(QDate(2021, 3, 4), QTime(10, 0)));
        QCOMPARE(VArchiviGetLastRevisione(m_db, 1, numero, data), id);
        // On a file database the owner is no author.
        QCOMPARE(rows(), QStringList{"1:0::::"});
        // With revisions 0 and 3 stored, the higher number is the current one.
        m_db->Execute("INSERT INTO ArchiviRevisione (IdArchivio, Numero, Data) VALUES (1, 3, '2022-01-01 00:00:00')");
        VArchiviGetLastRevisione(m_db, 1, numero, data);
        QCOMPARE(numero, 3L);
    }

    void exportAndImportWithMaps_data()
    {
        QTest::addColumn<bool>("maps");
        QTest::addColumn<QStringList>("expected");
        // With maps, author 7 becomes 70 and document 9 becomes 91, while author 8, absent from
        // the map, stays 8. Without maps both columns come back empty. The text 'Prima' comes from
        // the RTF description, not from the stored 'x'.
        QTest::newRow("maps") << true << QStringList{"2:0:Prima:70:rev0.bak:0", "2:1::8::91"};
        QTest::newRow("no maps") << false << QStringList{"2:0:Prima::rev0.bak:", "2:1::::"};
    }
    void exportAndImportWithMaps()
    {
        QFETCH(bool, maps);
        QFETCH(QStringList, expected);
        m_db->Execute("INSERT INTO ArchiviRevisione (IdArchivio, Numero, Descrizione, DescrizioneView, IdSoggettiAutore, "
                      "BackupFileName, IdElaborato) VALUES (1, 1, NULL, NULL, 8, NULL, 9), (1, 0, ?, 'x', 7, 'rev0.bak', NULL)",
                      {QByteArray("{\\rtf1\\ansi Prima}")});
        QByteArray bytes;
        {
            // The block ends the storing archive before its bytes are read back.
            VArchiviRevisioniTable table(m_db);
            QCOMPARE(table.Open(1), 1);
            VArchive ar(&bytes, VArchive::store);
            QCOMPARE(table.Export(ar, 0, nullptr), 1);
        }
        m_db->Execute("DELETE FROM ArchiviRevisione");
        const QHash<long, long> archives{{1, 2}}, authors{{7, 70}}, documents{{9, 91}};
        VArchiviRevisioniTable table(m_db);
        table.Open(2);
        VArchive ar(&bytes, VArchive::load);
        QCOMPARE(table.Import(ar, maps ? &archives : nullptr, maps ? &authors : nullptr, maps ? &documents : nullptr,
                              nullptr),
                 1);
        QCOMPARE(rows(), expected);
    }

    void emptyListAndDamagedStream()
    {
        QByteArray bytes;
        {
            VArchiviRevisioniTable table(m_db);
            table.Open(2);
            VArchive ar(&bytes, VArchive::store);
            QCOMPARE(table.Export(ar, 0, nullptr), 1);
        }
        // An empty list still writes its count, a four-byte zero.
        QCOMPARE(bytes, QByteArray(4, '\0'));
        // A row cut short: nothing stays.
        QByteArray cut;
        {
            VArchive ar(&cut, VArchive::store);
            // A count of one row, then a single number where a whole row should follow.
            ar << qint32(1) << qint32(1);
        }
        VArchiviRevisioniTable table(m_db);
        table.Open(2);
        VArchive ar(&cut, VArchive::load);
        QVERIFY_THROWS_EXCEPTION(VException, table.Import(ar, nullptr, nullptr, nullptr, nullptr));
        QCOMPARE(rows(), QStringList());
    }
};

VTEST_CLASS(tst_VArchiviRevisioni)
#include "tst_VArchiviRevisioni.moc"

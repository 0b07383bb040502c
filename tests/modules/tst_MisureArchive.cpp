// The measurement module on the demo job: its kinds, the price lists an
// archive may name, its stored mapping and its row tables.
#include "vtest.h"

#include "DemoData.h"

#include "VArchiviMisure.h"
#include "VElenco.h"
#include "VMisure.h"
#include "VMisureCalcolate.h"
#include "VMisureCategorieNomiTable.h"
#include "VMisureQuantitaTable.h"
#include "VMisureRevitData.h"
#include "VMisureRifQtaTable.h"

#include "VArchiviCreate.h"
#include "VArchiviOpen.h"
#include "VdbDatabase.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// Checks the measurement archive against one demo job, created in a temporary directory and opened
// once as m_job before the first test. The test slots share that open database and run in the
// order they are declared, so rows one of them leaves behind are still there for the next. Some go
// through an opened archive and the objects it hands out, others write rows with plain SQL and
// read them back through the table classes. The quantity calculation is also tried alone, on texts
// without a database.
class TestMisureArchive : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<DemoData> m_demo;
    // Declared after m_dir, so it is destroyed first and the database is gone before the directory
    // holding its file is removed.
    VdbDatabase m_job;

private slots:
    // Create has to come before Open, which takes the job file from the same directory. A failed
    // check here keeps the other tests from running.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = std::make_unique<DemoData>(m_dir.path());
        m_demo->Create();
        m_job.Open(DemoData::JobFile(m_dir.path()));
    }
    void cleanupTestCase() { m_job.Close(); }

    void kinds()
    {
        QCOMPARE(VArchiviCreate::Find(1)->GetExtension(), QStringLiteral("cmp"));
        QCOMPARE(VArchiviCreate::Find(2)->GetExtension(), QStringLiteral("cnt"));
        QVERIFY(VArchiviCreate::Find(1)->IsSupported(&m_job));
    }

    // Only price lists of the job may be attached; the own id is the
    // internal price list, made on first use.
    void priceLists()
    {
        // The unique_ptr owns the archive; archive is only a cast view of the same object, null if
        // the kind is another.
        std::unique_ptr<VArchivi> a(VArchiviOpen(&m_job, m_demo->IdMisureLavoro(), 1));
        auto *archive = dynamic_cast<VArchiviMisure *>(a.get());
        QVERIFY(archive && archive->GetMisure());
        VMisure *m = archive->GetMisure();
        // Being in the job is not enough: the price list is not found here until AddElenco has
        // attached it.
        QVERIFY(!m->GetElenco(m_demo->IdElenco(0)));
        m->AddElenco(m_demo->IdCapitolatiLavoro()); // not a price list
        m->AddElenco(m_demo->IdElenco(0));
        m->AddElenco(m_demo->IdElenco(0));
        QVERIFY(m->GetElenco(m_demo->IdElenco(0)));
        QVERIFY(!m->GetElenco(m_demo->IdCapitolatiLavoro()));
        // Counts the whole table, not one archive's rows: three calls leave one row, since the
        // wrong kind is refused and the repeated id adds nothing.
        long attached = 0;
        m_job.Lookup(attached, QStringLiteral("COUNT(*)"), QStringLiteral("[MisureElenchi]"));
        QCOMPARE(attached, 1L);
        VElenco *interno = m->GetElenco(m->GetId());
        QVERIFY(interno);
        QCOMPARE(interno->GetOpzioniCopia(), int(VElenco::kCopiaDefault));
        QCOMPARE(m->GetCategorieNomiTable()->GetCategoriaName(4), QStringLiteral("Categorie 5")); // as the generation names it before an archive is chosen
        m->GetCategorieNomiTable()->SetCategoriaName(4, QStringLiteral("Livello Revit"));
        // A second table object, made from the job and the id alone, must find the name, so it is
        // not held only in the object that set it.
        QCOMPARE(VMisureCategorieNomiTable(&m_job, m->GetId()).GetCategoriaName(4), QStringLiteral("Livello Revit"));
        a->Close();
    }

    void revitData()
    {
        VMisureRevitData data;
        QVERIFY(!VMisure::LoadRevitData(&m_job, m_demo->IdMisureLavoro(), data));
        data.categorie[3] = 1001;
        data.zona = 2;
        data.segnala = 1;
        data.riga = QStringLiteral("Modello città.rvt");
        data.filtro = 2;
        VMisure::SaveRevitData(&m_job, m_demo->IdMisureLavoro(), data);
        // A second save for the same archive replaces the first: zona reads back as 7, not 2.
        data.zona = 7;
        VMisure::SaveRevitData(&m_job, m_demo->IdMisureLavoro(), data);
        VMisureRevitData back;
        QVERIFY(VMisure::LoadRevitData(&m_job, m_demo->IdMisureLavoro(), back));
        QCOMPARE(back.categorie[3], 1001);
        QCOMPARE(back.zona, 7);
        QCOMPARE(back.riga, data.riga);
        QCOMPARE(back.filtro, 2);
        // The length is given because the bytes contain zeros, at which a plain literal would end.
        // The refused load also resets the object: filtro goes from 2 to -1.
        QVERIFY(!back.Load(QByteArray("\x02\x00\x00\x00", 4)));
        QCOMPARE(back.filtro, -1);
    }

    // Quantity rows and references of one measurement row, or of all.
    void rowTables()
    {
        const qlonglong id = m_demo->IdMisureLavoro();
        m_job.Execute(QStringLiteral("INSERT INTO Misure (IdComputo,InsOrder,IdArchivio,IdArticolo,IdPrezzario) VALUES (?,1,0,0,0)"), {id});
        // Read at once, since the next INSERT replaces the last id; the quantity row needs this
        // one and the reference needs both.
        const qlonglong misura = m_job.GetLastInsertId();
        m_job.Execute(QStringLiteral("INSERT INTO MisureQuantita (IdArchivio,IdMisura,InsOrder,PartiUguali,Formula) VALUES (?,?,1,'2',NULL)"),
                      {id, misura});
        const qlonglong quantita = m_job.GetLastInsertId();
        m_job.Execute(QStringLiteral("INSERT INTO MisureRifQta (IdArchivio,IdMisura,IdQuantita,Riferimento) VALUES (?,?,?,'E-T#1')"),
                      {id, misura, quantita});
        VMisureQuantitaTable q(&m_job);
        q.Open(id, misura);
        QCOMPARE(q.GetCount(), 1);
        q.Open(id, misura + 1000);
        QCOMPARE(q.GetCount(), 0);
        VMisureRifQtaTable r(&m_job);
        // Zero for the measurement row leaves that condition out: the reference is found by its
        // quantity row, though it was stored with a measurement id.
        r.Open(id, 0, quantita);
        QCOMPARE(r.GetCount(), 1);
        // Moving to the row's id makes it current, which fills m_Riferimento for the next check.
        QVERIFY(r.Move(r.GetFirst()->GetId()));
        QCOMPARE(r.m_Riferimento.GetValue(), QStringLiteral("E-T#1"));
        // Deleting the quantity row takes its reference along.
        m_job.Execute(QStringLiteral("DELETE FROM MisureQuantita WHERE Id=?"), {quantita});
        r.Open(id, 0, 0);
        QCOMPARE(r.GetCount(), 0);
    }

    // Only the archive's rows still without a value get one, wherever their
    // ids lie (the rows are looked for in windows of ids); other archives'
    // rows and values already there are left alone.
    void valuesOfRowsStillWithout()
    {
        std::unique_ptr<VArchivi> a(VArchiviOpen(&m_job, m_demo->IdMisureLavoro(), 1));
        auto *archive = dynamic_cast<VArchiviMisure *>(a.get());
        QVERIFY(archive && archive->GetMisure());
        const qlonglong id = archive->GetMisure()->GetId();
        const qlonglong other = m_demo->IdCapitolatiLavoro();
        m_job.Execute(QStringLiteral("INSERT INTO Misure (IdComputo,InsOrder,IdArchivio,IdArticolo,IdPrezzario) VALUES (?,2,0,0,0)"), {id});
        const qlonglong misura = m_job.GetLastInsertId();
        // Takes the id explicitly so that rows can be placed on both sides of a window's edge; an
        // empty QVariant is stored as NULL, a row without a value.
        const auto add = [&](qlonglong rowId, qlonglong archivio, const char *parti, const char *lunghezza, const QVariant &valore) {
            m_job.Execute(QStringLiteral("INSERT INTO MisureQuantita (Id,IdArchivio,IdMisura,InsOrder,PartiUguali,Lunghezza,Valore) "
                                         "VALUES (?,?,?,1,?,?,?)"),
                          {rowId, archivio, misura, QString::fromLatin1(parti), QString::fromLatin1(lunghezza), valore});
        };
        qlonglong base = 0;
        // The highest id over all archives, so the explicit ids from base on collide with no
        // existing row.
        m_job.Lookup(base, QStringLiteral("MAX(Id)"), QStringLiteral("[MisureQuantita]"));
        base += 1;
        add(base, id, "2", "3", QVariant());                        // computed: 6
        // Computing this row would give 7, so a 5 afterwards shows that the stored value was kept.
        add(base + 1, id, "7", "", 5.0);                            // kept
        add(base + 2, other, "4", "", QVariant());                  // another archive's
        add(base + 8191, id, "1", "8", QVariant());                 // last of a window
        add(base + 8192, id, "2", "2", QVariant());                 // first of the next
        // Inserted before the archive's last row but with a higher id, so neither insertion order
        // nor the table's highest id marks where the archive ends.
        add(base + 20000, other, "9", "", QVariant());              // beyond the archive's own
        add(base + 19999, id, "3", "3", QVariant());                // the archive's last
        QVERIFY(archive->GetMisure()->GetCalcolate()->CalcolateAll(true, false));
        // An empty QVariant means the value must still be NULL. The computed ones are products:
        // 2*3=6, 1*8=8, 2*2=4, 3*3=9.
        const QList<QPair<qlonglong, QVariant>> expected{{base, 6.0},         {base + 1, 5.0},      {base + 2, QVariant()},
                                                         {base + 8191, 8.0},  {base + 8192, 4.0},   {base + 20000, QVariant()},
                                                         {base + 19999, 9.0}};
        for (const auto &[rowId, value] : expected) {
            QSqlQuery q = m_job.Query(QStringLiteral("SELECT Valore FROM MisureQuantita WHERE Id=?"), {rowId});
            QVERIFY(q.next());
            // Compared before the number, because NULL read as a double is 0 and would pass for a
            // computed zero.
            QCOMPARE(q.value(0).isNull(), value.isNull());
            if (!value.isNull())
                QCOMPARE(q.value(0).toDouble(), value.toDouble());
        }
        m_job.Execute(QStringLiteral("DELETE FROM Misure WHERE Id=?"), {misura});
        a->Close();
    }

    void quantities_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<double>("value");
        // 2 * 3,5 = 7: empty texts are left out of the product, and the formula 9 is not used once
        // dimensions are given.
        QTest::newRow("dimensions") << QStringList{"2", "3,5", "", "", "9"} << 7.0;
        QTest::newRow("formula alone") << QStringList{"", "", "", "", "12,5*2"} << 25.0;
        // The unreadable x counts as an empty text, not as zero, so the 2 remains.
        QTest::newRow("a bad text drops out") << QStringList{"2", "x", "", "", ""} << 2.0;
        // With no text at all the result is 0, not the 1 of an empty product.
        QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << 0.0;
    }
    void quantities()
    {
        QFETCH(QStringList, texts);
        QFETCH(double, value);
        // The format makes the comma the decimal sign, so 12,5*2 gives 25.
        QCOMPARE(VMisureCalcolate::CalcolaQuantita(texts[0], texts[1], texts[2], texts[3], texts[4], QStringLiteral("#.##0,00")), value);
    }
};

VTEST_CLASS(TestMisureArchive)
#include "tst_MisureArchive.moc"

// The archives' own export and import: an archive written to its export
// file comes back whole into another database, and a damaged or foreign
// file leaves nothing behind.
#include "vtest.h"

#include "ArchiveFixture.h"
#include "DemoData.h"

#include "VArchivi.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviLavoro.h"
#include "VArchiviModelFile.h"
#include "VArchiviOpen.h"
#include "VArchive.h"
#include "VdbDatabase.h"

#include <QFile>
#include <algorithm>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The archive's file export (or import) through its archive object; -1
// when the archive does not open.
int throughFile(VdbDatabase &db, long id, const QString &file, bool exporting)
{
    // The pointer owns the archive object and deletes it on every way out. The -1 for an archive
    // that won't open stays apart from the 1 of success and the 0 of a refused file, so a test
    // expecting a refusal can't pass because nothing was opened.
    std::unique_ptr<VArchivi> a(VArchiviOpen(&db, id, 1));
    if (!a)
        return -1;
    const int result = exporting ? a->Export(file, nullptr, 0, nullptr) : a->Import(file, nullptr, 0, nullptr);
    a->Close();
    return result;
}

int exportArchive(VdbDatabase &db, long id, const QString &file)
{
    return throughFile(db, id, file, true);
}

int importArchive(VdbDatabase &db, long id, const QString &file)
{
    return throughFile(db, id, file, false);
}

int rowCount(VdbDatabase &db, const QString &table)
{
    // A table name can't be bound as a query parameter, so it is put into the text. The callers
    // pass only names written in this file.
    long n = 0;
    db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[%1]").arg(table));
    return int(n);
}

} // namespace

// The job database and the bank are the sources and are opened once for all tests. Every import
// goes into a new database of its own, so no test sees the rows another one brought in.
class tst_ArchiveExport : public ArchiveDemoTest {
    Q_OBJECT

    VdbDatabase m_bank;

private slots:
    void initTestCase()
    {
        openDemo();
        // The bank lies in the demo folder, so openDemo has to come first.
        m_bank.Open(DemoData::BankFile(demoFolder(), 1));
    }
    void cleanupTestCase()
    {
        m_job.Close();
        m_bank.Close();
    }

    void eachKindComesBackWhole_data()
    {
        // bank picks the source database and which is the position in the ids array of the test
        // below. The maintenance plan, with 1, 7 and 3, is read from the bank as type 7 with
        // ids[3]; the order of the rows and of the array must stay in step.
        QTest::addColumn<int>("bank");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("which");
        QTest::newRow("price list of the job") << 0 << 0 << 0;
        QTest::newRow("price list of the bank") << 1 << 0 << 1;
        QTest::newRow("specifications") << 1 << 4 << 2;
        QTest::newRow("maintenance plan") << 1 << 7 << 3;
        QTest::newRow("safety plan") << 1 << 5 << 4;
    }
    void eachKindComesBackWhole()
    {
        QFETCH(int, bank);
        QFETCH(int, type);
        QFETCH(int, which);
        VdbDatabase &source = bank ? m_bank : m_job;
        const long ids[] = {m_demo->IdElenco(0), m_demo->IdElenco(1), m_demo->IdCapitolati(1), m_demo->IdManutenzione(),
                            m_demo->IdSicurezza()};
        const long id = ids[which];
        const ArchiveContent before = archiveContent(source, type, id);
        QVERIFY(!before.counts.isEmpty());
        // At least one table must hold rows, or the comparison at the end would pass on two empty
        // archives.
        QVERIFY(std::any_of(before.counts.begin(), before.counts.end(), [](int n) { return n > 0; }));

        const QString file = m_dir.filePath(QStringLiteral("export%1.%2").arg(which).arg(VArchiviCreate::Find(type)->GetExtensionIO()));
        QCOMPARE(exportArchive(source, id, file), 1);
        // Starts at a value no kind has, so the comparison below can succeed only with a type read
        // from the file.
        int headerType = -1;
        QByteArray body;
        QVERIFY(VArchiviModelFile::ReadBody(file, body, headerType));
        QCOMPARE(headerType, type);

        VdbDatabase target;
        emptyDatabase(target);
        const long folder = addCatalogueRow(target, 0, 250, QStringLiteral("Arrivi"));
        // Import fills an archive that already exists, so an empty catalogue row of the same kind
        // is made first.
        const long newId = addCatalogueRow(target, folder, type, QStringLiteral("Importato"));
        QCOMPARE(importArchive(target, newId, file), 1);
        QCOMPARE(archiveContent(target, type, newId), before);
        target.Close();
    }

    // A whole job: its archives, their rows and the measurement archive's
    // link to the job's price list, made again below a new job.
    void aJobComesBackWhole()
    {
        const long jobId = addRowIfMissingJob();
        VArchiviLavoro exporter;
        QCOMPARE(exporter.Open(&m_job, jobId, 1), 1);
        const QString file = m_dir.filePath(QStringLiteral("lavoro.crt"));
        QCOMPARE(exporter.Export(file), 1);
        exporter.Close();

        VdbDatabase target;
        emptyDatabase(target);
        const long newJob = addCatalogueRow(target, 0, 250, QStringLiteral("Lavoro importato"), true);
        VArchiviLavoro importer;
        QCOMPARE(importer.Open(&target, newJob, 1), 1);
        QCOMPARE(importer.Import(file), 1);
        importer.Close();

        // Both lists are sorted by name because the ids differ between the databases; the rows can
        // then be walked in pairs. Only the job's direct children are read.
        QSqlQuery src = m_job.Query(QStringLiteral("SELECT [Id],[Name],[Type] FROM [Dedezov] WHERE [IdParent]=? ORDER BY [Name]"), {qlonglong(jobId)});
        QSqlQuery dst = target.Query(QStringLiteral("SELECT [Id],[Name],[Type] FROM [Dedezov] WHERE [IdParent]=? ORDER BY [Name]"), {qlonglong(newJob)});
        int n = 0;
        while (src.next()) {
            QVERIFY(dst.next());
            QCOMPARE(dst.value(1).toString(), src.value(1).toString());
            QCOMPARE(dst.value(2).toInt(), src.value(2).toInt());
            QCOMPARE(archiveContent(target, dst.value(2).toInt(), dst.value(0).toLongLong()),
                     archiveContent(m_job, src.value(2).toInt(), src.value(0).toLongLong()));
            ++n;
        }
        // The target must have nothing left over. Together with the count of 5 this rules out both
        // extra archives and a loop that never ran.
        QVERIFY(!dst.next());
        QCOMPARE(n, 5);
        // The measurement archive's standard categories came along.
        const long misure = [&] {
            long id = 0;
            // The type alone is enough to find it, as the target holds nothing but the imported
            // job.
            target.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
            return id;
        }();
        long pertinenti = 0, sourcePertinenti = 0;
        target.Lookup(pertinenti, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandardPertinenti]"), QStringLiteral("[IdArchivio]=?"),
                      {qlonglong(misure)});
        m_job.Lookup(sourcePertinenti, QStringLiteral("COUNT(*)"), QStringLiteral("[CategorieStandardPertinenti]"), QStringLiteral("[IdArchivio]=?"),
                     {qlonglong(m_demo->IdMisureLavoro())});
        QVERIFY(sourcePertinenti > 0);
        QCOMPARE(pertinenti, sourcePertinenti);
        // The measurement archive names the new price list, not the old id.
        long elenco = 0;
        // The link is followed to the catalogue row of the target and checked by name. An id
        // carried over unchanged from the source would lead to another row or to none.
        target.Lookup(elenco, QStringLiteral("[IdElenco]"), QStringLiteral("[MisureElenchi]"));
        if (elenco) {
            QString name;
            target.Lookup(name, QStringLiteral("[Name]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(elenco)});
            QCOMPARE(name, QStringLiteral("Elenco prezzi del lavoro"));
        }
        target.Close();
    }

    // Damaged or foreign files: the import answers 0 and the archive's
    // tables hold exactly what they held before.
    void aDamagedFileLeavesNothing_data()
    {
        QTest::addColumn<QString>("damage");
        // Cutting takes a third off the end (900 bytes become 600), flipping overwrites 40 bytes
        // from the middle on, and the kind case changes the type byte at position 10 from price
        // list to 4 while the archive it goes into stays a price list.
        QTest::newRow("cut short") << "cut";
        QTest::newRow("bytes changed in the rows") << "flip";
        QTest::newRow("bytes added at the end") << "tail";
        QTest::newRow("another kind's file") << "kind";
        QTest::newRow("not an export file") << "text";
        QTest::newRow("empty file") << "empty";
    }
    void aDamagedFileLeavesNothing()
    {
        QFETCH(QString, damage);
        QByteArray bytes = goodExport();
        QVERIFY(!bytes.isEmpty());
        int type = 0;
        if (damage == QLatin1String("cut"))
            bytes.chop(bytes.size() / 3);
        else if (damage == QLatin1String("flip"))
            for (qsizetype i = bytes.size() / 2; i < bytes.size() / 2 + 40; ++i)
                bytes[i] = char(0xFF);
        else if (damage == QLatin1String("tail"))
            bytes.append("xyz");
        else if (damage == QLatin1String("kind"))
            bytes[10] = char(4);
        else if (damage == QLatin1String("text"))
            bytes = "Questo non è un archivio\r\n";
        else
            bytes.clear();
        Q_UNUSED(type);
        importInto(bytes, QStringLiteral("damaged-%1.dsi").arg(damage), 0);
    }

    // One bit changed anywhere in an export file: the file's check refuses
    // it, and the archive stays empty; a file of the form without the check
    // still comes in whole.
    void aChangedByteIsRefused_data()
    {
        // where is a byte position written as text, a fraction of the file, -1 for the last byte,
        // or a word for the files without the check. imported is the answer the import must give.
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("imported");
        QTest::newRow("version") << "9" << 0;
        QTest::newRow("form of the check") << "11" << 0;
        QTest::newRow("the sum") << "13" << 0;
        QTest::newRow("length of the description") << "16" << 0;
        QTest::newRow("first byte of the data") << "20" << 0;
        QTest::newRow("a quarter in") << "1/4" << 0;
        QTest::newRow("halfway") << "1/2" << 0;
        QTest::newRow("three quarters in") << "3/4" << 0;
        QTest::newRow("last byte") << "-1" << 0;
        QTest::newRow("written without the check") << "nocheck" << 1;
        QTest::newRow("no check, a sum all the same") << "nocheck13" << 0;
    }
    void aChangedByteIsRefused()
    {
        QFETCH(QString, where);
        QFETCH(int, imported);
        QByteArray bytes = goodExport();
        // Byte 11 must be 1, which marks a file written with the check. Otherwise the rows below
        // would be trying a file that has no check to fail.
        QCOMPARE(int(bytes.at(11)), 1);
        const qsizetype n = bytes.size();
        // Five bytes, 11 to 15, are set to zero, so the file keeps its length and the data after
        // them stays in place. The second case then puts a 1 back at position 13, a sum in a file
        // that says it has none, and that must be refused.
        if (where.startsWith(QLatin1String("nocheck"))) {
            // The form of files written before the check.
            bytes.replace(11, 5, QByteArray(5, '\0'));
            if (where.endsWith(QLatin1String("13")))
                bytes[13] = char(0x01);
        } else {
            // The fractions are compared before the number is read, because toInt gives 0 for
            // "1/4". With 1000 bytes the positions are 250, 500 and 750, -1 becomes 999, and "16"
            // is simply 16.
            const qsizetype at = where == QLatin1String("1/4")   ? n / 4
                                 : where == QLatin1String("1/2") ? n / 2
                                 : where == QLatin1String("3/4") ? n * 3 / 4
                                 : where.toInt() < 0             ? n - 1
                                                                 : where.toInt();
            // Turning over the lowest bit changes the byte whatever its value was; writing a fixed
            // value could leave it as it is.
            bytes[at] = char(bytes.at(at) ^ 0x01);
        }
        importInto(bytes, QStringLiteral("changed.dsi"), imported);
    }

    // A job stream that names an archive ".." or "a\b" is refused whole.
    void aJobEntryWithAPathIsRefused()
    {
        for (const QString &bad : {QStringLiteral(".."), QStringLiteral("a\\b"), QStringLiteral("../x")}) {
            QByteArray body;
            {
                VArchive ar(&body, VArchive::store);
                // A valid entry comes first, so the refusal of the second one must also undo what
                // the first has already brought in. Each entry opens with a 1, and the single 0
                // after the last closes the list.
                ar << qint32(1) << qint32(7) << QStringLiteral("Buono") << qint32(250) << qint32(0);
                ar.BeginSession();
                ar.EndSession();
                ar << qint32(1) << qint32(8) << bad << qint32(250) << qint32(0);
                ar.BeginSession();
                ar.EndSession();
                ar << qint32(0);
            }
            const QString file = m_dir.filePath(QStringLiteral("path.crt"));
            // The three names use the same path, so the file of the round before is removed.
            QFile::remove(file);
            QVERIFY(VArchiviModelFile::Write(file, 255, QString(), body));
            VdbDatabase target;
            emptyDatabase(target);
            const long job = addCatalogueRow(target, 0, 250, QStringLiteral("Lavoro"), true);
            VArchiviLavoro importer;
            QCOMPARE(importer.Open(&target, job, 1), 1);
            QCOMPARE(importer.Import(file), 0);
            importer.Close();
            // Only the job's own row remains: neither the bad name nor "Buono" before it was kept.
            QCOMPARE(rowCount(target, QStringLiteral("Dedezov")), 1);
            target.Close();
        }
    }

private:
    // The bank's price list as its export file holds it.
    QByteArray goodExport()
    {
        const QString good = m_dir.filePath(QStringLiteral("good.dsi"));
        // The export is made once and then read again from disk, so every test damages its own
        // copy of the same bytes. An empty array means that the export or the reading failed.
        if (!QFile::exists(good) && exportArchive(m_bank, m_demo->IdElenco(1), good) != 1)
            return QByteArray();
        QFile in(good);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Imports bytes, as a file of that name, into a new price list of a new
    // database: with imported 1 it must come in whole, with 0 be refused
    // leaving every table of the kind empty.
    void importInto(const QByteArray &bytes, const QString &name, int imported)
    {
        const QString file = m_dir.filePath(name);
        QFile::remove(file);
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closed before the import so that all bytes have reached the file.
        out.close();

        VdbDatabase target;
        emptyDatabase(target);
        // The row is always a price list, type 0, whatever the bytes say; this is what makes the
        // file of another kind a mismatch.
        const long newId = addCatalogueRow(target, 0, 0, QStringLiteral("Importato"));
        QCOMPARE(importArchive(target, newId, file), imported);
        // The database is new, so after a refusal the whole tables can be counted without naming
        // the archive: a single row in any of the five is a leftover.
        if (imported)
            QCOMPARE(archiveContent(target, 0, newId), archiveContent(m_bank, 0, m_demo->IdElenco(1)));
        else
            for (const char *table : {"Elenco", "ElencoCapitoli", "ElencoPrezzi", "ElencoTipologie", "ElencoInfo"})
                QCOMPARE(rowCount(target, QString::fromUtf8(table)), 0);
        target.Close();
    }

    // Adds nothing: it looks up a catalogue row whose Lavoro field is set and returns its id, or 0
    // if there is none.
    long addRowIfMissingJob()
    {
        long job = 0;
        m_job.Lookup(job, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Lavoro]<>0"));
        return job;
    }
};

VTEST_CLASS(tst_ArchiveExport)
#include "tst_ArchiveExport.moc"

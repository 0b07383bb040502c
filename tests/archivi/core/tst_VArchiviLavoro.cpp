/*
 * Checks that the archives below a job row can be written into one byte stream and made again
 * below a job row of another database. The tests build small throwaway catalogues with fake
 * archive kinds, open a VArchiviLavoro on a job id and let Export() write to a VArchive over a
 * QByteArray. Those bytes are then read back, by hand or by Import() on a second database, and the
 * resulting rows are compared. Failures are provoked through static switches of the fakes, which
 * is why cleanup() has to put them back after each test.
 */
#include "vtest.h"
#include "ArchiviFixture.h"
#include "VArchiviAperti.h"
#include "VArchiviCreateLavoro.h"
#include "VArchiviLavoro.h"
#include "VArchiviOpen.h"
#include "VArchiviResource.h"
#include "VArchiviValues.h"

#include "VPromptScript.h"

#include <memory>

namespace {

// Names of the rows below a parent, in id order, with their notes.
QStringList rowsBelow(VdbDatabase &db, long parent)
{
    QStringList out;
    QSqlQuery q = db.Query(QStringLiteral("SELECT [Name],[Type],[Note] FROM [Dedezov] WHERE [IdParent]=? ORDER BY [Id]"),
                           {qlonglong(parent)});
    // An empty note still leaves its slash, so a row without one reads as "Elenco/0/".
    while (q.next())
        out << QStringLiteral("%1/%2/%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return out;
}

// A job holding a price list and a measurement archive; its id.
long smallJob(ArchiviDb &f)
{
    // The job row comes first because its id is the parent of the other two. Neither child gets a
    // note.
    const long job = f.add(QStringLiteral("Cantiere"), 250, 0, true);
    f.add(QStringLiteral("Elenco"), 0, job);
    f.add(QStringLiteral("Computo"), 1, job);
    return job;
}

} // namespace

// The job archive: a whole job exported into one stream and made again.
class tst_VArchiviLavoro : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The switches are static and outlive the test that set them; left on, they would make the
        // fakes of the next test fail. The kinds used here are 0 and 1, so -1 matches neither.
        FakeArchivio::s_refuseExport = false;
        FakeArchivio::s_refuseImport = false;
        FakeArchivio::s_refuseOpenType = -1;
        // An archive still listed as open fails the test here, which also covers exports and
        // imports that gave up half way.
        QVERIFY(VArchiviAperti::s_listArchivi.isEmpty());
    }

    void theJobKindMakesJobArchives()
    {
        std::unique_ptr<VArchivi> job(VArchiviCreateLavoro::Instance().Create());
        QVERIFY(dynamic_cast<VArchiviLavoro *>(job.get()));
        QCOMPARE(job->GetType(), 255);
        // Compared by address: the archive has to point back at the very kind object that made it.
        QCOMPARE(job->GetTypeCreate(), &VArchiviCreateLavoro::Instance());
    }

    void aWholeDatabaseExportsAnEmptyList()
    {
        ArchiviDb f;
        f.add(QStringLiteral("Casa"), 0);
        VArchiviLavoro job;
        // Opened without an id, the job stands for the database itself and its id is 0.
        QCOMPARE(job.Open(&f.db), 1);
        QCOMPARE(job.GetId(), 0L);
        QByteArray bytes;
        {
            VArchive out(&bytes, VArchive::store);
            QCOMPARE(job.Export(out, nullptr), 1);
            out.Flush();
        }
        // "Casa" at the root is not written. What remains is the 32-bit zero that ends the list,
        // hence four zero bytes.
        QCOMPARE(bytes, QByteArray(4, '\0'));
    }

    void jobTravelsToASecondDatabase()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind computo(1, QStringLiteral("cmp"));
        ArchiviDb source({QStringLiteral("prc"), QStringLiteral("cmp")});
        const long job = source.add(QStringLiteral("Cantiere"), 250, 0, true);
        // The measurements are added before the price list, so plain creation order would put them
        // first; only following the links moves the list ahead.
        const long computoA = source.add(QStringLiteral("Computo A"), 1, job);
        const long computoB = source.add(QStringLiteral("Computo B"), 1, job);
        const long elenco = source.add(QStringLiteral("Elenco"), 0, job);
        source.add(QStringLiteral("~Unico"), 0, job, false, true); // unique archives stay home
        for (long id : {computoA, computoB, elenco})
            VArchiviSetNota(source.db, id, QStringLiteral("nota %1").arg(id));
        // Both measurements refer to the price list: it travels first, once.
        computo.m_links[computoA] = {elenco};
        computo.m_links[computoB] = {elenco};

        QByteArray bytes;
        {
            VArchiviLavoro exporter;
            QCOMPARE(exporter.Open(&source.db, job, 1), 1);
            VArchive out(&bytes, VArchive::store);
            QCOMPARE(exporter.Export(out, nullptr), 1);
            // Flushed so that the bytes are complete before the next block reads them.
            out.Flush();
        }
        {
            VArchive in(&bytes, VArchive::load);
            QList<qint32> ids;
            qint32 more = 0, id = 0, type = 0, lavoro = 0;
            QString name;
            // Each entry starts with a non-zero flag, and a zero flag ends the list. After the
            // four header fields comes the archive's own data, which SkipSession() jumps over so
            // that the next read lands on a flag.
            for (in >> more; more; in >> more) {
                in >> id >> name >> type >> lavoro;
                in.SkipSession();
                ids << id;
            }
            // Three entries, not four: the unique archive is missing, and the price list appears
            // once although two measurements link to it.
            QCOMPARE(ids, (QList<qint32>{qint32(elenco), qint32(computoA), qint32(computoB)}));
        }

        ArchiviDb target({QStringLiteral("prc"), QStringLiteral("cmp")});
        const long targetJob = target.add(QStringLiteral("Nuovo"), 250, 0, true);
        VArchiviLavoro importer;
        QCOMPARE(importer.Open(&target.db, targetJob, 1), 1);
        VArchive in(&bytes, VArchive::load);
        QCOMPARE(importer.Import(in, nullptr, nullptr), 1);
        // The notes carry the source ids, which tells from which archive each new row came. The
        // row order follows the stream.
        QCOMPARE(rowsBelow(target.db, targetJob),
                 (QStringList{QStringLiteral("Elenco/0/nota %1").arg(elenco), QStringLiteral("Computo A/1/nota %1").arg(computoA),
                              QStringLiteral("Computo B/1/nota %1").arg(computoB)}));
    }

    void anArchiveThatDoesNotOpenFailsTheExport()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind computo(1, QStringLiteral("cmp"));
        ArchiviDb source({QStringLiteral("prc"), QStringLiteral("cmp")});
        const long job = smallJob(source);
        VArchiviLavoro exporter;
        QCOMPARE(exporter.Open(&source.db, job, 1), 1);
        // Refusing type 1 hits "Computo" alone; "Elenco" is type 0 and can still be opened.
        FakeArchivio::s_refuseOpenType = 1;
        VPromptScript prompt;
        QByteArray bytes;
        VArchive out(&bytes, VArchive::store);
        QCOMPARE(exporter.Export(out, nullptr), 0);
        // Exactly one message is expected, and it must name the archive that failed.
        QCOMPARE(prompt.Texts(), QStringList{VArchiviResource().LoadString(15194).arg(QStringLiteral("Computo"))});
    }

    void failedImportsMakeNoArchive()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind computo(1, QStringLiteral("cmp"));
        ArchiviDb source({QStringLiteral("prc"), QStringLiteral("cmp")});
        const long job = smallJob(source);
        QByteArray bytes;
        {
            VArchiviLavoro exporter;
            exporter.Open(&source.db, job, 1);
            VArchive out(&bytes, VArchive::store);
            QCOMPARE(exporter.Export(out, nullptr), 1);
            out.Flush();
        }
        // The target knows no measurements: that section is skipped.
        ArchiviDb target({QStringLiteral("prc")});
        const long targetJob = target.add(QStringLiteral("Nuovo"), 250, 0, true);
        VArchiviLavoro importer;
        importer.Open(&target.db, targetJob, 1);
        {
            VArchive in(&bytes, VArchive::load);
            // A kind the target lacks is a skip and not a failure, so the result is still 1.
            QCOMPARE(importer.Import(in, nullptr, nullptr), 1);
        }
        QCOMPARE(rowsBelow(target.db, targetJob), QStringList{QStringLiteral("Elenco/0/")});
        // An archive whose data cannot be read leaves no empty row behind.
        FakeArchivio::s_refuseImport = true;
        // A fresh job row, so that the "Elenco" of the first import cannot be mistaken for a
        // leftover of this one.
        const long secondJob = target.add(QStringLiteral("Secondo"), 250, 0, true);
        VArchiviLavoro second;
        second.Open(&target.db, secondJob, 1);
        VPromptScript prompt;
        VArchive in(&bytes, VArchive::load);
        QCOMPARE(second.Import(in, nullptr, nullptr), 0);
        QCOMPARE(rowsBelow(target.db, secondJob), QStringList());
        QCOMPARE(prompt.Texts().size(), 1);
    }
};

VTEST_ENGINE_CLASS(tst_VArchiviLavoro)
#include "tst_VArchiviLavoro.moc"

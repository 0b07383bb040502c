/*
 * Tests what is stored along with an archive and how archives are opened from files. A
 * VArchiviData block goes through LoadData and SaveData to the Information column of its archive's
 * row, with a modified flag telling whether it still has to be written. VArchiviInformationTable
 * moves its rows between archives through a VArchive stream. The file functions choose a kind by
 * extension among the registered fakes, so each of those tests builds its kinds before calling
 * them.
 */
#include "vtest.h"
#include "ArchiviFixture.h"
#include "VArchiviAperti.h"
#include "VArchiviData.h"
#include "VArchiviDatabases.h"
#include "VArchiviFile.h"
#include "VArchiviInformationTable.h"
#include "VArchiviResource.h"

#include "VPromptScript.h"

#include <QBuffer>
#include <memory>

namespace {

// A module's block: one number.
class NumberData : public VArchiviData {
public:
    void InitData() override
    {
        VArchiviData::InitData();
        m_value = 0;
    }
    // One method serves both directions, so the number and the base part must come in the same
    // order when storing and loading.
    void SerializeData(VArchive &archive) override
    {
        if (archive.IsStoring())
            archive << m_value;
        else
            archive >> m_value;
        VArchiviData::SerializeData(archive);
    }
    qint32 m_value = 0;
};

// A device that takes no bytes.
class FullDevice : public QIODevice {
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64) override { return -1; }
};

} // namespace

// Blocks of module data kept with an archive, and archives in files.
class tst_VArchiviData : public QObject {
    Q_OBJECT
private slots:
    void informationBlockRoundTrip()
    {
        ArchiviDb f;
        const long id = f.add(QStringLiteral("Casa"), 0);
        NumberData data;
        // Loading an archive without a block is no error: the value is 0 and the flag stays clear,
        // so nothing is due to be written.
        data.LoadData(&f.db, id); // no block yet
        QCOMPARE(data.m_value, 0);
        QCOMPARE(data.IsModified(), 0);
        data.m_value = 42;
        data.OnFilterSinkChange();
        QCOMPARE(data.IsModified(), 1);
        data.SaveData(&f.db, id);
        QCOMPARE(data.IsModified(), 0);
        NumberData back;
        back.LoadData(&f.db, id);
        QCOMPARE(back.m_value, 42);

        // A block cut short is reported and starts afresh, to be written again.
        f.db.Execute(QStringLiteral("UPDATE [Dedezov] SET [Information]=? WHERE [Id]=?"), {QByteArray("\x01", 1), qlonglong(id)});
        // Must exist before the load below, so that it is there to take the one message the broken
        // block raises.
        VPromptScript prompt;
        NumberData broken;
        // Set to 7 so that the 0 expected afterwards can only come from a reset, not from a value
        // left alone. The stored block has one byte, too short for a qint32.
        broken.m_value = 7;
        broken.LoadData(&f.db, id);
        QCOMPARE(broken.m_value, 0);
        QCOMPARE(broken.IsModified(), 1);
        QCOMPARE(prompt.Texts().size(), 1);
    }

    void readOnlyDatabaseKeepsTheBlock()
    {
        ArchiviDb f;
        const long id = f.add(QStringLiteral("Casa"), 0);
        const QString file = f.db.GetName();
        f.db.Close();
        // Reopened under the same name, now read-only, so SaveData has a change to write and
        // nowhere to write it.
        f.db.Open(file, VdbDatabase::flagReadOnly);
        NumberData data;
        data.m_value = 5;
        data.ChangeData();
        data.SaveData(&f.db, id);
        // The flag stays set because the change was not stored; clearing it would make the edit
        // look saved.
        QCOMPARE(data.IsModified(), 1);
        QByteArray stored;
        f.db.Lookup(stored, QStringLiteral("[Information]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QVERIFY(stored.isEmpty());
    }

    void informationTableStream()
    {
        ArchiviDb f;
        const long id = f.add(QStringLiteral("Casa"), 0);
        VArchiviInformationTable table(&f.db);
        QByteArray bytes;
        {
            VArchive out(&bytes, VArchive::store);
            // Export returns 0 on a table that has not been opened, and 1 once Open has chosen the
            // archive and type.
            QCOMPARE(table.Export(out, 0, nullptr), 0); // not open
        }
        table.Open(id, 3);
        table.AddNew();
        table.m_IdArchivio = id;
        table.m_TypeArchivio = static_cast<unsigned char>(3);
        table.m_DatiArchivio.SetValue(QByteArray("blocco"));
        table.Update();
        {
            VArchive out(&bytes, VArchive::store);
            QCOMPARE(table.Export(out, 0, nullptr), 1);
            out.Flush();
        }

        const long other = f.add(QStringLiteral("Scuola"), 0);
        VArchiviInformationTable target(&f.db);
        // Opened on the other archive: the imported row must land under this id, although it was
        // exported from the first one.
        target.Open(other, 3);
        VArchive in(&bytes, VArchive::load);
        QCOMPARE(target.Import(in, 0, nullptr), 1);
        QByteArray stored;
        f.db.Lookup(stored, QStringLiteral("[DatiArchivio]"), QStringLiteral("[ArchiviInformation]"), QStringLiteral("[IdArchivio]=?"),
                    {qlonglong(other)});
        QCOMPARE(stored, QByteArray("blocco"));

        // An empty list changes nothing.
        QByteArray empty;
        {
            VArchive out(&empty, VArchive::store);
            out << qint32(0);
            out.Flush();
        }
        VArchive emptyIn(&empty, VArchive::load);
        QCOMPARE(target.Import(emptyIn, 0, nullptr), 1);
        // One row for each archive: the empty import neither removed the row already there nor
        // added another.
        QCOMPARE(f.count(QStringLiteral("[ArchiviInformation]")), 2L);
    }

    void informationExportReportsAWriteFailure()
    {
        ArchiviDb f;
        const long id = f.add(QStringLiteral("Casa"), 0);
        f.db.Execute(QStringLiteral("INSERT INTO [ArchiviInformation] VALUES (?,3,?)"), {qlonglong(id), QByteArray(100000, 'x')});
        VArchiviInformationTable table(&f.db);
        table.Open(id, 3);
        FullDevice full;
        full.open(QIODevice::WriteOnly);
        VPromptScript prompt;
        // Starts at 1 so that an exception escaping from Export fails the test. Only a returned 0
        // passes; the catch is there for a throw from the archive itself, such as at Flush.
        int result = 1;
        try {
            VArchive out(&full, VArchive::store);
            result = table.Export(out, 0, nullptr);
            out.Flush();
        } catch (const VException &) {
        }
        QCOMPARE(result, 0);
        QCOMPARE(prompt.Texts().size(), 1);
    }

    void fileTypes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("type");
        // An empty path has an answer of its own, 17, distinct from the 255 given when no kind
        // matches.
        QTest::newRow("empty") << "" << 17;
        QTest::newRow("no extension") << "/dati/Casa" << 255;
        QTest::newRow("other case") << "/dati/Casa.PRC" << 0;
        QTest::newRow("no files for the kind") << "/dati/Casa.cap" << 255;
        QTest::newRow("unknown") << "/dati/Casa.xyz" << 255;
    }
    void fileTypes()
    {
        QFETCH(QString, path);
        QFETCH(int, type);
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        // Kind 4 stays registered but has no files of its own, which is why Casa.cap gives 255
        // although its extension is known.
        capitolato.m_multi = 0;
        QCOMPARE(VArchiviFileGetType(path), type);
    }

    void fileOpensItsArchiveAndFreesItsDatabase()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        if (VTestEngine::IsServer())
            QSKIP("a file-oriented archive is a database file");
        QString path;
        ArchiviDb f({QStringLiteral("prc"), QStringLiteral("cap")}, 0, QStringLiteral("casa.prc"));
        // Added before the price list, so that taking simply the first row of the table would give
        // the wrong archive.
        f.add(QStringLiteral("Capitolato"), 4);
        const long id = f.add(QStringLiteral("Casa"), 0);
        path = f.db.GetFilePath();
        f.db.Close();
        VdbSetCheckProcedure(nullptr);
        // With 255 as the type the kind comes from the path: casa.prc leads to kind 0.
        std::unique_ptr<VArchivi> a(VArchiviFileOpen(path, 1, 255));
        QVERIFY(a);
        QCOMPARE(a->GetId(), id); // the first row of the kind the extension names
        QCOMPARE(a->GetPath(), path);
        // Kept to be looked up after Close, when it serves only as an address to compare and must
        // not be dereferenced.
        VdbDatabase *db = a->GetDatabase();
        QVERIFY(VArchiviDatabases::Instance().Contains(db));
        a->Close();
        QVERIFY(!VArchiviDatabases::Instance().Contains(db));
        QVERIFY(!VArchiviFileOpen(QString(), 1, 255));
        QVERIFY(VArchiviAperti::s_listArchivi.isEmpty());
    }

    void fileFilter()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        capitolato.m_multi = 0;
        const QString all = VArchiviResource().LoadString(15080);
        // A list holding 255 and an empty list give the same filter: the kinds that have files,
        // here just kind 0, after an entry joining their patterns.
        QCOMPARE(VArchiviFileGetFilter(0, {255}), all + "*.dpr|Tipo 0 (*.dpr)|*.dpr||");
        QCOMPARE(VArchiviFileGetFilter(0, {}), all + "*.dpr|Tipo 0 (*.dpr)|*.dpr||");
        // Kinds named outright are listed even with m_multi at 0, so 4 appears; 9 is not
        // registered and drops out. In this form the joined entry is missing and string 15081
        // closes the filter.
        QCOMPARE(VArchiviFileGetFilter(1, {4, 9}),
                 "Tipo 4 (*.dca)|*.dca|" + VArchiviResource().LoadString(15081) + "|");
        QCOMPARE(VArchiviGetFileOriented(), 0);
    }
};

VTEST_ENGINE_CLASS(tst_VArchiviData)
#include "tst_VArchiviData.moc"

/*
 * Checks what an archive keeps or hands out besides its module's data: the catalogue block, the
 * XML node, components, formats, the printer, print commands and rights. A test opens an archive
 * on a fresh database, acts on it and then compares both the object and the rows, since the two
 * can drift apart. The list of open archives and the printer hooks are static; cleanup checks the
 * first, and the printer test clears the second itself.
 */
#include "vtest.h"
#include "ArchiviFixture.h"
#include "VArchiviAperti.h"
#include "VArchiviFormat.h"
#include "VArchiviOpen.h"
#include "VArchiviPrintProcessBase.h"
#include "VPParseCommand.h"
#include "VArchiviValues.h"

#include "VArchiveException.h"
#include "VSinkClient.h"
#include "VXML.h"

#include <memory>

namespace {

// The print library's printer, as far as these tests need one.
struct TestPrinter {
    // The archive handles a printer only as a VPrinter pointer that it passes back to the hooks,
    // so any object may stand behind it as long as each hook casts it to the same type.
    int printing = 0;
    bool ended = false;
};

// A print engine that notes what the archive handed it.
struct TestProcess : VArchiviPrintProcessBase {
    // Notes the archive during the run, because Print puts the former pointer back before it
    // returns.
    int Evaluate() override
    {
        seenArchive = m_pArchivio;
        return 1;
    }
    VArchivi *seenArchive = nullptr;
};

} // namespace

// What an archive writes besides its module's data: the catalogue block,
// the XML node, its printer and the clearing of its recycled rows.
class tst_VArchiviStream : public QObject {
    Q_OBJECT
private slots:
    // Several tests let a plain unique_ptr delete the archive with no call to Close, so the empty
    // list also shows that destruction takes an archive off it.
    void cleanup() { QVERIFY(VArchiviAperti::s_listArchivi.isEmpty()); }

    // The block starts with the version and the data bank flag. With the flag set, the last
    // section follows, preceded by an obsolete value before version 102; from version 101 on, the
    // model comes last, whatever the flag.
    void dataBlocksReadBack_data()
    {
        QTest::addColumn<qint32>("version");
        QTest::addColumn<qint32>("bancaDati");
        QTest::addColumn<QString>("model");     // expected in Modello
        QTest::addColumn<long>("lastSection");  // expected afterwards
        // version 100: obsolete value before the last section, no model
        QTest::newRow("100 data bank") << 100 << 1 << QString() << 9L;
        // Without the data bank flag neither the obsolete value nor a section is in the block, so
        // the last section stays 0.
        QTest::newRow("100 no data bank") << 100 << 0 << QString() << 0L;
        // version 101: obsolete value, then the model
        QTest::newRow("101 data bank") << 101 << 1 << QStringLiteral("Modello") << 9L;
        // version 102: no obsolete value
        QTest::newRow("102 data bank") << 102 << 1 << QStringLiteral("Modello") << 9L;
        QTest::newRow("102 no data bank") << 102 << 0 << QStringLiteral("Modello") << 0L;
    }
    void dataBlocksReadBack()
    {
        QFETCH(qint32, version);
        QFETCH(qint32, bancaDati);
        QFETCH(QString, model);
        QFETCH(long, lastSection);
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        QByteArray bytes;
        {
            VArchive out(&bytes, VArchive::store);
            out << version << bancaDati;
            if (bancaDati) {
                // A reader that did not skip this value would take -5 as the last section and be
                // four bytes off for the rest. For version 101 the stream is 101, 1, -5, 9,
                // "Modello".
                if (version < 102)
                    out << qint32(-5);
                out << qint32(9);
            }
            if (version >= 101)
                out << QStringLiteral("Modello");
            // A marker right behind the block: it reads back intact only if the import took
            // exactly the bytes of its own version, neither more nor fewer.
            out << qint32(0x55AA); // what follows the block
            out.Flush();
        }
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 0));
        VArchive in(&bytes, VArchive::load);
        a->ImportArchiviData(in);
        qint32 next = 0;
        in >> next;
        QCOMPARE(next, qint32(0x55AA));
        QCOMPARE(a->GetLastSection(), lastSection);
        QVariant stored;
        f.db.Lookup(stored, QStringLiteral("[BancaDati]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QCOMPARE(stored.toInt(), int(bancaDati));
        QString storedModel;
        f.db.Lookup(storedModel, QStringLiteral("[Modello]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QCOMPARE(storedModel, model);

        // Written back, always as the newest version.
        QByteArray again;
        {
            VArchive out(&again, VArchive::store);
            // The export does not depend on the version that was read: it writes 102, the flag,
            // the section if the flag is set, and the model. A block of version 100 had no model
            // and gets an empty one here.
            a->ExportArchiviData(out);
            out.Flush();
        }
        VArchive check(&again, VArchive::load);
        qint32 v = 0, b = 0;
        check >> v >> b;
        QCOMPARE(v, qint32(102));
        QCOMPARE(b, bancaDati);
        if (b) {
            qint32 section = 0;
            check >> section;
            QCOMPARE(long(section), lastSection);
        }
        QCOMPARE(check.ReadString(), model);
        // An archive opened for storing cannot be imported from, and the call throws instead of
        // reading. The temporary lives until the whole expression has ended.
        QVERIFY_THROWS_EXCEPTION(VArchiveException, a->ImportArchiviData(*std::make_unique<VArchive>(&again, VArchive::store)));
    }

    void xmlNodeHoldsTheListedValues()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long folder = f.add(QStringLiteral("Lavori"), 250);
        const long id = f.add(QStringLiteral("Casa"), 0, folder);
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 1));
        QDomDocument doc;
        QDomElement node = VArchivi::XMLCreateArchive(doc);
        // The values are added in a fixed order, and Note only when there is one. The second node
        // goes into a document of its own, so that the search in the first finds the node without
        // a note.
        a->XMLSetArchiveValue(node);
        QStringList names;
        for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            names << e.tagName();
        QCOMPARE(names, (QStringList{"IdArchivio", "Nome", "Tipo", "Percorso"})); // no note yet
        a->SetNota(QStringLiteral("Una nota"));
        QDomDocument withNote;
        QDomElement second = VArchivi::XMLCreateArchive(withNote);
        a->XMLSetArchiveValue(second);
        QCOMPARE(VXMLGetValue(second, "Note"), QStringLiteral("Una nota"));

        const QDomElement found = VArchivi::XMLSelectArchive(doc);
        QString name, path;
        long readId = 0;
        QVERIFY(VArchivi::XMLGetArchiveName(found, name));
        QVERIFY(VArchivi::XMLGetArchivePercorso(found, path));
        QVERIFY(VArchivi::XMLGetArchiveID(found, readId, 0));
        QCOMPARE(name, QStringLiteral("Casa"));
        QCOMPARE(path, QStringLiteral("Lavori\\Casa.prc"));
        QCOMPARE(readId, id);
        QCOMPARE(VXMLGetValue(found, "Tipo"), QStringLiteral("Xml0"));
        // Ids of another kind, or of no kind, are not read.
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        long other = -1;
        QVERIFY(!VArchivi::XMLGetArchiveID(found, other, 4));
        QVERIFY(!VArchivi::XMLGetArchiveID(found, other, 17));
        QVERIFY(!VArchivi::XMLGetArchiveID(found, other, -1));
        QCOMPARE(other, -1L);
    }

    // The printer is made at the first GetPrinter(1) and kept until Close. On its making it is
    // offered once to every registered kind, here also to kind 4, though the archive is of kind 0,
    // because any kind may add its own outputs to a print.
    void printerIsMadeOnceAndOfferedToEveryKind()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 1));
        QCOMPARE(a->GetPrinter(1), nullptr); // no print library installed
        // Static, so that the hooks can use them without a capture. The values would survive a
        // repeated run, hence the assignment that follows.
        static int s_made, s_freed;
        s_made = s_freed = 0;
        // In order: make a printer, free it, tell whether it is printing, end the print.
        VArchivi::SetPrinterHooks({[] { ++s_made; return reinterpret_cast<VPrinter *>(new TestPrinter); },
                                   [](VPrinter *p) { ++s_freed; delete reinterpret_cast<TestPrinter *>(p); },
                                   [](VPrinter *p) { return reinterpret_cast<TestPrinter *>(p)->printing; },
                                   [](VPrinter *p) { reinterpret_cast<TestPrinter *>(p)->ended = true; }});
        // With 0 the archive only hands out a printer it already has, and makes none.
        QCOMPARE(a->GetPrinter(0), nullptr);
        VPrinter *printer = a->GetPrinter(1);
        QVERIFY(printer);
        QCOMPARE(a->GetPrinter(1), printer);
        QCOMPARE(s_made, 1);
        QCOMPARE(prezzario.m_printOutputs, QList<VPrinter *>{printer});
        QCOMPARE(capitolato.m_printOutputs, QList<VPrinter *>{printer});
        // Has to come before the hooks are cleared, since the printer is freed through the second
        // of them.
        a->Close();
        QCOMPARE(s_freed, 1);
        VArchivi::SetPrinterHooks({});
    }

    void printHandsTheKeyToTheProcess()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, f.add(QStringLiteral("Casa"), 0), 1));
        // Stands for an archive the process was already working on. Print puts its own archive in
        // for the time of Evaluate and this one back afterwards, so that prints can be nested.
        FakeArchivio previous(0);
        TestProcess process;
        process.m_pArchivio = &previous;
        a->Print(QStringLiteral("prc.Titolo(1)"), &process);
        QCOMPARE(process.seenArchive, a.get());
        QCOMPARE(process.m_pArchivio, &previous);
        // Print splits the text after its first token: "prc.Titolo(1)" gives the command "prc" and
        // the key ".Titolo(1)", point included, while m_strSource keeps the whole.
        QCOMPARE(process.m_strCommand, QStringLiteral("prc"));
        QCOMPARE(process.m_strKey, QStringLiteral(".Titolo(1)"));
        QCOMPARE(process.m_strSource, QStringLiteral("prc.Titolo(1)"));
    }

    // The function returns the first token and cuts it off the text it was given. A name ends
    // before a point or a blank; a point or a quote is a token by itself; blanks in front are
    // dropped, but those behind a token stay in the rest. Text made of blanks gives an empty token
    // and is used up.
    void parseCommandTakesOneToken_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("rest");
        QTest::newRow("name") << "prc.Titolo" << "prc" << ".Titolo";
        QTest::newRow("point") << ".Titolo" << "." << "Titolo";
        QTest::newRow("blanks") << "  Titolo (1)" << "Titolo" << " (1)";
        QTest::newRow("quote") << "\"Casa\")" << "\"" << "Casa\")";
        QTest::newRow("end") << "   " << "" << "";
    }
    void parseCommandTakesOneToken()
    {
        QFETCH(QString, text);
        QFETCH(QString, token);
        QFETCH(QString, rest);
        // This call changes text, so the rest can only be compared after it.
        QCOMPARE(VPParseCommand(text), token);
        QCOMPARE(text, rest);
    }

    void recycledDeleteEmptiesTheKindsTables()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        f.db.Execute(QStringLiteral("CREATE TABLE [Voci] ([IdArchivio] INTEGER)"));
        f.db.Execute(QStringLiteral("CREATE TABLE [Cache] ([X] INTEGER)"));
        // One row for this archive and one for the next id, which has to survive.
        f.db.Execute(QStringLiteral("INSERT INTO [Voci] VALUES (?),(?)"), {qlonglong(id), qlonglong(id + 1)});
        f.db.Execute(QStringLiteral("INSERT INTO [Cache] VALUES (1)"));
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 1));
        a->RecycledDelete(); // a kind without tables deletes nothing
        QCOMPARE(f.count(QStringLiteral("[Voci]")), 2L);
        // A table named with a column loses only the rows that hold this archive's id there; one
        // with a null column is emptied whole. So [Voci] goes from 2 rows to 1 and [Cache] to
        // none.
        prezzario.m_recycled = {{"Voci", "IdArchivio"}, {"Cache", nullptr}};
        a->RecycledDelete();
        QCOMPARE(f.count(QStringLiteral("[Voci]")), 1L);
        QCOMPARE(f.count(QStringLiteral("[Voci]"), QStringLiteral("[IdArchivio]=?"), {qlonglong(id)}), 0L);
        QCOMPARE(f.count(QStringLiteral("[Cache]")), 0L);
    }

    // Where rights are not in use, the enabled components decide. Component 0 is the whole archive
    // and is granted; 25 has a row and is granted; 26 has none and is denied permissions 1 and 5,
    // while 4, its properties, stays allowed.
    void rightsWithoutPermissionsFollowTheComponents_data()
    {
        QTest::addColumn<int>("permission");
        QTest::addColumn<int>("component");
        QTest::addColumn<bool>("granted");
        QTest::newRow("whole archive") << 1 << 0 << true;
        QTest::newRow("enabled component") << 1 << 25 << true;
        QTest::newRow("disabled component") << 1 << 26 << false;
        QTest::newRow("open a disabled component") << 5 << 26 << false;
        QTest::newRow("properties of a disabled component") << 4 << 26 << true;
    }
    void rightsWithoutPermissionsFollowTheComponents()
    {
        QFETCH(int, permission);
        QFETCH(int, component);
        QFETCH(bool, granted);
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        f.db.Execute(QStringLiteral("INSERT INTO [ArchiviComponent] ([Component],[IdArchivio]) VALUES (25,?)"), {qlonglong(id)});
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 1));
        QCOMPARE(a->IsPermission(permission, component), granted);
        // Read-only is the opposite of permission 1 for the same component, so the two answers
        // must not differ in any row.
        QCOMPARE(a->IsReadOnly(component), !a->IsPermission(1, component));
    }

    void readOnlyDatabaseMakesReadOnlyArchives()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        // Taken before Close, to open the same database again with the read-only flag.
        const QString name = f.db.GetName();
        f.db.Close();
        f.db.Open(name, VdbDatabase::flagReadOnly);
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, id, 1));
        QVERIFY(a);
        QVERIFY(a->IsReadOnly());
        // On a writable database Close would store this section in [LastView]; here the column has
        // to stay empty, which Lookup gives as 0. The start value -1 shows that the 0 was really
        // read.
        a->OnShowFrame(4);
        a->Close(); // writes nothing
        long stored = -1;
        f.db.Lookup(stored, QStringLiteral("[LastView]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QCOMPARE(stored, 0L);
        FakeArchivio plain(0);
        QVERIFY(plain.IsReadOnly()); // closed: no database
    }

    void componentsTravelWithTheExport()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        ArchiviDb f({QStringLiteral("prc")});
        const long source = f.add(QStringLiteral("Casa"), 0);
        const long target = f.add(QStringLiteral("Scuola"), 0);
        std::unique_ptr<VArchivi> a(VArchiviOpen(&f.db, source, 1));
        a->ChangeComponent(30);
        a->ChangeComponent(31);
        QByteArray bytes;
        {
            VArchive out(&bytes, VArchive::store);
            a->ExportComponent(out);
            out.Flush();
        }
        std::unique_ptr<VArchivi> b(VArchiviOpen(&f.db, target, 1));
        struct Listener : VSinkClient {
            void OnSinkUpdate(VSinkServer *, const VSinkHint &hint) override
            {
                // The hint carries only an untyped pointer; for the component sink it points to a
                // ComponentChange.
                const auto *change = static_cast<const VArchivi::ComponentChange *>(hint.Data);
                codes << change->code;
            }
            QList<int> codes;
        } listener;
        b->AddComponentSink(&listener);
        VArchive in(&bytes, VArchive::load);
        // The import enables 30 and 31 on the target and writes their rows under the target's id,
        // not the source's. Listeners get a single notice with code 0 for the whole set instead of
        // one for each component.
        b->ImportComponent(in, 1, 1, 1);
        QCOMPARE(b->GetComponents().GetCodes(), (QList<int>{30, 31}));
        QCOMPARE(listener.codes, QList<int>{0});
        QCOMPARE(f.count(QStringLiteral("[ArchiviComponent]"), QStringLiteral("[IdArchivio]=?"), {qlonglong(target)}), 2L);
        // The listener was declared after b and is destroyed before it, so it has to be removed
        // while both exist.
        b->RemoveComponentSink(&listener);
    }

    // Components and formats belong to the main archive. A child passes its questions and changes
    // on to it, so rows are written once, under the shared id, whichever object was used.
    void childArchivesShareTheMainArchivesSettings()
    {
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        FakeArchiviKind capitolato(4, QStringLiteral("cap"));
        ArchiviDb f({QStringLiteral("prc")});
        const long id = f.add(QStringLiteral("Casa"), 0);
        std::unique_ptr<VArchivi> main(VArchiviOpen(&f.db, id, 0));
        FakeArchivio child(4);
        QCOMPARE(child.Open(main.get(), 4, main.get()), 1);
        QVERIFY(child.IsComponent(0)); // always, even with no component enabled
        QVERIFY(!child.IsComponent(25));
        child.ChangeComponent(25); // acts on the main archive's set and rows
        QVERIFY(main->IsComponent(25));
        QCOMPARE(f.count(QStringLiteral("[ArchiviComponent]"), QStringLiteral("[IdArchivio]=? AND [Component]=25"),
                         {qlonglong(id)}),
                 1L);
        child.LoadComponents(); // a child's own set stays unused
        QVERIFY(child.IsComponent(25));
        QVERIFY(child.IsComponentSink(nullptr) == 0);
        main->Format().Set(0, QStringLiteral("0,000"));
        // Marks the formats as changed. They are written to [ArchiviFormati] when the main archive
        // closes, so the row is counted only after that.
        main->Format().SetModified(1);
        QCOMPARE(child.Format().Get(0), QStringLiteral("0,000"));
        main->Close();
        QCOMPARE(f.count(QStringLiteral("[ArchiviFormati]"), QStringLiteral("[IdArchivio]=? AND [Tipo]=0"), {qlonglong(id)}), 1L);
    }
};

VTEST_ENGINE_CLASS(tst_VArchiviStream)
#include "tst_VArchiviStream.moc"

/*
 * Tests the choice of a file type and a path for imports and exports, with a function in place of
 * the real file window. Entries are added singly, by archive kind, from a filter text or from a
 * style-sheet folder; DoModal offers them sorted by name, with one preselected, to the function
 * installed with SetWindow. Afterwards GetType, GetPathName and GetFileNameType tell what was
 * chosen. That function is shared by all dialogs, so a ScriptedWindow must live as long as DoModal
 * is to find a window. The constructor argument is 1 for an import and 0 for an export.
 */
#include "vtest.h"
#include "ArchiviFixture.h"
#include "VArchiviImportExport.h"

#include "VException.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtTest>

#include <memory>

namespace {

// Adds entries from short texts: "T id name|pattern|ext", "A id code"
// (an archive kind), "X id" (XML).
void add(VArchiviImportExport &dialog, const QStringList &entries)
{
    for (const QString &entry : entries) {
        const QString what = entry.section(QLatin1Char(' '), 0, 0);
        const unsigned id = entry.section(QLatin1Char(' '), 1, 1).toUInt();
        // Takes all from the third word on, so names may hold spaces: "T 6 Invia per posta||"
        // gives id 6, that name, and an empty pattern and extension.
        const QString rest = entry.section(QLatin1Char(' '), 2);
        if (what == QLatin1String("T"))
            dialog.AddType(id, rest.section(QLatin1Char('|'), 0, 0), rest.section(QLatin1Char('|'), 1, 1),
                           rest.section(QLatin1Char('|'), 2, 2));
        else if (what == QLatin1String("A"))
            dialog.AddTypeArchive(id, rest.toInt());
        else
            dialog.AddTypeXML(id);
    }
}

// A window the test answers: it records what it was shown and picks an
// entry of the type list (-1: none) and a path (empty: cancel).
struct ScriptedWindow {
    int pick = -1;
    QString path;
    QStringList shown;
    int shownIndex = -1;
    QString shownExt;

    ScriptedWindow()
    {
        // The function captures this, so the object must stay where it is until its destructor
        // takes the function out again.
        VArchiviImportExport::SetWindow([this](VArchiviImportExport &d) {
            // Recorded before anything is picked: shownIndex and shownExt describe the preselected
            // entry even when pick then changes the type.
            shown = d.GetNameFilters();
            shownIndex = d.GetChosenIndex();
            shownExt = d.GetDefaultExtension();
            // A true from OnTypeChange means a command entry. The window answers cancel, and
            // DoModal still reports OK with that entry's id.
            if (pick >= 0 && d.OnTypeChange(pick))
                return int(VArchiviImportExport::IDCANCEL); // a command closes the window
            if (path.isEmpty())
                return int(VArchiviImportExport::IDCANCEL);
            d.SetPathName(path);
            return int(VArchiviImportExport::IDOK);
        });
    }
    ~ScriptedWindow() { VArchiviImportExport::SetWindow({}); }
};

} // namespace

// The typed file dialog of imports and exports, apart from its window: the
// type list in name order, the preselected entry, the chosen entry's id
// and style sheet, the command entries and the style-sheet folders.
class tst_VArchiviImportExport : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeArchiviType> m_prezzi;
    std::unique_ptr<FakeArchiviType> m_capitolati;

private slots:
    void initTestCase()
    {
        // AddTypeArchive knows the kinds 90 and 94 while these objects live; 77 is never set up
        // and serves as the unknown kind.
        m_prezzi = std::make_unique<FakeArchiviType>(90, QStringLiteral("prz"));
        m_capitolati = std::make_unique<FakeArchiviType>(94, QStringLiteral("cpt"));
    }
    void cleanupTestCase()
    {
        m_prezzi.reset();
        m_capitolati.reset();
    }

    void typeList_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("pick");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("preselected");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<int>("result");
        QTest::addColumn<unsigned>("type");

        QTest::newRow("the quick set alone")
            << QStringList{"T 1 Lumolink QuickSet (*.lqs)|*.lqs|.lqs"} << -1 << QStringList{"Lumolink QuickSet (*.lqs)"} << 0
            << ".lqs" << 1 << 1u;
        // Picking index 1 in the sorted list yields id 10, the entry added first; ext is still a,
        // from the preselected index 0. A name without its pattern gets it appended.
        QTest::newRow("sorted without regard to case")
            << QStringList{"T 10 b|*.b|b", "T 11 A|*.a|a", "T 12 c|*.c|c"} << 1 << QStringList{"A (*.a)", "b (*.b)", "c (*.c)"}
            << 0 << "a" << 1 << 10u;
        // Kind 94 came before kind 90, so it is preselected although it sorts last and the XML
        // entry was added earlier still.
        QTest::newRow("the first archive kind added is preselected")
            << QStringList{"X 3", "A 7 94", "A 8 90"} << -1
            << QStringList{"File XML (*.xml)", "Tipo 90 Quarzel (*.prz)", "Tipo 94 Quarzel (*.cpt)"} << 2 << "cpt" << 1 << 7u;
        QTest::newRow("an unknown kind adds nothing")
            << QStringList{"A 5 77", "T 2 Testo|*.txt|txt"} << -1 << QStringList{"Testo (*.txt)"} << 0 << "txt" << 1 << 2u;
        // Preselection goes by id 4, which two entries carry. In sorted order they are 0 and 1,
        // and the later one wins, hence prz.
        QTest::newRow("the last of equal ids is preselected")
            << QStringList{"A 4 90", "T 4 Altro|*.alt|alt", "T 9 Zeta|*.z|z"} << -1
            << QStringList{"Altro (*.alt)", "Tipo 90 Quarzel (*.prz)", "Zeta (*.z)"} << 1 << "prz" << 1 << 4u;
        // The empty pattern makes the second entry a command: picking it gives result 1 and type 6
        // without the window setting a path.
        QTest::newRow("a command entry ends the dialog with OK")
            << QStringList{"T 1 Dati|*.dat|dat", "T 6 Invia per posta||"} << 1 << QStringList{"Dati (*.dat)", "Invia per posta"}
            << 0 << "dat" << 1 << 6u;
    }
    void typeList()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, pick);
        QFETCH(QStringList, shown);
        QFETCH(int, preselected);
        QFETCH(QString, ext);
        QFETCH(int, result);
        QFETCH(unsigned, type);
        ScriptedWindow window;
        window.pick = pick;
        window.path = QStringLiteral("/tmp/x");
        VArchiviImportExport dialog(1);
        add(dialog, entries);
        QCOMPARE(dialog.DoModal(), result);
        QCOMPARE(window.shown, shown);
        QCOMPARE(window.shownIndex, preselected);
        // GetPreselected is negative when no archive kind was added; the list then opens on its
        // first entry, index 0.
        QCOMPARE(dialog.GetPreselected() < 0 ? 0 : dialog.GetPreselected(), preselected);
        QCOMPARE(window.shownExt, ext);
        QCOMPARE(dialog.GetType(), type);
        QCOMPARE(dialog.GetFileNameType(), QString());
    }

    // A filter text of the string tables: one entry per part, the pattern
    // from its last parenthesis (none: every file, never a command).
    void filterText_data()
    {
        QTest::addColumn<QString>("filters");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("patterns");
        QTest::newRow("type and every file")
            << "Attributi (*.ast);;Tutti i file (*)" << QStringList{"Attributi (*.ast)", "Tutti i file (*)"}
            << QStringList{"*.ast", "*"};
        // One pattern may hold several globs: *.a *.b stays together, while the empty part between
        // the two ;; is dropped.
        QTest::newRow("sorted, empty parts dropped")
            << "Zeta (*.z);;;;Alfa (*.a *.b)" << QStringList{"Alfa (*.a *.b)", "Zeta (*.z)"} << QStringList{"*.a *.b", "*.z"};
        QTest::newRow("no parenthesis") << "Senza filtro" << QStringList{"Senza filtro (*)"} << QStringList{"*"};
    }
    void filterText()
    {
        QFETCH(QString, filters);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, patterns);
        ScriptedWindow window;
        window.path = QStringLiteral("/tmp/attributi.ast");
        QCOMPARE(VArchiviImportExport::ChooseFile(0, filters, QStringLiteral("ast")), window.path);
        QCOMPARE(window.shown, shown);
        QCOMPARE(window.shownExt, QStringLiteral("ast"));
        VArchiviImportExport dialog(1);
        QCOMPARE(dialog.AddTypes(1, filters, QStringLiteral("ast")), int(shown.size()));
        QStringList got;
        for (const auto &type : dialog.GetTypes())
            got << type.pattern;
        got.sort();
        QStringList want = patterns;
        want.sort();
        QCOMPARE(got, want);
        window.path.clear();
        QVERIFY(VArchiviImportExport::ChooseFile(1, filters, QStringLiteral("ast")).isEmpty());
    }

    // Cancel, no entries, no window: IDCANCEL; nothing chosen is an error.
    void cancelled()
    {
        {
            ScriptedWindow window;
            VArchiviImportExport dialog(0);
            // With no entries DoModal returns IDCANCEL, which is 2, without opening the window;
            // shown stays empty.
            QCOMPARE(dialog.DoModal(), 2);
            QVERIFY(window.shown.isEmpty());
            QVERIFY_THROWS_EXCEPTION(VException, dialog.GetType());
            dialog.AddType(1, QStringLiteral("Lumolink QuickSet (*.lqs)"), QStringLiteral("*.lqs"), QStringLiteral(".lqs"));
            QCOMPARE(dialog.DoModal(), 2);
            QCOMPARE(window.shown.size(), 1);
            QVERIFY(dialog.GetPathName().isEmpty());
            QVERIFY(dialog.IsExport());
        }
        // The block above has ended and taken its ScriptedWindow along, so no function is
        // installed: DoModal cancels even though there is an entry.
        VArchiviImportExport headless(1);
        headless.AddTypeXML(1);
        QCOMPARE(headless.DoModal(), 2);
    }

    // An open archive adds the file type of its kind and its own entries
    // (none in the base class); the file dialog is what its import and
    // export receive.
    void archiveObject()
    {
        FakeArchivio archivio(94);
        ScriptedWindow window;
        window.path = QStringLiteral("/tmp/capitolato.cpt");
        VArchiviImportExport dialog(0);
        dialog.AddTypeXML(2);
        dialog.AddTypeArchive(5, &archivio);
        archivio.ImportExportGetListType(dialog);
        QCOMPARE(dialog.GetTypes().size(), 2);
        QCOMPARE(dialog.DoModal(), 1);
        QCOMPARE(window.shown, (QStringList{"File XML (*.xml)", "Tipo 94 Quarzel (*.cpt)"}));
        // The archive's own type is preselected over the XML entry that sorts before it.
        QCOMPARE(dialog.GetType(), 5u);
        QCOMPARE(archivio.Export(dialog.GetPathName(), &dialog, 0, nullptr), 1);
    }

    // Style sheets of a group: listed and named, never run; the import
    // and the export look in their own folders.
    void styleSheets_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("plain") << "Prezzi.xsl" << "Prezzi (*.xml)" << "*.xml";
        // One of the two spaces is left from the file name once the parenthesis is cut, the other
        // comes with the appended pattern.
        QTest::newRow("extension in parentheses") << "Listino (html).xsl" << "Listino  (*.html)" << "*.html";
        QTest::newRow("upper case extension") << "Report(CSV).xsl" << "Report (*.csv)" << "*.csv";
        // A parenthesis at the very start names no extension: the whole text stays as the name and
        // xml is used.
        QTest::newRow("parenthesis first") << "(x).xsl" << "(x) (*.xml)" << "*.xml";
    }
    void styleSheets()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        // A random group name gives a folder of its own, so leftovers of another run cannot add
        // entries.
        const QString group = QStringLiteral("Prova") + QUuid::createUuid().toString(QUuid::Id128);
        const QString importDir = VArchiviImportExport::GetXSLTPath(group, 1);
        QCOMPARE(importDir, QCoreApplication::applicationDirPath() + QStringLiteral("/FogliStile/") + group + QStringLiteral("-i/"));
        QCOMPARE(VArchiviImportExport::GetXSLTPath(group, 0).right(3), QStringLiteral("-e/"));
        QVERIFY(QDir().mkpath(importDir));
        // Runs when a check fails early too, so the folder beside the program does not stay
        // behind.
        auto cleanup = qScopeGuard([&] {
            QDir(importDir).removeRecursively();
            QDir().rmdir(QCoreApplication::applicationDirPath() + QStringLiteral("/FogliStile")); // when empty
        });
        for (const QString &f : {file, QStringLiteral("note.txt")}) {
            QFile sheet(importDir + f);
            QVERIFY(sheet.open(QIODevice::WriteOnly));
        }
        // The sheet lies in the import folder only, so an export finds none.
        VArchiviImportExport exportDialog(0);
        QCOMPARE(exportDialog.AddTypeXSLT(20, group), 0);
        ScriptedWindow window;
        window.path = QStringLiteral("/tmp/in.xml");
        VArchiviImportExport dialog(1);
        dialog.AddType(1, QStringLiteral("zzz"), QStringLiteral("*.zzz"), QString());
        QCOMPARE(dialog.AddTypeXSLT(20, group), 1);
        QCOMPARE(dialog.GetTypes().constLast().name, name);
        QCOMPARE(dialog.GetTypes().constLast().pattern, pattern);
        // mid(2) cuts the leading "*.", so *.html leaves html.
        QCOMPARE(dialog.GetTypes().constLast().defExt, pattern.mid(2));
        QCOMPARE(dialog.DoModal(), 1);
        // The style sheet sorts first and is chosen without a type change.
        QCOMPARE(dialog.GetType(), 20u);
        QCOMPARE(dialog.GetFileNameType(), importDir + file);
        QCOMPARE(dialog.GetDefaultExtension(), pattern.mid(2));
        // Index 1 is zzz, a plain entry with a pattern: no command, and the style sheet and
        // extension of the former choice have to be cleared.
        QVERIFY(!dialog.OnTypeChange(1));
        QCOMPARE(dialog.GetType(), 1u);
        QVERIFY(dialog.GetFileNameType().isEmpty());
        QVERIFY(dialog.GetDefaultExtension().isEmpty());
    }
};
VTEST_CLASS(tst_VArchiviImportExport)
#include "tst_VArchiviImportExport.moc"

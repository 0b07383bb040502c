/*
 * Checks the models folder tree, and the page logic built on it, against real files that each test
 * creates afresh in a temporary folder. The tree types files by extension and leaves out links;
 * the page lists one kind from it and enters, renames, copies, moves and deletes. Items are
 * addressed by their index in the current list, so the tests look a name up again after each
 * change. The current type is static and is reset to 255 before a page is made, which leaves the
 * choice to Init().
 */
#include "vtest.h"
#include "ArchiviFixture.h"

#include "CFSFilesTree.h"
#include "CNew.h"
#include "VArchiviModelFile.h"

#include "VPromptScript.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace {

// Makes the parent folders first, so writing "Edile v.2/Opere.cap" also creates "Edile v.2". A
// failed QVERIFY leaves only this helper, not the test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A models folder: kinds 0 (prc) and 4 (cap); a sub-folder with a dot in
// its name; files of no kind; and a folder outside with a link into it.
struct Models {
    FakeArchiviKind prezzi{0, QStringLiteral("prc")};
    FakeArchiviKind capitolati{4, QStringLiteral("cap")};
    QTemporaryDir dir;
    QString root;
    QString outside;

    Models()
    {
        root = dir.filePath(QStringLiteral("Modelli"));
        outside = dir.filePath(QStringLiteral("Altrove"));
        writeFile(root + QStringLiteral("/Base.prc"), QByteArray(1025, 'x'));
        writeFile(root + QStringLiteral("/Vuoto.PRC"), QByteArray());
        writeFile(root + QStringLiteral("/Leggimi.txt"), "testo");
        writeFile(root + QStringLiteral("/Edile v.2/Opere.cap"), "c");
        writeFile(root + QStringLiteral("/Edile v.2/Uno.prc"), "1");
        writeFile(root + QStringLiteral("/Solo testo/Note.txt"), "n");
        writeFile(outside + QStringLiteral("/Segreto.prc"), "s");
        // One link to a folder and one to a file, both leading out of the root. The tree has to
        // skip both, and a paste must not reach the outside file through the first.
        QFile::link(outside, root + QStringLiteral("/Collegamento"));
        QFile::link(outside + QStringLiteral("/Segreto.prc"), root + QStringLiteral("/Segreto.prc"));
        COpenSaveArchivioReset();
    }
    // The type is shared by all pages and would otherwise carry over from the test before.
    static void COpenSaveArchivioReset() { CNew::SetCurrentArchiveType(255); }

    // Gives -1 for a name that is not listed. An index holds only until the list changes, by
    // entering a folder or by a file operation.
    int indexOf(const CNew &page, const QString &name) const
    {
        for (int i = 0; i < page.Items().size(); ++i)
            if (page.Items().at(i).name == name)
                return i;
        return -1;
    }
    QStringList names(const CNew &page) const
    {
        QStringList list;
        for (const auto &item : page.Items())
            list << item.name;
        return list;
    }
};

} // namespace

// The models folder tree and the file operations of the model page.
class tst_CNew : public QObject {
    Q_OBJECT
private slots:
    void typingAndSizes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("size");
        // Sizes count in units of 1024 bytes, rounded up: 1025 bytes give 2, and an empty file
        // gives 0.
        QTest::newRow("1025 bytes") << "Base" << 0 << 2;
        QTest::newRow("empty, upper-case extension") << "Vuoto" << 0 << 0;
    }
    void typingAndSizes()
    {
        QFETCH(QString, file);
        QFETCH(int, type);
        QFETCH(int, size);
        Models m;
        CFSFilesTree tree;
        QVERIFY(tree.LoadFrom(m.root));
        const FSFolderInfo_t &root = tree.GetRoot()->info;
        QStringList names;
        for (const FSFileInfo_t &f : root.files)
            names << f.name;
        // Files of no kind and links are left out.
        QCOMPARE(root.files.size(), 2);
        // The position is looked up, since the order of the files in a folder is not part of what
        // is tested.
        const int i = int(names.indexOf(file));
        QVERIFY(i >= 0);
        QCOMPARE(root.files.at(i).type, type);
        QCOMPARE(root.files.at(i).size, size);
        // Folders: the dotted one with its whole name, the link left out.
        QStringList folders;
        // "Solo testo" is in the tree although it holds no model; the page's list for kind 4
        // leaves it out.
        for (const auto &c : tree.GetRoot()->children)
            folders << c->info.name;
        folders.sort();
        QCOMPARE(folders, (QStringList{"Edile v.2", "Solo testo"}));
    }

    void markingAndSearch()
    {
        Models m;
        CFSFilesTree tree;
        QVERIFY(tree.LoadFrom(m.root));
        QCOMPARE(tree.MarkFoldersWithFilesOf(tree.GetRoot(), 4), 1);
        // CountFordersOf() takes no kind: the answer for 4 rests on the marks set by the call
        // above, so marking has to come first.
        QCOMPARE(tree.CountFordersOf(tree.GetRoot()), 1); // only "Edile v.2" holds a cap
        CFSFilesTree::Node *found = nullptr;
        // The path starts with the root's own name, and names match in any case: "edile V.2" finds
        // "Edile v.2".
        QVERIFY(tree.SearchFolder({tree.GetRoot()->info.name, QStringLiteral("edile V.2")}, &found));
        QCOMPARE(found->info.name, QStringLiteral("Edile v.2"));
        QVERIFY(!tree.SearchFolder({tree.GetRoot()->info.name, QStringLiteral("Manca")}, &found));
        // A folder without any model: the tree is empty.
        CFSFilesTree empty;
        QVERIFY(empty.LoadFrom(m.root + QStringLiteral("/Solo testo")));
        // LoadFrom() returns true and still leaves no root here, so a caller has to test GetRoot()
        // for null before using it.
        QVERIFY(!empty.GetRoot());
        QVERIFY(empty.LoadFrom(QString()));
        QVERIFY(!empty.GetRoot());
    }

    void listAndChoice()
    {
        Models m;
        CNew page;
        page.m_aTypesA = {4};
        page.Init(&m.root);
        // With 4 as the only allowed kind, Init() moves the type from 255 to 4. The two prc files
        // in the root then drop out, and only the folder holding a cap is listed.
        QCOMPARE(page.m_nCurrentType, 4);
        QCOMPARE(m.names(page), QStringList{"Edile v.2"});
        // The result tells what happened: 1 for a folder entered, 2 for a model chosen.
        QCOMPARE(page.OnDoubleClick(0), 1);
        QCOMPARE(m.names(page), QStringList{"Opere"});
        QVERIFY(page.CanUp());
        QCOMPARE(page.OnDoubleClick(0), 2);
        QCOMPARE(page.m_strModel, m.root + QStringLiteral("/Edile v.2/Opere.cap"));
        // A folder selected later keeps the model chosen.
        page.Up();
        page.m_nSelected = 0;
        page.SaveData();
        QCOMPARE(page.m_strModel, m.root + QStringLiteral("/Edile v.2/Opere.cap"));
    }

    void renameDeletePaste()
    {
        Models m;
        VPromptScript prompt;
        CNew page;
        page.Init(&m.root);
        QCOMPARE(page.m_nCurrentType, 0);
        // Rename keeps the extension of the type.
        QVERIFY(page.Rename(m.indexOf(page, QStringLiteral("Base")), QStringLiteral("  Nuovo  ")));
        QVERIFY(QFile::exists(m.root + QStringLiteral("/Nuovo.prc")));
        QVERIFY(m.indexOf(page, QStringLiteral("Nuovo")) >= 0);
        // A name that is a path elsewhere is refused.
        QVERIFY(!page.Rename(m.indexOf(page, QStringLiteral("Nuovo")), QStringLiteral("../Fuori")));
        QVERIFY(QFile::exists(m.root + QStringLiteral("/Nuovo.prc")));
        // Copy into a folder, then cut back out: a free name when taken.
        const QByteArray copy = page.CopyRecord(false, m.indexOf(page, QStringLiteral("Nuovo")));
        page.EnterFolder(page.Items().at(m.indexOf(page, QStringLiteral("Edile v.2"))).node);
        QVERIFY(page.Paste(copy));
        QVERIFY(QFile::exists(m.root + QStringLiteral("/Edile v.2/Nuovo.prc")));
        QVERIFY(QFile::exists(m.root + QStringLiteral("/Nuovo.prc")));
        // The record is made before Up(), while the index still counts in the open folder. It
        // carries its own source, so it can be pasted after the page has moved on.
        const QByteArray cut = page.CopyRecord(true, m.indexOf(page, QStringLiteral("Uno")));
        page.Up();
        QVERIFY(page.Paste(cut));
        QVERIFY(!QFile::exists(m.root + QStringLiteral("/Edile v.2/Uno.prc")));
        QVERIFY(QFile::exists(m.root + QStringLiteral("/Uno.prc")));
        // A record naming a file outside the models (through a link or a
        // path of its own) is refused.
        QByteArray forged;
        {
            // The inner block ends the writer before Paste() reads the bytes. The folder is a
            // plain field of the record, so Paste() has to compare it with the models root itself.
            VArchive ar(&forged, VArchive::store);
            ar << qint32(0) << m.outside << qint32(0) << QStringLiteral("Segreto") << qint32(0);
        }
        QVERIFY(!page.Paste(forged));
        QByteArray viaLink;
        {
            VArchive ar(&viaLink, VArchive::store);
            // This path begins with the root, so comparing the text alone would let it pass; only
            // resolving the link shows that it leads outside.
            ar << qint32(1) << (m.root + QStringLiteral("/Collegamento")) << qint32(0) << QStringLiteral("Segreto") << qint32(0);
        }
        QVERIFY(!page.Paste(viaLink));
        QVERIFY(QFile::exists(m.outside + QStringLiteral("/Segreto.prc")));
        // Delete goes to the desktop's trash, all selected at once.
        const int before = int(page.Items().size());
        // Both indices come from the same list and go in one call; deleting one by one would shift
        // the second.
        QVERIFY2(page.Delete({m.indexOf(page, QStringLiteral("Uno")), m.indexOf(page, QStringLiteral("Vuoto"))}),
                 qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        QVERIFY(!QFile::exists(m.root + QStringLiteral("/Vuoto.PRC")));
        QCOMPARE(int(page.Items().size()), before - 2);
        QVERIFY(!QFile::exists(m.root + QStringLiteral("/Uno.prc")));
        // The home trash as freedesktop systems lay it out, with the deleted files under
        // Trash/files.
        const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
        QVERIFY2(QDir(trash).entryList(QDir::Files).contains(QStringLiteral("Uno.prc")), qPrintable(trash));
    }

    void toolTipFromHeader()
    {
        Models m;
        const QString path = m.root + QStringLiteral("/Descritto.prc");
        QVERIFY(VArchiviModelFile::Write(path, 0, QStringLiteral("Prima riga\r\nseconda\triga"), QByteArray("dati")));
        // Version 1: no description.
        QFile old(m.root + QStringLiteral("/Vecchio.prc"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The lengths are given because the literals contain zero bytes, at which a QByteArray
        // made from a bare literal would stop.
        old.write(QByteArray("~K~P~Z~T\0\1", 10) + QByteArray(6, '\0') + QByteArray("\4\0\0\0abcd", 8));
        old.close();
        CNew page;
        // Init() loads the tree, so both files have to be written and closed before it.
        page.Init(&m.root);
        // The line break \r\n becomes \n and the tab three spaces.
        QCOMPARE(page.GetToolTipText(m.indexOf(page, QStringLiteral("Descritto"))), QStringLiteral("Prima riga\nseconda   riga"));
        QCOMPARE(page.GetToolTipText(m.indexOf(page, QStringLiteral("Vecchio"))), QString());
        QCOMPARE(page.GetToolTipText(m.indexOf(page, QStringLiteral("Base"))), QString());
        QByteArray body;
        QVERIFY(VArchiviModelFile::ReadBody(path, body));
        // Only the bytes after the header come back; the description is not part of the body.
        QCOMPARE(body, QByteArray("dati"));
    }
};

VTEST_CLASS(tst_CNew)
#include "tst_CNew.moc"

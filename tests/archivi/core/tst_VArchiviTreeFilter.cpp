/*
 * Fills a small catalogue table row by row, loads it through a tree filter attached to a pane, and
 * compares the tree with an expected outline. One helper inserts rows and hands back ids to use as
 * parents; another turns the loaded pane into indented lines. The tree tests keep one order: give
 * the filter its criteria and database, add it to the pane, then load. The last test looks
 * databases up by identity and needs no pane.
 */
#include "vtest.h"
#include "FakeArchiviType.h"
#include "VArchiviBancheDati.h"
#include "VArchiviDatabases.h"
#include "VArchiviTreeFilter.h"
#include "VFilterDatabaseFinder.h"
#include "VFilterViewModel.h"
#include "VLavoriTreeFilter.h"
#include "VRegistry.h"
#include "VdbDatabase.h"

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// The catalogue of a database as a filter of the pane.
class tst_VArchiviTreeFilter : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<FakeArchiviType>> m_kinds;
    VdbDatabase *m_db = nullptr;
    // Raised before use, so the files run Lavori1.db, Lavori2.db and so on, and no test sees rows
    // left by another.
    int m_file = 0;

    // A parent of 0 is stored as NULL, which makes a top-level row. The tests use type 250 for
    // rows that hold others, while 0 and 4 are the codes registered in initTestCase.
    long add(long parent, const QString &name, int type, int lavoro = 0, int deleted = 0, int unico = 0, int bank = 0)
    {
        // DELETE is an SQL keyword, hence the brackets round that column name.
        m_db->Execute(QStringLiteral("INSERT INTO Dedezov (IdParent, Name, Type, Lavoro, [Delete], IsUnico, BancaDati) "
                                     "VALUES (?,?,?,?,?,?,?)"),
                      {parent ? QVariant(qint64(parent)) : QVariant(), name, type, lavoro, deleted, unico, bank});
        return long(m_db->GetLastInsertId());
    }
    // Walks depth first and puts one dot before a name for each level under top, which is itself
    // left out: Elenco inside Cantiere becomes ".Elenco".
    QStringList outline(const VFilterViewModel &pane, VFilterNode top) const
    {
        QStringList lines;
        std::function<void(VFilterNode, int)> walk = [&](VFilterNode parent, int depth) {
            for (VFilterNode n = pane.GetChildItem(parent); n; n = pane.GetNextSiblingItem(n)) {
                lines << QString(depth, QLatin1Char('.')) + pane.GetItemText(n);
                walk(n, depth + 1);
            }
        };
        walk(top, 0);
        return lines;
    }

private slots:
    void initTestCase()
    {
        VRegistry::SetConfigRoot(m_dir.filePath(QStringLiteral("config")));
        for (const auto &[code, ext] : {std::pair{0, "prc"}, {4, "cap"}})
            m_kinds.push_back(std::make_unique<FakeArchiviType>(code, QString::fromLatin1(ext)));
    }
    void cleanupTestCase()
    {
        m_kinds.clear();
        VRegistry::SetConfigRoot(QString());
    }
    void init()
    {
        VArchiviDatabaseInit();
        m_db = VArchiviCreateDatabase(m_dir.filePath(QStringLiteral("Lavori%1.db").arg(++m_file)));
        QVERIFY(m_db && m_db->IsOpen());
        for (const char *ext : {"prc", "cap"})
            m_db->SetProperty(QStringLiteral("archive-") + QLatin1String(ext), QStringLiteral("1"));
    }
    void cleanup()
    {
        // Dropped before FreeAll, so that no stale pointer is left for the next test.
        m_db = nullptr;
        VArchiviDatabases::Instance().FreeAll();
    }

    // Live ordinary archives only, each with its type's image; every command
    // that would change the database is off.
    void showsTheCatalogue()
    {
        // Elenco goes in before Capitolato but is expected after it: siblings come out by name,
        // not by insertion. The deleted row sits inside a folder and the IsUnico row at the top,
        // so exclusion is checked at both levels.
        const long cantiere = add(0, QStringLiteral("Cantiere"), 250, 1);
        add(cantiere, QStringLiteral("Elenco"), 0);
        add(cantiere, QStringLiteral("Capitolato"), 4);
        add(cantiere, QStringLiteral("Nel cestino"), 0, 0, 1);
        add(0, QStringLiteral("Unico"), 0, 0, 0, 1);
        add(0, QStringLiteral("Cartella"), 250);
        VFilterViewModel pane;
        VFilterTreeData criteria;
        // Declared last and so destroyed first, while the pane and the criteria still exist.
        VArchiviTreeFilter filter;
        filter.SetFilterData(&criteria, m_db);
        pane.Add(1, &filter, QStringLiteral("Archivio"));
        filter.Load();
        QCOMPARE(outline(pane, filter.GetRootItem()),
                 (QStringList{QStringLiteral("Cantiere"), QStringLiteral(".Capitolato"), QStringLiteral(".Elenco"),
                              QStringLiteral("Cartella")}));
        // FindItem paths begin with the text given to Add, whereas the outline starts below that
        // item.
        const VFilterNode elenco = pane.FindItem({QStringLiteral("Archivio"), QStringLiteral("Cantiere"), QStringLiteral("Elenco")});
        const VFilterNode capitolato = pane.FindItem({QStringLiteral("Archivio"), QStringLiteral("Cantiere"), QStringLiteral("Capitolato")});
        QCOMPARE(pane.GetItemImage(elenco), 3);
        QCOMPARE(pane.GetItemImage(capitolato), 7);
        QCOMPARE(pane.GetItemImage(pane.FindItem({QStringLiteral("Archivio"), QStringLiteral("Cantiere")})), 20);
        QCOMPARE(pane.GetItemImage(pane.FindItem({QStringLiteral("Archivio"), QStringLiteral("Cartella")})), 21);
        QCOMPARE(pane.GetItemEditType(filter.GetRootItem()), int(VFilterItemHost::EditField));
        QCOMPARE(filter.IsReadOnly(), 1);
        QCOMPARE(filter.CommandItem(0), 0u);
        QCOMPARE(filter.DeleteItem(elenco, 0), 0);
        QVERIFY(!filter.GetRecordset()); // the catalogue is open only while the item works
    }

    // Only jobs and the folders that lead to them.
    void jobsOnly()
    {
        // Anno 2024 has no job directly inside it; it stays because Committente, one level down,
        // holds two. Vuota leads to none, Elenco is not a job, and Banca is dropped although its
        // Lavoro is 1, because its BancaDati is 1 too.
        const long a = add(0, QStringLiteral("Anno 2024"), 250);
        const long b = add(a, QStringLiteral("Committente"), 250);
        add(b, QStringLiteral("Lavoro uno"), 250, 1);
        add(b, QStringLiteral("Lavoro due"), 250, 1);
        add(a, QStringLiteral("Vuota"), 250);
        add(0, QStringLiteral("Banca"), 250, 1, 0, 0, 1);
        add(a, QStringLiteral("Elenco"), 0);
        VFilterViewModel pane;
        VFilterTreeData criteria;
        VLavoriTreeFilter filter;
        filter.SetFilterData(&criteria, m_db);
        pane.Add(1, &filter, QStringLiteral("Lavoro"));
        filter.Load();
        QCOMPARE(outline(pane, filter.GetRootItem()),
                 (QStringList{QStringLiteral("Anno 2024"), QStringLiteral(".Committente"), QStringLiteral("..Lavoro due"),
                              QStringLiteral("..Lavoro uno")}));
    }

    // Records of outside databases are followed only into databases the
    // library has open or knows as data banks.
    void findsOpenDatabasesOnly()
    {
        QCOMPARE(VFilterFindDatabase(m_db->GetIdentity()), m_db);
        // Open, but created directly and not through VArchiviCreateDatabase, so its identity finds
        // nothing.
        VdbDatabase stranger;
        stranger.Create(m_dir.filePath(QStringLiteral("estraneo.db")));
        QCOMPARE(VFilterFindDatabase(stranger.GetIdentity()), nullptr);
    }
};
VTEST_CLASS(tst_VArchiviTreeFilter)
#include "tst_VArchiviTreeFilter.moc"

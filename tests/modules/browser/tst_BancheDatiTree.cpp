// A module's tree of a data bank: Ctrl+C and Ctrl+V, and a drag with the
// mouse from one bank's tree onto another's, copy archives with their rows
// between the demo data banks; of a folder only its data-bank archives and
// the folders leading to them go along.
#include "vtest.h"

#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioCommands.h"
#include "DemoData.h"
#include "VArchiviBancheDatiTree.h"
#include "VArchiviDatabases.h"
#include "VArchiviStartup.h"
#include "VClipboard.h"
#include "VConfigRegistry.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VDataTransfer.h"

#include "VPromptScript.h"
#include "VdbDatabase.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <functional>

namespace {

// A negative parent searches the whole catalogue. Parent 0 means the top level, because IFNULL
// turns a null [IdParent] into 0. The tests read an answer of 0 as no live row of that name.
long idIn(VdbDatabase &db, const QString &name, long parent = -1)
{
    long id = 0;
    if (parent < 0)
        db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND IFNULL([Delete],0)=0"), {name});
    else
        db.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=? AND IFNULL([Delete],0)=0 AND IFNULL([IdParent],0)=?"),
                  {name, qlonglong(parent)});
    return id;
}

// The table and the condition become part of the SQL text and only the values are bound, so pass
// fixed names here. With the default condition, rows flagged as deleted are counted too.
long count(VdbDatabase &db, const QString &table, const QString &condition = QStringLiteral("1=1"), const VdbValues &values = {})
{
    long n = 0;
    db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[%1]").arg(table), condition, values);
    return n;
}

// The tree a module shows of a bank's catalogue: every live row under its
// parent, carrying its id.
struct BankTree {
    BankTree(VdbDatabase &db, unsigned char bank) : link(&view, bank)
    {
        // Two passes are needed: ordered by id, a row can come before its own parent, as happens
        // once a folder is moved into a newer one. Items are therefore created first and attached
        // afterwards.
        QHash<long, QStandardItem *> items;
        QList<QPair<QStandardItem *, long>> parents;
        QSqlQuery q = db.Query(QStringLiteral("SELECT [Id],[IdParent],[Name] FROM [Dedezov] WHERE IFNULL([Delete],0)=0 ORDER BY [Id]"));
        while (q.next()) {
            auto *item = new QStandardItem(q.value(2).toString());
            item->setData(q.value(0).toLongLong(), VArchiviBancheDatiModify::IdRole);
            items.insert(long(q.value(0).toLongLong()), item);
            parents << qMakePair(item, long(q.value(1).toLongLong()));
        }
        // A null parent reads as 0. A parent id without a live row, such as a deleted folder, is
        // not in the hash either, so the row is put at the top level. appendRow hands the item to
        // its parent and so to the model.
        for (const auto &[item, parent] : parents)
            (items.contains(parent) ? items.value(parent) : model.invisibleRootItem())->appendRow(item);
        view.setModel(&model);
        // Rows inside a collapsed folder have an empty visualRect, so click() and the drag could
        // not hit them.
        view.expandAll();
        // The expanded rows must end above the bottom edge: belowLast() takes a point 5 pixels
        // from it, and a drop there would otherwise hit a row instead of the top level.
        view.resize(400, 400);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view))
            qWarning("the tree was not shown");
        view.setFocus();
    }
    QModelIndex find(const QString &name) const
    {
        // The search stops at the first match in tree order, so where two folders hold rows of the
        // same name the upper one is found.
        const QModelIndexList found = model.match(model.index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? QModelIndex() : found.first();
    }
    bool click(const QString &name)
    {
        const QModelIndex index = find(name);
        if (!index.isValid())
            return false;
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        // True only if the mouse click really made the row current. A click that misses it gives
        // false, as does an unknown name.
        return view.currentIndex() == index;
    }
    // A point inside the tree below its last item.
    QPoint belowLast() const { return QPoint(20, view.viewport()->height() - 5); }

    // The order of these three members matters: link takes the address of view when it is
    // constructed, and destruction runs in reverse, so link goes before the view and the view
    // before its model.
    QStandardItemModel model;
    QTreeView view;
    VArchiviBancheDatiTree link;
};

// The desktop's drag loop: the data dragged goes to `drop`, which plays
// the user's drop and answers the effect.
class DragLoop : public VDataTransfer {
public:
    // Installs itself and keeps what was installed before, which must not be null since the
    // clipboard calls are passed on to it.
    explicit DragLoop(std::function<int(const QMimeData *)> drop) : m_drop(std::move(drop)), m_previous(VDataTransfer::Install(this)) {}
    // Puts the previous object back, so no later drag reaches a destroyed loop. Nested loops have
    // to end in reverse order.
    ~DragLoop() override { VDataTransfer::Install(m_previous); }
    const QMimeData *GetClipboard() override { return m_previous->GetClipboard(); }
    bool SetClipboard(QMimeData *data) override { return m_previous->SetClipboard(data); }
    void EmptyClipboard() override { m_previous->EmptyClipboard(); }
    int DoDragDrop(QMimeData *data, int effects) override
    {
        // The data belongs to this call and is deleted on return, so the drop function must not
        // keep the pointer.
        std::unique_ptr<QMimeData> owned(data);
        ++drags;
        // An effect that the source did not offer is masked out: a copy answered to a drag without
        // the copy bit gives 0.
        return m_drop(data) & effects;
    }
    int drags = 0;

private:
    std::function<int(const QMimeData *)> m_drop;
    VDataTransfer *m_previous;
};

// Drops the data on the tree at the point, as the desktop delivers it.
int dropOn(BankTree &tree, const QMimeData *data, QPoint at)
{
    // Qt creates drag and drop events as ignored, so an accepted one was taken by a handler. As on
    // a real desktop, a refused enter means that no drop follows.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.view.viewport(), &enter);
    if (!enter.isAccepted())
        return VClipboard::DROPEFFECT_NONE;
    QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(tree.view.viewport(), &drop);
    return drop.isAccepted() ? VClipboard::DROPEFFECT_COPY : VClipboard::DROPEFFECT_NONE;
}

} // namespace

// Qt Test runs the slots in the order of declaration on the same two banks, so copies made by one
// test are still there in the next. The tests compare row counts with a count taken just before,
// not with fixed numbers.
class tst_BancheDatiTree : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so the demo data and the connections below are destroyed before the
    // temporary folder is removed.
    std::unique_ptr<DemoData> m_demo;
    QString m_oldProfile, m_configFile;
    // Connections of the test's own: the library frees its connection to a
    // bank once an operation ends.
    std::unique_ptr<VdbDatabase> m_bank1, m_bank2;

private slots:
    void initTestCase()
    {
        m_demo = std::make_unique<DemoData>(m_dir.path());
        m_demo->Create();
        m_oldProfile = VConfigRegistry::ConfigProfileName();
        // The process id keeps parallel runs apart. The switch comes before the bank settings are
        // written, and the file name is read after it, so cleanup removes this profile's file and
        // not that of the profile in use before.
        VConfigRegistry::SetConfigProfileName(QStringLiteral("LumoTestBancheDatiTree%1").arg(QCoreApplication::applicationPid()));
        m_configFile = VConfigRegistry().GetFileName();
        DemoData::WriteBankSettings(m_dir.path());
        m_bank1 = std::make_unique<VdbDatabase>();
        m_bank1->Open(DemoData::BankFile(m_dir.path(), 1));
        m_bank2 = std::make_unique<VdbDatabase>();
        m_bank2->Open(DemoData::BankFile(m_dir.path(), 2));
        // Beside the data-bank archives: an archive of the maker's own work
        // in the specifications folder, and a folder holding only such one.
        const long capitolati = idIn(*m_bank1, QStringLiteral("Capitolati"));
        // The last placeholder is [BancaDati]. The three rows below store 0 there, which sets them
        // apart from the data-bank archives.
        const QString insert = QStringLiteral("INSERT INTO [Dedezov] ([IdParent],[Type],[Name],[Creation],[Delete],[IsUnico],[BancaDati],[Lavoro]) "
                                              "VALUES (?,?,?,'2024-01-01 00:00:00',0,0,?,0)");
        m_bank1->Execute(insert, {qlonglong(capitolati), 4, QStringLiteral("Capitolato di prova"), 0});
        m_bank1->Execute(insert, {QVariant(), 250, QStringLiteral("Bozze"), 0});
        // The folder has to be inserted first, as its new id is looked up here.
        m_bank1->Execute(insert, {qlonglong(idIn(*m_bank1, QStringLiteral("Bozze"))), 4, QStringLiteral("Capitolato in bozza"), 0});
    }
    void cleanupTestCase()
    {
        // The test's own connections close before the library's, so no file of the banks is held
        // open through them when the temporary folder goes.
        m_bank1.reset();
        m_bank2.reset();
        VArchiviDatabases::Instance().FreeAll();
        QFile::remove(m_configFile);
        VConfigRegistry::SetConfigProfileName(m_oldProfile);
    }

    // Ctrl+C on the regional price list of the maker's bank, Ctrl+V at the
    // top of the user's bank: a data-bank archive with every row.
    void copyAndPasteByKeys()
    {
        VPromptScript prompt;
        const long source = m_demo->IdElenco(1);
        {
            // The source tree is destroyed at the end of this block, so the clipboard has to hold
            // the record without it.
            BankTree from(*m_bank1, 1);
            QVERIFY(from.click(QStringLiteral("Prezzario regionale opere edili 2024")));
            QTest::keyClick(&from.view, Qt::Key_C, Qt::ControlModifier);
        }
        COpenSaveArchivioCommands::Clip clip;
        QVERIFY(COpenSaveArchivioCommands::ReadClipboard(clip));
        QCOMPARE(clip.ids, QList<long>{source});
        QCOMPARE(clip.sourceFolder, idIn(*m_bank1, QStringLiteral("Prezzari")));
        QVERIFY(!clip.cut);
        QVERIFY(VClipboard::GetText().endsWith(QStringLiteral(": Prezzario regionale opere edili 2024")));

        BankTree to(*m_bank2, 2);
        QSignalSpy pasted(&to.link, &VArchiviBancheDatiTree::Pasted);
        // Without a current row the paste goes to the top level, which is why the copy is looked
        // up under parent 0.
        to.view.setCurrentIndex(QModelIndex());
        QTest::keyClick(&to.view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pasted.count(), 1);
        const long copy = idIn(*m_bank2, QStringLiteral("Prezzario regionale opere edili 2024"), 0);
        QVERIFY2(copy != 0, qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        QCOMPARE(count(*m_bank2, QStringLiteral("Dedezov"), QStringLiteral("[Id]=? AND [BancaDati]<>0"), {qlonglong(copy)}), 1L);
        for (const char *table : {"Elenco", "ElencoCapitoli", "ElencoPrezzi"}) {
            const QString name = QString::fromUtf8(table);
            // The copy has an id of its own in the second bank, so each side is counted under its
            // own archive id.
            QCOMPARE(count(*m_bank2, name, QStringLiteral("[IdArchivio]=?"), {qlonglong(copy)}),
                     count(*m_bank1, name, QStringLiteral("[IdArchivio]=?"), {qlonglong(source)}));
        }
        // Equal counts would also hold for two empty tables; this rules that out.
        QVERIFY(count(*m_bank2, QStringLiteral("Elenco"), QStringLiteral("[IdArchivio]=?"), {qlonglong(copy)}) > 0);
        // The maker's bank was only read.
        QCOMPARE(idIn(*m_bank1, QStringLiteral("Prezzario regionale opere edili 2024")), source);
    }

    // A folder dragged with the mouse onto the user's bank, below its last
    // item (the top level): only the data-bank archives and the folders
    // leading to them arrive; a folder without any brings nothing.
    void dragFolderBetweenBanks_data()
    {
        QTest::addColumn<QString>("folder");
        // The names form a path: each one is looked up inside the one before it, starting at the
        // top level.
        QTest::addColumn<QStringList>("arrive");
        QTest::addColumn<QStringList>("stayOut");
        QTest::newRow("with a data-bank archive") << QStringLiteral("Capitolati")
                                                  << QStringList{QStringLiteral("Capitolati"),
                                                                 QStringLiteral("Capitolato speciale d'appalto - opere edili")}
                                                  << QStringList{QStringLiteral("Capitolato di prova")};
        QTest::newRow("without any") << QStringLiteral("Bozze") << QStringList{}
                                     << QStringList{QStringLiteral("Bozze"), QStringLiteral("Capitolato in bozza")};
    }
    void dragFolderBetweenBanks()
    {
        QFETCH(QString, folder);
        QFETCH(QStringList, arrive);
        QFETCH(QStringList, stayOut);
        VPromptScript prompt;
        BankTree from(*m_bank1, 1);
        BankTree to(*m_bank2, 2);
        const long rowsBefore = count(*m_bank2, QStringLiteral("Dedezov"));
        // The drop runs inside DoDragDrop, so it is finished when the call that starts the drag
        // returns. The loop is declared after both trees and therefore ends before them.
        DragLoop loop([&](const QMimeData *data) { return dropOn(to, data, to.belowLast()); });

        const QPoint at = from.view.visualRect(from.find(folder)).center();
        QTest::mousePress(from.view.viewport(), Qt::LeftButton, {}, at);
        // The move has to pass the start distance with the left button held, or no drag begins.
        // With a distance of 10 it lands 15 pixels to the right of the press.
        QMouseEvent move(QEvent::MouseMove, at + QPoint(QApplication::startDragDistance() + 5, 0), from.view.viewport()->mapToGlobal(at),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(from.view.viewport(), &move);
        QTest::mouseRelease(from.view.viewport(), Qt::LeftButton, {}, at);
        // This holds for the folder without data-bank archives too: its drag does start, so an
        // unchanged bank is the result of the drop and not of a missed drag.
        QCOMPARE(loop.drags, 1);

        long parent = 0;
        for (const QString &name : arrive) {
            const long id = idIn(*m_bank2, name, parent);
            QVERIFY2(id != 0, qPrintable(name + QLatin1Char('|') + prompt.Texts().join(QLatin1Char('|'))));
            // After the loop parent is the id of the last name. For the first data row that is the
            // copied archive inside the new "Capitolati", whose articles are counted below.
            parent = id;
        }
        // Two more rows for the first data row, none for the second. Deleted rows count too, so a
        // row copied and then flagged as deleted would show up here.
        QCOMPARE(count(*m_bank2, QStringLiteral("Dedezov")), rowsBefore + arrive.size());
        for (const QString &name : stayOut)
            QCOMPARE(idIn(*m_bank2, name), 0L);
        if (!arrive.isEmpty()) {
            const long source = m_demo->IdCapitolati(1);
            QCOMPARE(count(*m_bank2, QStringLiteral("CapitolatiArticoli"), QStringLiteral("[IdArchivio]=?"), {qlonglong(parent)}),
                     count(*m_bank1, QStringLiteral("CapitolatiArticoli"), QStringLiteral("[IdArchivio]=?"), {qlonglong(source)}));
        }
    }

    // Records the paste refuses: nothing changes in the bank.
    void refusedRecords_data()
    {
        QTest::addColumn<int>("bank");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("asDrop");
        // The record of two archives, a damaged one, and a drop of another
        // kind of data; the job database (0) is no data bank.
        QTest::newRow("two archives") << 2 << QByteArray("two") << false;
        QTest::newRow("damaged") << 2 << QByteArray("cut") << false;
        QTest::newRow("other data dropped") << 2 << QByteArray("text") << true;
        // The record itself is a good one with a single archive, and the tree shows the second
        // bank's rows as usual; only the bank number 0 is left as the reason to refuse.
        QTest::newRow("job database") << 0 << QByteArray("one") << false;
    }
    void refusedRecords()
    {
        QFETCH(int, bank);
        QFETCH(QByteArray, record);
        QFETCH(bool, asDrop);
        VPromptScript prompt;
        VDataSource source(0);
        COpenSaveArchivioCommands::Clip clip;
        clip.ids = {m_demo->IdCapitolati(1)};
        if (record == "two")
            clip.ids << m_demo->IdElenco(1);
        // The record is written directly, without a source tree, so that it can hold combinations
        // picked by the data row.
        COpenSaveArchivioCommands::WriteClip(source, *m_bank1, clip);
        std::unique_ptr<QMimeData> data(source.CreateMimeData());
        const QString mime = VClipboard::MimeType(VArchiviStartup::s_cfArchivi);
        // Drops the last two bytes: a record of 40 bytes would keep 38.
        if (record == "cut")
            data->setData(mime, data->data(mime).left(data->data(mime).size() - 2));
        if (record == "text") {
            data = std::make_unique<QMimeData>();
            // The text is the name of a real folder of the demo bank, yet without the archive
            // record it must not be taken for one.
            data->setText(QStringLiteral("Capitolati"));
        }
        const long rowsBefore = count(*m_bank2, QStringLiteral("Dedezov"));
        BankTree to(*m_bank2, static_cast<unsigned char>(bank));
        if (asDrop) {
            QCOMPARE(dropOn(to, data.get(), to.belowLast()), int(VClipboard::DROPEFFECT_NONE));
        } else {
            // The object is given a plain pointer while data keeps ownership, and data outlives it
            // because it is declared in the outer block.
            VDataObject object;
            object.Attach(data.get());
            QCOMPARE(to.link.Modify().PasteObject(object, QModelIndex()), 0);
        }
        QCOMPARE(count(*m_bank2, QStringLiteral("Dedezov")), rowsBefore);
    }
};

VTEST_CLASS(tst_BancheDatiTree)
#include "tst_BancheDatiTree.moc"

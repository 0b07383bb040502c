// The references view over the demo data banks: items put on the clipboard
// or dropped by a module page become reference rows of an owner, safety
// phases bring their sub-phases, lines move through the context menu, the
// maintenance levels keep their hierarchy, records from elsewhere are
// refused, and a double click opens the item's archive through the host.
#include "vtest.h"
#include "VArchiviBrowserResource.h"

#include "DemoData.h"
#include "VArchive.h"
#include "VArchivi.h"
#include "VArchiviBancheDati.h"
#include "VArchiviDatabases.h"
#include "VArchiviStartup.h"
#include "VConfigRegistry.h"
#include "VDataObject.h"
#include "VDataSource.h"
#include "VPromptScript.h"
#include "VRiferimenti.h"
#include "VRiferimentiView.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

namespace {

const char *const kTable = "RifProva";

// An archive object bound to a catalogue row, which records what the view
// asks it to show.
class TestArchivio : public VArchivi {
public:
    explicit TestArchivio(int type) : m_type(type) {}
    int GetType() override { return m_type; }
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
    void RiferimentiShowElement(long id) override { shown = id; }
    long shown = 0;

private:
    int m_type;
};

// The view as a module derives it: its table, owner column, type and mode.
class TestView : public VRiferimentiView {
public:
    TestView(VArchivi *archive, int type, int treeMode) : m_archive(archive), m_type(type), m_treeMode(treeMode)
    {
        resize(400, 300);
    }
    // As the module does once its window is up: shows the owner, unlocked.
    void Open(long key)
    {
        Show(key);
        LockLoad(false);
    }

protected:
    void OnSetArchive() override
    {
        m_logic.m_pArchivio = m_archive;
        m_logic.m_strTableName = QString::fromUtf8(kTable);
        m_logic.m_strOwnerName = QStringLiteral("IdVoce");
        m_logic.m_nType = m_type;
        m_logic.m_nTreeMode = m_treeMode;
    }

private:
    VArchivi *m_archive;
    int m_type;
    int m_treeMode;
};

long idByCode(VdbDatabase &db, const QString &table, const QString &idColumn, const QString &code)
{
    long id = 0;
    db.Lookup(id, QStringLiteral("[%1]").arg(idColumn), QStringLiteral("[%1]").arg(table), QStringLiteral("[CodeInternal]=?"), {code});
    return id;
}

// A module page's record: the database, the archive and the item ids.
QMimeData *record(const VdbDatabase &db, long archive, const QList<long> &ids, unsigned format)
{
    VDataSource source(0, QStringLiteral("prova"));
    VArchive &ar = source.GetArchive();
    ar << db << qint32(archive) << qint32(ids.size());
    for (long id : ids)
        ar << qint32(id);
    source.CloseData(format);
    return source.CreateMimeData();
}

// The same record put on the clipboard, as the page's copy does.
void toClipboard(const VdbDatabase &db, long archive, const QList<long> &ids, unsigned format)
{
    VDataSource source(1, QStringLiteral("prova"));
    VArchive &ar = source.GetArchive();
    ar << db << qint32(archive) << qint32(ids.size());
    for (long id : ids)
        ar << qint32(id);
    source.CloseData(format);
}

// The MIME type of the record in the data (not the text beside it).
QString recordMime(const QMimeData *data)
{
    for (const QString &f : data->formats())
        if (f.startsWith(QStringLiteral("application/x-varnelcorp")))
            return f;
    return {};
}

QStringList lineTexts(QTreeWidget *tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        QString indent;
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            indent += QLatin1Char('.');
        out << indent + (*it)->text(0);
    }
    return out;
}

QTreeWidgetItem *itemNamed(QTreeWidget *tree, const QString &text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

// Right click at a point of the tree and picks the entry (in a submenu when
// `sub` is given) with the keyboard; false when it was missing or disabled.
bool contextMenu(QTreeWidget *tree, QPoint at, const QString &item, const QString &sub = {})
{
    bool picked = false;
    QTimer::singleShot(0, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QMenu *target = menu;
        if (!sub.isEmpty())
            for (QAction *a : menu->actions())
                if (a->text() == sub && a->menu())
                    target = a->menu();
        for (QAction *a : target->actions())
            if (a->text() == item && a->isEnabled()) {
                picked = true;
                a->trigger();
            }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &event);
    return picked;
}

// Whether an entry of the context menu over a line is enabled.
bool entryEnabled(TestView &view, const QString &text, const QString &sub = {})
{
    std::unique_ptr<QMenu> menu(view.CreateContextMenu());
    QMenu *target = menu.get();
    for (QAction *a : menu->actions())
        if (!sub.isEmpty() && a->text() == sub && a->menu())
            target = a->menu();
    for (QAction *a : target->actions())
        if (a->text() == text)
            return a->isEnabled();
    return false;
}

QPoint centreOf(QTreeWidget *tree, QTreeWidgetItem *item)
{
    return tree->visualItemRect(item).center();
}

// Sends a drag of the data over a point and answers whether it was accepted;
// with drop the data is dropped there.
bool dragTo(QTreeWidget *tree, QMimeData *data, QPoint at, bool drop)
{
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &move);
    if (!move.isAccepted() || !drop)
        return move.isAccepted();
    QDropEvent event(at, Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(tree->viewport(), &event);
    return event.isAccepted();
}

} // namespace

class tst_RiferimentiView : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<DemoData> m_demo;
    VdbDatabase m_job;
    VdbDatabase *m_bank = nullptr;
    std::unique_ptr<TestArchivio> m_archive;
    QString m_oldProfile;
    QString m_configFile;

    long rows(long owner)
    {
        long n = 0;
        m_job.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[%1]").arg(QString::fromUtf8(kTable)), QStringLiteral("[IdVoce]=?"),
                     {qlonglong(owner)});
        return n;
    }
    long phase(int index) { return idByCode(*m_bank, QStringLiteral("SicurezzaFasi"), QStringLiteral("Id"), m_demo->CodiciSicurezza()[index]); }
    long unit(int index)
    {
        return idByCode(*m_bank, QStringLiteral("ManutUTTree"), QStringLiteral("IdUTTree"), m_demo->CodiciManutenzione()[index]);
    }
    long article(int index)
    {
        return idByCode(*m_bank, QStringLiteral("CapitolatiArticoli"), QStringLiteral("Id"), m_demo->CodiciCapitolati(1)[index]);
    }

private slots:
    void initTestCase()
    {
        m_demo = std::make_unique<DemoData>(m_dir.path());
        m_demo->Create();
        m_oldProfile = VConfigRegistry::ConfigProfileName();
        VConfigRegistry::SetConfigProfileName(QStringLiteral("LumoTestRiferimenti%1").arg(QCoreApplication::applicationPid()));
        m_configFile = VConfigRegistry().GetFileName();
        DemoData::WriteBankSettings(m_dir.path());
        m_job.Open(DemoData::JobFile(m_dir.path()));
        // A module's references table.
        m_job.Execute(QStringLiteral("CREATE TABLE [%1] ([Id] INTEGER PRIMARY KEY, [IdArchivio] INTEGER, [IdParent] INTEGER, "
                                     "[InsOrder] INTEGER, [CodeInternal] VARCHAR(38), [IdVoce] INTEGER, [TipoArchivio] INTEGER, "
                                     "[BancaDati] INTEGER)")
                          .arg(QString::fromUtf8(kTable)));
        int type = 0;
        m_job.Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(m_demo->IdMisureLavoro())});
        m_archive = std::make_unique<TestArchivio>(type);
        QVERIFY(m_archive->SetOpen(&m_job, m_demo->IdMisureLavoro(), 0, type, QString(), 0));
        m_bank = VArchiviGetBancaDatiDatabase(0);
        QVERIFY(m_bank && m_bank->IsOpen());
        QVERIFY(phase(0) && unit(0) && article(0));
    }
    void cleanupTestCase()
    {
        VRiferimenti::SetHost({});
        m_archive.reset();
        m_job.Close();
        VArchiviDatabases::Instance().FreeAll();
        QFile::remove(m_configFile);
        VConfigRegistry::SetConfigProfileName(m_oldProfile);
    }

    // A group phase pasted from the clipboard brings its sub-phases, and
    // those that carry sub-phases bring theirs; the rows name the items by
    // CodeInternal and are stored for the owner.
    void pasteSafetyPhase()
    {
        TestView view(m_archive.get(), VRiferimenti::typeSicurezza, 1);
        view.Open(1);
        view.show();
        QVERIFY(view.Logic().IsWritable());
        toClipboard(*m_bank, m_demo->IdSicurezza(), {phase(0)}, VArchiviStartup::s_cfSicurezzaFasi);
        QVERIFY(contextMenu(&view, QPoint(5, view.viewport()->height() - 5), QStringLiteral("&Incolla")));
        const QStringList expected = {QStringLiteral("G01 Allestimento del cantiere"), QStringLiteral(".F01 Recinzione di cantiere e accessi"),
                                      QStringLiteral("..R01 Urti, colpi, impatti e compressioni"),
                                      QStringLiteral("..D01 Guanti e calzature di sicurezza"), QStringLiteral(".F02 Installazione della gru a torre"),
                                      QStringLiteral("..R02 Caduta dall'alto"),
                                      QStringLiteral("..M01 Parapetti e cinture di sicurezza con doppio cordino")};
        QCOMPARE(lineTexts(&view), expected);
        QCOMPARE(rows(1), 7L);
        // Pictures by the kind's safety order: a group phase (order 0) with
        // children, a phase (order 3) with children, then leaves.
        QTreeWidgetItem *group = itemNamed(&view, expected[0]);
        const VRiferimenti::Line *line = view.Logic().GetLine(group->data(0, Qt::UserRole).toLongLong());
        QCOMPARE(line->image, 2); // expanded
        QCOMPARE(line->guid, m_demo->CodiciSicurezza()[0]);
        group->setExpanded(false);
        QCOMPARE(view.Logic().GetLine(line->id)->image, 1);
        const VRiferimenti::Line *leaf = view.Logic().GetLine(itemNamed(&view, expected[3].mid(2))->data(0, Qt::UserRole).toLongLong());
        QCOMPARE(leaf->image, 3 * VRiferimenti::GetSicurezzaOrder(6) + 3);

        // Shown again from the table: the same lines.
        TestView again(m_archive.get(), VRiferimenti::typeSicurezza, 1);
        again.Open(1);
        QCOMPARE(lineTexts(&again), expected);
        // Another owner's references are apart.
        again.Show(2);
        QCOMPARE(again.topLevelItemCount(), 0);
        // Locked: nothing, the key is kept for the unlock.
        again.LockLoad(true);
        again.Show(1);
        QCOMPARE(again.topLevelItemCount(), 0);
        again.LockLoad(false);
        QCOMPARE(lineTexts(&again), expected);
        m_job.Execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(kTable)));
    }

    // Copy from the menu puts the item itself on the clipboard; paste in
    // front of a line; up and down move the rows; right needs a previous
    // sibling with children.
    void copyPasteAndMove()
    {
        TestView view(m_archive.get(), VRiferimenti::typeCapitolati, 1);
        view.Open(3);
        view.show();
        toClipboard(*m_bank, m_demo->IdCapitolati(1), {article(1), article(2)}, VArchiviStartup::s_cfCapitolatiArticoli);
        QVERIFY(contextMenu(&view, QPoint(5, view.viewport()->height() - 5), QStringLiteral("&Incolla")));
        QCOMPARE(view.topLevelItemCount(), 2);
        const QString first = view.topLevelItem(0)->text(0), second = view.topLevelItem(1)->text(0);
        QVERIFY(first.contains(QStringLiteral(" - ")));

        // Copy the second line: the clipboard names that article.
        QVERIFY(contextMenu(&view, centreOf(&view, view.topLevelItem(1)), QStringLiteral("&Copia")));
        VDataObject data;
        QVERIFY(data.AttachClipboard());
        VArchive *ar = data.OpenData(VArchiviStartup::s_cfCapitolatiArticoli);
        QVERIFY(ar);
        VdbDatabase reference;
        qint32 archive = 0, count = 0, id = 0;
        *ar >> reference >> archive >> count >> id;
        QVERIFY(m_bank->HasIdentity(reference.GetName()));
        QCOMPARE(count, 1);
        QCOMPARE(long(id), article(2));
        QVERIFY(data.GetText().endsWith(second));

        // Pasted on the first line: goes in its place.
        QVERIFY(contextMenu(&view, centreOf(&view, view.topLevelItem(0)), QStringLiteral("&Incolla")));
        QCOMPARE(lineTexts(&view), (QStringList{second, first, second}));
        QCOMPARE(view.currentItem(), view.topLevelItem(0));

        // Down, then up again through the submenu.
        QVERIFY(contextMenu(&view, centreOf(&view, view.topLevelItem(0)), QStringLiteral("Sposta sotto"), QStringLiteral("Sposta")));
        QCOMPARE(lineTexts(&view), (QStringList{first, second, second}));
        TestView stored(m_archive.get(), VRiferimenti::typeCapitolati, 1);
        stored.Open(3);
        QCOMPARE(lineTexts(&stored), lineTexts(&view));
        view.setCurrentItem(view.topLevelItem(2));
        QVERIFY(!entryEnabled(view, QStringLiteral("Sposta sotto"), QStringLiteral("Sposta")));
        const qlonglong last = view.topLevelItem(2)->data(0, Qt::UserRole).toLongLong();
        QVERIFY(contextMenu(&view, centreOf(&view, view.topLevelItem(2)), QStringLiteral("Sposta sopra"), QStringLiteral("Sposta")));
        QCOMPARE(view.topLevelItem(1)->data(0, Qt::UserRole).toLongLong(), last);
        QCOMPARE(view.currentItem(), view.topLevelItem(1));
        // No previous sibling with children: no right, no left at the top.
        QVERIFY(!entryEnabled(view, QStringLiteral("Aumenta livello"), QStringLiteral("Sposta")));
        QVERIFY(!entryEnabled(view, QStringLiteral("Diminuisci livello"), QStringLiteral("Sposta")));
        // Delete needs no question.
        VPromptScript prompt;
        QVERIFY(contextMenu(&view, centreOf(&view, view.topLevelItem(0)), QStringLiteral("Elimina")));
        QCOMPARE(prompt.Texts().size(), 0);
        QCOMPARE(rows(3), 2L);
        m_job.Execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(kTable)));
    }

    // Maintenance: "Modifica ..." (asked, Yes) adds the item's sub-items;
    // levels 5 and above show their kind's text; a drop keeps the levels in
    // order; right moves only under a higher level.
    void maintenanceLevels()
    {
        TestView view(m_archive.get(), VRiferimenti::typeManutenzione, 1);
        view.Open(4);
        view.show();
        std::unique_ptr<QMimeData> pilastri(record(*m_bank, m_demo->IdManutenzione(), {unit(2)}, VRiferimenti::ManutenzioneFormat(2)));
        QVERIFY(dragTo(&view, pilastri.get(), QPoint(5, 5), true));
        QCOMPARE(lineTexts(&view), QStringList{QStringLiteral("Pilastri")});
        QCOMPARE(view.Logic().GetLine(view.topLevelItem(0)->data(0, Qt::UserRole).toLongLong())->image, 3);

        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        view.setCurrentItem(view.topLevelItem(0));
        QVERIFY(contextMenu(&view, centreOf(&view, view.topLevelItem(0)), QStringLiteral("Modifica ...")));
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(lineTexts(&view), (QStringList{QStringLiteral("Pilastri"), QStringLiteral(".Scheda tecnica"), QStringLiteral(".Requisiti"),
                                                QStringLiteral(".Anomalie"), QStringLiteral(".Interventi")}));
        QTreeWidgetItem *requisiti = view.topLevelItem(0)->child(1);
        QCOMPARE(view.Logic().GetLine(requisiti->data(0, Qt::UserRole).toLongLong())->image, 7);
        // Now it has children: no second expansion.
        view.setCurrentItem(view.topLevelItem(0));
        QVERIFY(!entryEnabled(view, QStringLiteral("Modifica ...")));

        // Under "Pilastri" (level 2): a level-2 item is refused, a level-5 one
        // accepted; at the top (no parent) anything goes.
        const QPoint onChild = centreOf(&view, requisiti);
        std::unique_ptr<QMimeData> level2(record(*m_bank, m_demo->IdManutenzione(), {unit(2)}, VRiferimenti::ManutenzioneFormat(2)));
        std::unique_ptr<QMimeData> level5(record(*m_bank, m_demo->IdManutenzione(), {unit(3)}, VRiferimenti::ManutenzioneFormat(5)));
        QVERIFY(!dragTo(&view, level2.get(), onChild, false));
        QVERIFY(dragTo(&view, level5.get(), onChild, false));
        QVERIFY(dragTo(&view, level2.get(), centreOf(&view, view.topLevelItem(0)), false));
        // Right: the line above has no children; left: out beside its parent.
        view.setCurrentItem(view.topLevelItem(0)->child(2));
        QVERIFY(!entryEnabled(view, QStringLiteral("Aumenta livello"), QStringLiteral("Sposta")));
        QVERIFY(entryEnabled(view, QStringLiteral("Diminuisci livello"), QStringLiteral("Sposta")));
        QVERIFY(contextMenu(&view, centreOf(&view, view.topLevelItem(0)->child(2)), QStringLiteral("Diminuisci livello"), QStringLiteral("Sposta")));
        QCOMPARE(lineTexts(&view), (QStringList{QStringLiteral("Pilastri"), QStringLiteral(".Scheda tecnica"), QStringLiteral(".Requisiti"),
                                                QStringLiteral(".Interventi"), QStringLiteral("Anomalie")}));
        m_job.Execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(kTable)));
    }

    // Records that name no data bank, or that are damaged, add nothing; the
    // first says why.
    void refusedRecords_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("message");
        // The job database is no data bank.
        {
            VDataSource s(0);
            s.GetArchive() << m_job << qint32(1) << qint32(1) << qint32(phase(0));
            s.CloseData(VArchiviStartup::s_cfSicurezzaFasi);
            std::unique_ptr<QMimeData> d(s.CreateMimeData());
            QTest::newRow("not a bank") << d->data(recordMime(d.get())) << true;
        }
        VDataSource s(0);
        s.GetArchive() << *m_bank << qint32(1) << qint32(2) << qint32(phase(0));
        s.CloseData(VArchiviStartup::s_cfSicurezzaFasi);
        std::unique_ptr<QMimeData> d(s.CreateMimeData());
        QTest::newRow("short") << d->data(recordMime(d.get())) << false;
        VDataSource n(0);
        n.GetArchive() << *m_bank << qint32(1) << qint32(-5);
        n.CloseData(VArchiviStartup::s_cfSicurezzaFasi);
        std::unique_ptr<QMimeData> dn(n.CreateMimeData());
        QTest::newRow("negative count") << dn->data(recordMime(dn.get())) << false;
    }
    void refusedRecords()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, message);
        TestView view(m_archive.get(), VRiferimenti::typeSicurezza, 1);
        view.Open(5);
        view.show();
        VDataSource model(0);
        model.CloseData(VArchiviStartup::s_cfSicurezzaFasi);
        std::unique_ptr<QMimeData> probe(model.CreateMimeData());
        QMimeData data;
        data.setData(recordMime(probe.get()), bytes);
        VPromptScript prompt;
        dragTo(&view, &data, QPoint(5, 5), true);
        QCOMPARE(rows(5), 0L);
        QCOMPARE(prompt.Texts().size(), message ? 1 : 0);
    }

    // Double click: the host opens the item's archive (of the view's type)
    // and the item is shown there; a reference whose item is gone shows as
    // missing and opens nothing.
    void openItem()
    {
        TestArchivio opened(5);
        VRiferimenti::OpenRequest request;
        VRiferimenti::SetHost([&](const VRiferimenti::OpenRequest &r) -> VArchivi * {
            request = r;
            return &opened;
        });
        TestView view(m_archive.get(), VRiferimenti::typeSicurezza, 0);
        view.Open(6);
        view.show();
        toClipboard(*m_bank, m_demo->IdSicurezza(), {phase(1)}, VArchiviStartup::s_cfSicurezzaFasi);
        QVERIFY(contextMenu(&view, QPoint(5, view.viewport()->height() - 5), QStringLiteral("&Incolla")));
        // Flat: no sub-phases and no expansion command.
        QCOMPARE(view.topLevelItemCount(), 1);
        view.setCurrentItem(view.topLevelItem(0));
        std::unique_ptr<QMenu> menu(view.CreateContextMenu());
        for (QAction *a : menu->actions())
            QVERIFY(a->text() != QStringLiteral("Modifica ..."));
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centreOf(&view, view.topLevelItem(0)));
        QCOMPARE(opened.shown, phase(1));
        QCOMPARE(request.archive, m_archive.get());
        QCOMPARE(request.idArchivio, m_demo->IdSicurezza());
        QCOMPARE(int(request.bancaDati), 0);

        // The item goes: the line shows the missing text and picture.
        const QString code = m_demo->CodiciSicurezza()[1];
        m_job.Execute(QStringLiteral("UPDATE [%1] SET [CodeInternal]=? WHERE [IdVoce]=6").arg(QString::fromUtf8(kTable)),
                      {QStringLiteral("{00000000-0000-0000-0000-0000000000AB}")});
        view.Show(6);
        opened.shown = 0;
        // Said in words: the code of the item that went means nothing to a user.
        QCOMPARE(view.topLevelItem(0)->text(0), VArchiviBrowserString(15452));
        // A pane too narrow for the text shows it whole in the line's tip.
        view.resize(200, view.height());
        QTRY_VERIFY(view.viewport()->width() < 200);
        const QPoint at = centreOf(&view, view.topLevelItem(0));
        QHelpEvent tip(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
        QApplication::sendEvent(view.viewport(), &tip);
        QTRY_COMPARE(QToolTip::text(), view.topLevelItem(0)->text(0));
        QToolTip::hideText();
        QCOMPARE(view.Logic().GetLine(view.topLevelItem(0)->data(0, Qt::UserRole).toLongLong())->image, 0);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centreOf(&view, view.topLevelItem(0)));
        QCOMPARE(opened.shown, 0L);
        VRiferimenti::SetHost({});
        m_job.Execute(QStringLiteral("DELETE FROM [%1]").arg(QString::fromUtf8(kTable)));
    }
};

VTEST_CLASS(tst_RiferimentiView)
#include "tst_RiferimentiView.moc"

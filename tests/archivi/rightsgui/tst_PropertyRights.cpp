/*
 * Tests the rights page inside the archive properties sheet, where it shares the OK, Apply and
 * Cancel buttons with the general page, the note and the pages that providers add. The same slots
 * serve both engines: as() returns the database for a person, either by switching the user of the
 * one file database or by picking that person's server connection. Each test first registers a
 * handler for the modal sheet, then opens it, and afterwards compares the stored rows with those
 * from before. The slots share one archive, so rights saved by the first test are still there in
 * the later ones.
 */
#include "vtest.h"
#include "ArchiviFixture.h"
#include "BrowserDriver.h"
#include "OfficeDirectory.h"

#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioDlg.h"
#include "CPermissionDialog.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionPage.h"
#include "VArchiviPropertyDlg.h"
#include "VArchiviPropertySheet.h"
#include "VArchiviResource.h"
#include "VTestEngine.h"
#include "VTestServer.h"
#include "VdbConnectionString.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <map>
#include <optional>

using namespace browserdriver;

namespace {

// A provider of one page more, that notes how each sheet ended.
class AccountsProvider : public VArchiviPropertyDefine {
public:
    // The window title becomes the text of the tab. The page has no parent here and is deleted in
    // OnClosePage.
    QObject *CreatePage(VdbDatabase *, long id) override
    {
        auto *page = new QLabel(QStringLiteral("Contabilità del computo %1").arg(id));
        page->setWindowTitle(QStringLiteral("Contabilità"));
        return page;
    }
    // Receives true when the sheet ended with OK and false when it was cancelled. Deleting the
    // page here ends its life, so it must not be used afterwards.
    void OnClosePage(QObject *page, bool ok) override
    {
        m_closed << ok;
        delete page;
    }
    // One entry for each sheet closed, so comparing the whole list also shows that the provider
    // was told exactly once.
    QList<bool> m_closed;
};

QStringList tabTitles(QTabWidget *tabs)
{
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

void clickTab(QTabWidget *tabs, int index)
{
    // The click goes to the tab bar, because tabRect is in its coordinates and not in those of the
    // tab widget.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

// Aims near the left edge, where the box is drawn, since the centre of a wide widget can lie
// beyond its text.
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The cell of the archive's own right with that name (not a component's).
QModelIndex rightCell(QAbstractItemModel *model, int nameId, int column)
{
    // Only direct children of the first root row are searched; the rights of a component lie one
    // level deeper.
    const QModelIndex top = model->index(0, 0);
    for (int r = 0; r < model->rowCount(top); ++r)
        if (model->index(r, 0, top).data().toString() == VArchiviLoadString(nameId))
            return model->index(r, column, top);
    return {};
}

} // namespace

// The rights page of the archive properties sheet, on a file database that
// stands for a server (a user directory of the test says who is logged in)
// and on the test server with a login per person: the administrator opens
// the properties of an archive from the browser, denies the office the
// opening, applies, and the rows are there; a clerk without the properties
// right sees the page read-only, one given that right may edit it.
class tst_PropertyRights : public QObject {
    Q_OBJECT

    FakeArchiviKind m_kind{1, QStringLiteral("cmp")};
    std::unique_ptr<ArchiviDb> m_f;
    // Holds a value only on the file engine, and as() uses that to tell the two engines apart.
    std::optional<OfficeDirectory> m_office;                        // file engine
    // Filled only on the server, with one open connection for each person.
    std::map<QString, std::unique_ptr<VdbDatabase>> m_connections; // server
    // Maps a person to the name used in the rights rows: the login made on the server, or the
    // person's own name on the file engine.
    std::map<QString, QString> m_logins;
    QString m_ufficio = QStringLiteral("ufficio");
    long m_id = 0;

    // The database as the person sees it.
    VdbDatabase *as(const QString &person)
    {
        // On the file engine everybody gets the same pointer, so a later call also changes who an
        // earlier result acts for. Call it right before the work that person is to do.
        VdbDatabase *db = &m_f->db;
        if (m_office)
            m_office->m_user = person;
        else
            db = m_connections.at(person).get();
        // Reset on each switch, so that the next question is answered for this person and from the
        // present rows.
        VArchiviPermissionInUseReset(db);
        return db;
    }
    // The archive's id is bound first, so the placeholders of the condition take the values after
    // it: with {m_ufficio} the bound list is the id, then the group. The condition "1=1" counts
    // all rows of the archive.
    long rights(const QString &condition, const VdbValues &values = {})
    {
        VdbValues all{qlonglong(m_id)};
        all += values;
        return m_f->count(QStringLiteral("[DatabasePermission]"), QStringLiteral("[IdArchivio]=? AND ") + condition, all);
    }

private slots:
    void initTestCase()
    {
        COpenSaveArchivioDlg::Install();
        const bool server = VTestEngine::IsServer();
        // The file database needs flagServer for rights to be in force; on the server engine no
        // flag is passed.
        m_f = std::make_unique<ArchiviDb>(QStringList{QStringLiteral("cmp")}, server ? 0 : int(VdbDatabase::flagServer),
                                          QStringLiteral("proprieta.db"));
        m_id = m_f->add(QStringLiteral("Computo"), 1);
        const QStringList people{QStringLiteral("capo"), QStringLiteral("mario"), QStringLiteral("luigi")};
        if (!server) {
            m_office.emplace();
            for (const QString &person : people)
                m_logins[person] = person;
        } else {
            VTestServer &s = VTestServer::Instance();
            const QString database = VdbConnectionString(m_f->db.GetName()).GetInitialCatalog();
            s.CreateSharedGroup(QStringLiteral("QuarzelAdmin"));
            m_ufficio = s.CreateGroup(QStringLiteral("ufficio"));
            for (const QString &person : people) {
                // Only "capo" joins the administrators; the others are members of the office and
                // get their rights through it.
                const QString login = s.CreateLogin(person, {person == QLatin1String("capo") ? QStringLiteral("QuarzelAdmin") : m_ufficio});
                s.GrantAll(database, login);
                // Nobody of the job creates in its schema: what he made there
                // would run with an administrator's rights when he saves.
                QString error;
                QVERIFY2(s.Exec(database, QStringLiteral("REVOKE CREATE ON SCHEMA public FROM %1").arg(VTestServer::Quoted(login)), &error),
                         qPrintable(error));
                m_logins[person] = login;
                auto db = std::make_unique<VdbDatabase>();
                db->Open(s.Connection(database, login));
                m_connections[person] = std::move(db);
            }
        }
        // The office may open archives of this kind.
        m_f->db.Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[IdArchivio],[Permission],"
                                       "[Component],[Access],[Archive]) VALUES (?,0,NULL,5,0,1,1)"),
                        {m_ufficio});
    }
    void cleanupTestCase()
    {
        // The connections of the persons are closed before m_f, whose database they use.
        m_connections.clear();
        m_office.reset();
        m_f.reset();
    }

    void administratorAppliesRightsFromBrowser()
    {
        // Declared before the sheet opens and alive until it has closed, because the sheet calls
        // it back at the end.
        AccountsProvider provider;
        QCOMPARE(VArchiviPermission(as(QStringLiteral("mario")), 1, VArchiviPermissionOpen, m_id), 1);
        // Must follow the question about Mario: on the file engine as() changes the user, and the
        // browser has to run as the administrator.
        VdbDatabase *db = as(QStringLiteral("capo"));
        // Both are static and keep their values between browsers, so they are set before the page
        // is built.
        COpenSaveArchivio::s_lCurrentFolder = 0;
        COpenSaveArchivio::s_nCurrentType = 255;
        COpenSaveArchivio page(COpenSaveArchivio::ModeOpen, db);
        page.Init();
        COpenSaveArchivioDlg browser(page);
        browser.SetViewStyle(0, false);
        browser.show();
        QVERIFY(QTest::qWaitForWindowExposed(&browser));
        QVERIFY(clickRow(browser.List(), QStringLiteral("Computo")));

        bool shown = false;
        // Starts at -1 so that a count that was never taken differs from a count of 0.
        long deniedOnApply = -1;
        // Registered before the context menu is used, because choosing "Proprietà" there opens the
        // sheet modally and control returns only when it is closed.
        whenModal<VArchiviPropertyDlg>([&](VArchiviPropertyDlg *sheet) {
            shown = true;
            QCOMPARE(tabTitles(sheet->Tabs()), (QStringList{QStringLiteral("Generale"), QStringLiteral("Protezione"),
                                                             QStringLiteral("Contabilità"), QStringLiteral("Note")}));
            clickTab(sheet->Tabs(), 1);
            CPermissionDialog *protezione = sheet->RightsPage();
            QCOMPARE(sheet->Tabs()->currentWidget(), protezione);
            QVERIFY(sheet->ApplyButton()->isEnabled());
            // No rows of its own: the office's, of the kind.
            QVERIFY(protezione->Inherit()->isChecked());
            QCOMPARE(protezione->List()->count(), 1);
            QCOMPARE(protezione->List()->item(0)->text(), m_ufficio);
            clickBox(protezione->Inherit());
            QVERIFY(!protezione->Inherit()->isChecked());
            QListWidget *list = protezione->List();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            QTreeView *tree = protezione->Grid();
            const QModelIndex deny = rightCell(tree->model(), 15202, 2);
            QVERIFY(deny.isValid());
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(deny).center());
            QTest::keyClick(tree, Qt::Key_Space);
            QTest::mouseClick(sheet->ApplyButton(), Qt::LeftButton);
            // Counted while the sheet is still open, so the row can only come from "Apply" and not
            // from the OK that follows.
            deniedOnApply = rights(QStringLiteral("[UserName]=? AND [Permission]=5 AND [Access]=2"), {m_ufficio});
            QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
        });
        const QPoint at = browser.List()->visualRect(rowNamed(browser.List(), QStringLiteral("Computo"))).center();
        contextMenu(browser.List(), at, QStringLiteral("Proprietà"));
        QVERIFY(shown);
        QCOMPARE(deniedOnApply, 1L);
        // OK wrote them once more, not twice.
        QCOMPARE(rights(QStringLiteral("[UserName]=? AND [Permission]=5"), {m_ufficio}), 1L);
        // Apply does not count as an end: the provider hears once, at OK.
        QCOMPARE(provider.m_closed, QList<bool>{true});
        QCOMPARE(VArchiviPermission(as(QStringLiteral("mario")), 1, VArchiviPermissionOpen, m_id), 0);
    }

    void clerkByPropertiesRight_data()
    {
        QTest::addColumn<QString>("person");
        QTest::addColumn<bool>("granted");
        QTest::newRow("without the right: read-only") << QStringLiteral("mario") << false;
        // Both are members of the office; the difference is the row that the test adds for Luigi.
        QTest::newRow("given the right: editable") << QStringLiteral("luigi") << true;
    }
    void clerkByPropertiesRight()
    {
        QFETCH(QString, person);
        QFETCH(bool, granted);
        // The grant is for one user ([IsUser] 1) and this one archive, with [Permission] 4, the
        // properties right. It must be stored before as() and the sheet read the rights.
        if (granted)
            m_f->db.Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[IdArchivio],[Permission],"
                                           "[Component],[Access],[Archive]) VALUES (?,1,?,4,0,1,1)"),
                            {m_logins.at(person), qlonglong(m_id)});
        // Taken after the grant, so that the added row is part of the number compared at the end.
        const long before = rights(QStringLiteral("1=1"));
        bool shown = false;
        whenModal<VArchiviPropertyDlg>([&](VArchiviPropertyDlg *sheet) {
            shown = true;
            CPermissionDialog *page = sheet->RightsPage();
            QVERIFY(page);
            QCOMPARE(sheet->Tabs()->tabText(1), QStringLiteral("Protezione"));
            clickTab(sheet->Tabs(), 1);
            QCOMPARE(page->Page().IsReadOnly(), !granted);
            QCOMPARE(sheet->ApplyButton()->isEnabled(), granted);
            QCOMPARE(page->Inherit()->isEnabled(), granted);
            QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("changeOwner"))->isEnabled(), granted);
            QCOMPARE(page->findChild<QPushButton *>(QStringLiteral("add"))->isEnabled(), granted);
            // A click on the box of a read-only page changes nothing.
            if (!granted)
                clickBox(page->Inherit());
            QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("IDOK")), Qt::LeftButton);
        });
        // The result is 1 because the sheet is closed with OK, also when its rights page is
        // read-only.
        QCOMPARE(VArchiviProperty(nullptr, as(person), m_id), 1);
        QVERIFY(shown);
        // The editable page is saved by OK as well, without a change, and the number of rows stays
        // the same.
        QCOMPARE(rights(QStringLiteral("1=1")), before);
        // Takes the grant back, so that the following tests find the rights as they were.
        m_f->db.Execute(QStringLiteral("DELETE FROM [DatabasePermission] WHERE [Permission]=4"));
    }

    // "Annulla" writes nothing, neither the general page, the note nor the
    // rights, and every provider is told, in its order.
    void cancelWritesNothing()
    {
        // Two providers of the same class give two tabs with the same title, and each must get its
        // own closing call.
        AccountsProvider accounts;
        AccountsProvider costs;
        VdbDatabase *db = as(QStringLiteral("capo"));
        // Reads the column from the database again at each call, so it shows what is stored and
        // not what the sheet holds.
        auto column = [this](const QString &name) {
            QString value;
            m_f->db.Lookup(value, name, QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(m_id)});
            return value;
        };
        const QString model = column(QStringLiteral("[Modello]"));
        const QString note = column(QStringLiteral("[Note]"));
        const long before = rights(QStringLiteral("1=1"));
        bool shown = false;
        whenModal<VArchiviPropertyDlg>([&](VArchiviPropertyDlg *sheet) {
            shown = true;
            QCOMPARE(tabTitles(sheet->Tabs()), (QStringList{QStringLiteral("Generale"), QStringLiteral("Protezione"),
                                                             QStringLiteral("Contabilità"), QStringLiteral("Contabilità"),
                                                             QStringLiteral("Note")}));
            sheet->ModelEdit()->setFocus();
            QTest::keyClicks(sheet->ModelEdit(), QStringLiteral("nuovo modello"));
            clickTab(sheet->Tabs(), 1);
            CPermissionDialog *protezione = sheet->RightsPage();
            // The archive has rows of its own since the first test, so this click turns inheriting
            // back on; the cancel must leave those rows in place.
            clickBox(protezione->Inherit());
            // The note is the last tab: the two provider pages push it to index 4, where one
            // provider would leave it at 3.
            clickTab(sheet->Tabs(), 4);
            QTest::keyClicks(sheet->NoteEdit(), QStringLiteral("da rivedere"));
            QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("IDCANCEL")), Qt::LeftButton);
        });
        // A result of 0 stands for a cancelled sheet, against 1 after OK.
        QCOMPARE(VArchiviProperty(nullptr, db, m_id), 0);
        QVERIFY(shown);
        QCOMPARE(column(QStringLiteral("[Modello]")), model);
        QCOMPARE(column(QStringLiteral("[Note]")), note);
        QCOMPARE(rights(QStringLiteral("1=1")), before);
        QCOMPARE(accounts.m_closed, QList<bool>{false});
        QCOMPARE(costs.m_closed, QList<bool>{false});
    }

    // Where rights are not in force the sheet has no rights page.
    void noRightsPageWithoutRights()
    {
        // A database of its own, opened without flagServer, so the rights stored in the shared one
        // play no part.
        ArchiviDb plain({QStringLiteral("cmp")}, 0, QStringLiteral("senza.db"));
        const long id = plain.add(QStringLiteral("Computo"), 1);
        bool shown = false;
        whenModal<VArchiviPropertyDlg>([&](VArchiviPropertyDlg *sheet) {
            shown = true;
            QVERIFY(!sheet->RightsPage());
            QVERIFY(!sheet->ApplyButton()->isEnabled());
            QCOMPARE(tabTitles(sheet->Tabs()), (QStringList{QStringLiteral("Generale"), QStringLiteral("Note")}));
        });
        // The handler presses neither OK nor "Annulla", and the expected result is 0, the same as
        // after a cancel.
        QCOMPARE(VArchiviProperty(nullptr, &plain.db, id), 0);
        QVERIFY(shown);
    }
};
VTEST_ENGINE_CLASS(tst_PropertyRights)
#include "tst_PropertyRights.moc"

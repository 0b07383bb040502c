/*
 * Drives the rights page with mouse and key events, then checks the outcome both in the rows of
 * [DatabasePermission] and in what VArchiviPermission answers. The first class runs on a local job
 * file where m_people says who is logged in; the second opens a separate server connection for
 * each person. In both, initTestCase gives the office a right for the whole archive type, so the
 * page starts out inheriting. The slots of the first class share one database and depend on their
 * order: the deny row that the administrator saves is what the plain user's test later reads.
 */
#include "vtest.h"
#include "OfficeDirectory.h"
#include "TablesGuiDriver.h"

#include "CPermissionDialog.h"
#include "CPermissionUserSelDialog.h"
#include "DemoData.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionGrid.h"
#include "VArchiviPermissionGridModel.h"
#include "VArchiviPermissionPage.h"
#include "VArchiviResource.h"
#include "VArchiviUserDirectory.h"
#include "VTestArchiviDatabase.h"
#include "VTestServer.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"

#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

using namespace tablesgui;

// The "Protezione" page on the demo job database, driven with clicks and
// keys: the administrator denies the group "ufficio" the opening of an
// archive, and a member of the group is then refused; a plain user sees the
// rights and changes none.
class tst_PermissionPage : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Built in initTestCase, since it needs the path of m_dir. Members are destroyed in reverse
    // order, so whatever uses the directory goes before the directory itself.
    std::unique_ptr<DemoData> m_demo;
    VdbDatabase m_db;
    long m_id = 0;
    long m_type = 0;
    OfficeDirectory m_people;

    // Binds only m_id, so the condition must hold exactly one placeholder, the one of
    // [IdArchivio]=?; other values are written into the text.
    long count(const QString &condition)
    {
        long n = 0;
        m_db.Lookup(n, QStringLiteral("COUNT(*)"), QStringLiteral("[DatabasePermission]"), condition, {qint64(m_id)});
        return n;
    }
    // The line of the archive's own rights with that name (not a component's).
    QModelIndex line(QAbstractItemModel *model, int nameId, int column)
    {
        // The first root row is the header of the archive type. Its children are the archive's own
        // rights and the component headers; a component's rights lie one level deeper, so a right
        // of the same name there is not found.
        const QModelIndex top = model->index(0, 0);
        for (int r = 0; r < model->rowCount(top); ++r)
            if (model->index(r, 0, top).data().toString() == VArchiviLoadString(nameId))
                return model->index(r, column, top);
        // An invalid index means that no line has the name. Callers check it before clicking,
        // because an invalid index has no rectangle to aim at.
        return {};
    }
    // Gives 1 when the user may open the archive and 0 when he is refused. The user stays switched
    // afterwards, so a test that goes on as somebody else must set m_user again.
    int mayOpen(const QString &user)
    {
        m_people.m_user = user;
        // Comes after the change of user and before the question, so that the answer is worked out
        // for the new user and the rows as they are now.
        VArchiviPermissionInUseReset(&m_db);
        return VArchiviPermission(&m_db, m_type, VArchiviPermissionOpen, m_id);
    }

private slots:
    // The row inserted at the end has a NULL [IdArchivio] and the type in [Archive], so it covers
    // the kind and not one archive. [IsUser] 0 marks a group, [Permission] 5 is the opening and
    // [Access] 1 allows it; a denial is stored as 2.
    void initTestCase()
    {
        m_demo = std::make_unique<DemoData>(m_dir.path());
        m_demo->Create();
        // The demo job as a server database would hold it: rights in force.
        m_db.Open(DemoData::JobFile(m_dir.path()), VdbDatabase::flagServer);
        // Needed before the next lookup, which finds the type through this id.
        m_id = m_demo->IdMisureLavoro();
        m_db.Lookup(m_type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qint64(m_id)});
        // The office may open archives of this kind.
        m_db.Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[IdArchivio],[Permission],"
                                    "[Component],[Access],[Archive]) VALUES ('ufficio',0,NULL,5,0,1,?)"),
                     {qint64(m_type)});
    }
    void cleanupTestCase()
    {
        m_db.Close();
    }

    void administratorDeniesGroupAndMemberIsRefused()
    {
        // The starting point: without this 1, the 0 at the end would not prove that the page
        // caused the refusal.
        QCOMPARE(mayOpen(QStringLiteral("mario")), 1);
        m_people.m_user = QStringLiteral("capo");
        CPermissionDialog page;
        // The user is already the administrator here, and the archive is set before OnInitDialog
        // fills the page from it.
        page.SetArchive(&m_db, m_id, m_type, false);
        page.OnInitDialog();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // No rows of its own: it inherits the type's, the office.
        QVERIFY(page.Inherit()->isChecked());
        QCOMPARE(page.List()->count(), 1);
        QCOMPARE(page.List()->item(0)->text(), QStringLiteral("ufficio"));
        // While the page inherits, the cells show the type's rights and cannot be ticked. Column 0
        // holds the name, 1 the allow box and 2 the deny box; 15202 is the text of the opening
        // right.
        QVERIFY(!page.Grid()->model()->flags(line(page.Grid()->model(), 15202, 2)).testFlag(Qt::ItemIsUserCheckable));

        // The archive's own rights: the office keeps its line, Luigi joins.
        QTest::mouseClick(page.Inherit(), Qt::LeftButton, {}, QPoint(6, page.Inherit()->height() / 2));
        QVERIFY(!page.Inherit()->isChecked());
        // Registered before the click on "add", because that click opens a modal dialog and
        // returns only once it is closed. A QVERIFY that fails in here leaves the lambda, not the
        // test.
        onNextModal([](QWidget *modal) {
            auto *picker = qobject_cast<CPermissionUserSelDialog *>(modal);
            QVERIFY(picker);
            QListWidget *list = picker->List();
            QCOMPARE(list->count(), 5);
            // Item rectangles are in viewport coordinates, so the click goes to the viewport and
            // not to the list. Row 1 is Luigi, as the check after the dialog confirms.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
            QTest::mouseClick(buttonText(picker, QStringLiteral("OK")), Qt::LeftButton);
        });
        QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("add")), Qt::LeftButton);
        QCOMPARE(page.List()->count(), 2);
        // The added name becomes the current one, and the grid follows the current name. The
        // office must therefore be clicked again before its rights are changed.
        QCOMPARE(page.List()->currentItem()->text(), QStringLiteral("luigi"));

        // The office: deny the opening.
        QTest::mouseClick(page.List()->viewport(), Qt::LeftButton, {}, page.List()->visualItemRect(page.List()->item(0)).center());
        QTreeView *tree = page.Grid();
        const QModelIndex deny = line(tree->model(), 15202, 2);
        QVERIFY(deny.isValid());
        // The click makes the cell current, and Space then toggles its box.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(deny).center());
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(deny.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        // Allow and deny exclude each other: the office came in with the opening allowed, and
        // ticking deny has cleared that.
        QCOMPARE(line(tree->model(), 15202, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(page.OnApply());

        // The denial is a row of this archive, with its id in [IdArchivio], beside the type's row,
        // which has NULL there and is not counted.
        QCOMPARE(count(QStringLiteral("[IdArchivio]=? AND [UserName]='ufficio' AND [Permission]=5 AND [Access]=2")), 1L);
        // Mario has no row of his own; the refusal reaches him through the group and outweighs
        // what the type still allows.
        QCOMPARE(mayOpen(QStringLiteral("mario")), 0);
        QCOMPARE(mayOpen(QStringLiteral("capo")), 1);
    }

    // The tree tells its kinds of line by their own pictures: the type's
    // header, a component's header and a right each have one, drawn.
    void rowPicturesShowTheirKind()
    {
        // Uses the grid and its model without a page. The grid is declared first so that it
        // outlives the model built on it.
        VArchiviPermissionGrid grid;
        grid.LoadPermissionList(int(m_type), 0);
        VArchiviPermissionGridModel model(grid);
        const QModelIndex top = model.index(0, 0);
        // Picture numbers 0 and 1 belong to a right and to a component's header, so the types
        // begin at 2 plus their number: type 1 has picture 3.
        QCOMPARE(grid.OnTreeGetImage(VArchiviPermissionGridModel::RowOf(top)), int(m_type) + 2);
        // QIcon has no equality operator, so the icon is drawn at 16 by 16 and the images are
        // compared pixel by pixel.
        auto picture = [](const QModelIndex &index) {
            return qvariant_cast<QIcon>(index.data(Qt::DecorationRole)).pixmap(16, 16).toImage();
        };
        QVERIFY(!picture(top).isNull());
        int rights = 0;
        for (int r = 0; r < model.rowCount(top); ++r) {
            const QModelIndex index = model.index(r, 0, top);
            const int image = grid.OnTreeGetImage(VArchiviPermissionGridModel::RowOf(index));
            // Having children is what tells a component's header from a right.
            QCOMPARE(image, model.rowCount(index) > 0 ? 1 : 0);
            QVERIFY(!picture(index).isNull());
            if (image == 0) {
                ++rights;
                QVERIFY(picture(index) != picture(top));
            }
        }
        // Keeps the test from passing on a tree without a single right, where the comparison above
        // would never run.
        QVERIFY(rights > 0);
    }

    // A user without the properties right sees who has which rights, and
    // changes nothing.
    void plainUserSeesRightsReadOnly()
    {
        const long before = count(QStringLiteral("[IdArchivio]=?"));
        m_people.m_user = QStringLiteral("mario");
        CPermissionDialog page;
        page.SetArchive(&m_db, m_id, m_type, false);
        page.OnInitDialog();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QVERIFY(page.Page().IsReadOnly());
        // The office's own rows, as the administrator left them.
        QVERIFY(!page.Inherit()->isChecked());
        // Luigi was added by the administrator but given no right, and he is not in the list when
        // it is read back.
        QCOMPARE(page.List()->count(), 1);
        QCOMPARE(page.List()->item(0)->text(), QStringLiteral("ufficio"));
        // Read-only still leaves the list and the grid enabled, so that the user can choose a name
        // and look through its rights; the single cells refuse the change instead.
        QVERIFY(page.List()->isEnabled());
        QVERIFY(page.Grid()->isEnabled());
        QAbstractItemModel *model = page.Grid()->model();
        const QModelIndex deny = line(model, 15202, 2);
        QVERIFY(deny.isValid());
        QCOMPARE(deny.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(!model->flags(deny).testFlag(Qt::ItemIsUserCheckable));
        QVERIFY(!page.Inherit()->isEnabled());
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("add"))->isEnabled());
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("remove"))->isEnabled());
        QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("changeOwner"))->isEnabled());
        // A click on the right or on the inherit box changes nothing.
        QTreeView *tree = page.Grid();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(deny).center());
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(deny.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QTest::mouseClick(page.Inherit(), Qt::LeftButton, {}, QPoint(6, page.Inherit()->height() / 2));
        QVERIFY(!page.Inherit()->isChecked());
        // Applying a read-only page succeeds; the two counts below show that it wrote nothing.
        QVERIFY(page.OnApply());
        QCOMPARE(count(QStringLiteral("[IdArchivio]=?")), before);
        // An equal number of rows could hide a changed one, so the denial itself is looked for
        // too.
        QCOMPARE(count(QStringLiteral("[IdArchivio]=? AND [UserName]='ufficio' AND [Permission]=5 AND [Access]=2")), 1L);
    }
};
VTEST_CLASS(tst_PermissionPage)

// The same on a database of the PostgreSQL server, each person logged in
// with a role of his own: the page changes the rights rows and never the
// server's roles.
class tst_PermissionPageServer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The owner prepares the data, the administrator's connection feeds the page and Mario's asks
    // for the right.
    VdbDatabase m_owner, m_capo, m_mario;
    // The names are kept as the server helper returns them, and the rights rows and checks use
    // these instead of the plain literals.
    QString m_database, m_ufficio, m_marioLogin;
    long m_id = 0;

private slots:
    // The order matters: the groups exist before the logins that join them, the logins before
    // their grants, and the connections are opened last.
    void initTestCase()
    {
        VTestServer &server = VTestServer::Instance();
        VTestArchiviDatabase::Create(m_owner, m_dir, QStringLiteral("protezione.db"));
        m_database = VdbConnectionString(m_owner.GetName()).GetInitialCatalog();
        server.CreateSharedGroup(QStringLiteral("QuarzelAdmin"));
        m_ufficio = server.CreateGroup(QStringLiteral("ufficio"));
        m_marioLogin = server.CreateLogin(QStringLiteral("mario"), {m_ufficio});
        const QString capo = server.CreateLogin(QStringLiteral("capo"), {QStringLiteral("QuarzelAdmin")});
        for (const QString &login : {m_marioLogin, capo}) {
            // Granted first, so that the REVOKE below has the last word on the schema.
            server.GrantAll(m_database, login);
            // Nobody of the job creates in its schema: what he made there
            // would run with an administrator's rights when he saves.
            QVERIFY(server.Exec(m_database, QStringLiteral("REVOKE CREATE ON SCHEMA public FROM %1").arg(VTestServer::Quoted(login))));
        }
        m_owner.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Name],[Type],[IsUnico],[Delete],[Lavoro]) VALUES ('Computo',1,0,0,0)"));
        // Read straight after its INSERT, before the next one adds another row.
        m_id = long(m_owner.GetLastInsertId());
        m_owner.Execute(QStringLiteral("INSERT INTO [DatabasePermission] ([UserName],[IsUser],[IdArchivio],[Permission],"
                                       "[Component],[Access],[Archive]) VALUES (?,0,NULL,5,0,1,1)"),
                        {m_ufficio});
        m_capo.Open(server.Connection(m_database, capo));
        m_mario.Open(server.Connection(m_database, m_marioLogin));
    }
    void cleanupTestCase()
    {
        m_capo.Close();
        m_mario.Close();
        m_owner.Close();
    }

    void administratorDeniesGroupOnServer()
    {
        VTestServer &server = VTestServer::Instance();
        // pg_auth_members holds a row for each membership of one role in another, so an unchanged
        // count shows that saving rights added or removed none.
        const QString roles = QStringLiteral("SELECT COUNT(*) FROM pg_auth_members");
        const QString before = server.Query(m_database, roles);
        QCOMPARE(VArchiviPermission(&m_mario, 1, VArchiviPermissionOpen, m_id), 1);

        CPermissionDialog page;
        page.SetArchive(&m_capo, m_id, 1, false);
        page.OnInitDialog();
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.List()->count(), 1);
        QCOMPARE(page.List()->item(0)->text(), m_ufficio);
        QTest::mouseClick(page.Inherit(), Qt::LeftButton, {}, QPoint(6, page.Inherit()->height() / 2));
        QTest::mouseClick(page.List()->viewport(), Qt::LeftButton, {}, page.List()->visualItemRect(page.List()->item(0)).center());
        QTreeView *tree = page.Grid();
        const QModelIndex top = tree->model()->index(0, 0);
        // Stays invalid when no line has the name, which the check after the loop catches.
        QModelIndex deny;
        for (int r = 0; r < tree->model()->rowCount(top); ++r)
            if (tree->model()->index(r, 0, top).data().toString() == VArchiviLoadString(15202))
                deny = tree->model()->index(r, 2, top);
        QVERIFY(deny.isValid());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(deny).center());
        QTest::keyClick(tree, Qt::Key_Space);
        QVERIFY(page.OnApply());

        // The denial was saved through the administrator's connection, so Mario's is reset before
        // it is asked again.
        VArchiviPermissionInUseReset(&m_mario);
        QCOMPARE(VArchiviPermission(&m_mario, 1, VArchiviPermissionOpen, m_id), 0);
        QCOMPARE(server.Query(m_database, roles), before);
    }
};
VTEST_SERVER_CLASS(tst_PermissionPageServer)
#include "tst_PermissionPage.moc"

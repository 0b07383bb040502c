/*
 * Starts the demo host on a server job database and drives its rights menu with real clicks and
 * typed file names. The first test imports a group with a grant and a member, the second builds on
 * that group, and the third restarts the host and looks for the same rights, so the order of the
 * slots matters. After the import and after the restart, the task panel is read to see that the
 * owner's commands are still enabled.
 */
#include "vtest.h"

#include "DemoCategorieHost.h"
#include "DemoCategorieStart.h"
#include "VArchivi.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionInfo.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardView.h"
#include "VCategorieStandardViewWnd.h"
#include "VDockingPaneSectionTaskPanel.h"
#include "VArchiviResource.h"
#include "VTestArchiviDatabase.h"
#include "VTestServer.h"
#include "VdbDatabase.h"
#include "WhenModal.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// lumo_categorie_demo --lavoro on the server job database that LumoServerN's
// settings name, opened by its owner: its menu imports a rights file, whose
// group, member and grant are the database's first rights, and exports them
// again; the owner keeps every right of the category frame, at once and at
// the next start.
class tst_DemoCategorieRights : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Named in the first test and used again by the second. The import makes it a role of the
    // server, which outlives the database, so cleanupTestCase has to drop it.
    QString m_group;
    std::unique_ptr<DemoCategorieStart> m_start;

    // Asked of m_start at each use, because ownerAfterRestart replaces the start and its host; a
    // pointer kept from before would be stale.
    DemoCategorieHost *host() const { return m_start->Host(); }
    // Clicks "Strumenti", then the entry; the file dialog gets `file`
    // typed, and the message that follows is answered: its text.
    QString runEntry(const QString &entry, const QString &file)
    {
        QString told;
        // Set up before the menu is clicked: the dialog runs its own event loop, so code after the
        // click may not run until it has closed. The action for the message is set up inside this
        // one, before Return, for the same reason.
        whenModal<QFileDialog>([&told, file](QFileDialog *dialog) {
            const QFileInfo info(file);
            // With the directory set, the bare file name is enough, both for an existing file to
            // import and for a new one to export.
            dialog->setDirectory(info.absolutePath());
            auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            edit->setFocus();
            QTest::keyClicks(edit, info.fileName());
            whenModal<QMessageBox>([&told](QMessageBox *box) {
                told = box->text();
                box->accept();
            });
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QMenuBar *bar = host()->menuBar();
        QMenu *menu = bar->findChild<QMenu *>(QStringLiteral("menu-tools"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        // Failures come back as text that matches no expected message, so the caller's comparison
        // fails and shows the reason.
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return QStringLiteral("menu not shown");
        QAction *action = menu->findChild<QAction *>(entry);
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // Empty text means that no message has been answered yet.
        if (!QTest::qWaitFor([&told] { return !told.isEmpty(); }, 5000))
            return QStringLiteral("no message");
        return told;
    }
    // The frame's commands that change the categories, as the section's
    // task panel offers them: those it shows greyed out.
    QStringList disabledCommands() const
    {
        auto *panel = host()->findChild<VDockingPaneSectionTaskPanel *>();
        if (!panel)
            return {QStringLiteral("no task panel")};
        // Brings the enabled flags up to date before they are read.
        panel->UpdateCommandUI();
        QStringList off;
        for (const int id : {int(VCategorieStandardFrames::CmdNomiCategorie), int(VCategorieStandardFrames::CmdRicodifica),
                             int(VCategorieStandardFrames::CmdRtfFormatAll), int(VCategorieStandardFrames::CmdImporta),
                             int(VCategorieStandardFrames::CmdImportaFile)}) {
            bool offered = false;
            for (int g = 0; g < panel->Model().GetGroupCount(); ++g)
                for (const VTaskPanelModel::Item &item : panel->Model().GetGroup(g).items)
                    if (item.command == id) {
                        offered = true;
                        if (!item.enabled)
                            off << item.caption;
                    }
            // A command missing from the panel is listed as well, so an empty result means that
            // all five are offered and enabled.
            if (!offered)
                off << QStringLiteral("%1 not offered").arg(id);
        }
        return off;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VdbDatabase job;
        VTestArchiviDatabase::Create(job, m_dir, QStringLiteral("lavoro.db"));
        QVERIFY(job.IsServer());
        job.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Name],[Type],[Delete],[IsUnico],[BancaDati],[Lavoro]) VALUES (?,1,0,0,0,0)"),
                    {QStringLiteral("Computo metrico")});
        // LumoServerN's settings name the job database.
        const QString name = QCoreApplication::applicationName();
        // The settings are stored under the application name, so it is changed just for the call
        // and put back before the demo starts.
        QCoreApplication::setApplicationName(QStringLiteral("LumoServerN"));
        job.StoreSettings();
        QCoreApplication::setApplicationName(name);
        job.Close();
        // Held by pointer so that a later test can end this start and make another.
        m_start = std::make_unique<DemoCategorieStart>(QStringList{QStringLiteral("--lavoro")});
        QString error;
        QVERIFY2(m_start->Open(error), qPrintable(error));
        QVERIFY(QTest::qWaitForWindowExposed(host()));
    }
    void cleanupTestCase()
    {
        m_start.reset();
        // The name is empty if the import test never got as far as choosing one. It contains a
        // space, hence the quotes in the statement.
        if (!m_group.isEmpty())
            VTestServer::Instance().Exec(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS \"%1\"").arg(m_group));
    }

    void importThenExportFromMenu()
    {
        VdbDatabase *db = host()->GetArchive()->GetDatabase();
        QVERIFY(db->IsServer());
        VArchiviPermissionInUseReset(db);
        // The starting point: no rights in use and, below, every command enabled. The same two
        // checks after the import show that rights came into force without costing the owner a
        // command.
        QVERIFY(!VArchiviIsPermissionInUse(db));
        const QString login = VTestServer::Instance().CreateLogin(QStringLiteral("capocantiere"));
        // The process id keeps the names of runs sharing one server apart.
        m_group = QStringLiteral("squadra %1").arg(QCoreApplication::applicationPid());
        const QString path = m_dir.filePath(QStringLiteral("diritti.xml"));
        {
            // The block ends the file's life, so the text is written out and closed before the
            // import reads it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QStringLiteral("<rights><group name=\"%1\"><grant type=\"5\" archive=\"1\"/><user name=\"%2\"/></group></rights>")
                           .arg(m_group, login)
                           .toUtf8());
        }
        QVERIFY2(disabledCommands().isEmpty(), qPrintable(disabledCommands().join(QLatin1Char(','))));
        QCOMPARE(runEntry(QStringLiteral("diritti-importa"), path), VArchiviLoadString(15694));
        QVERIFY(VArchiviIsPermissionInUse(db));
        // Rights are in force: the owner holds every one.
        QVERIFY(VArchiviPermissionInfo(db, host()->GetArchive()->GetId()).IsAdministrator());
        QVERIFY2(disabledCommands().isEmpty(), qPrintable(disabledCommands().join(QLatin1Char(','))));
        long rows = 0;
        db->Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[DatabasePermission]"), QStringLiteral("[UserName]=?"), {m_group});
        // The file's single grant gives one row under the group's name.
        QCOMPARE(rows, 1L);

        const QString out = m_dir.filePath(QStringLiteral("esportati.xml"));
        QCOMPARE(runEntry(QStringLiteral("diritti-esporta"), out), VArchiviLoadString(15693));
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("<user name=\"%1\"/>").arg(login)), qPrintable(text));
    }

    // A refusal shows its message, not the place in the source; elements
    // the import could not apply are counted in its summary.
    void refusalAndSummaryInTheBox()
    {
        const QString login = VTestServer::Instance().CreateLogin(QStringLiteral("omonimo"));
        const QString refused = m_dir.filePath(QStringLiteral("rifiutato.xml"));
        const QString counted = m_dir.filePath(QStringLiteral("contato.xml"));
        // The first file names its group after an existing login, which must be refused. The
        // second reuses the group imported earlier and holds two grants that cannot be applied:
        // one of type 99, one without an archive.
        for (const auto &[path, text] : {std::pair{refused, QStringLiteral("<rights><group name=\"%1\"/></rights>").arg(login)},
                                         std::pair{counted, QStringLiteral("<rights><group name=\"%1\"><grant type=\"99\" archive=\"1\"/>"
                                                                           "<grant type=\"5\"/></group></rights>")
                                                                .arg(m_group)}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(text.toUtf8());
        }
        const QString told = runEntry(QStringLiteral("diritti-importa"), refused);
        // The whole text is compared, so anything added to the message, such as a place in the
        // source, would fail.
        QCOMPARE(told, VArchiviLoadString(15614).arg(login));
        // Both grants are counted, hence the 2 in the summary.
        QCOMPARE(runEntry(QStringLiteral("diritti-importa"), counted), VArchiviLoadString(15696).arg(2));
    }

    // At the next start the owner finds the categories as before.
    void ownerAfterRestart()
    {
        // Ends the old start before the new one is built; assignment alone would construct the
        // second while the first was still open.
        m_start.reset();
        m_start = std::make_unique<DemoCategorieStart>(QStringList{QStringLiteral("--lavoro")});
        QString error;
        QVERIFY2(m_start->Open(error), qPrintable(error));
        QVERIFY(QTest::qWaitForWindowExposed(host()));
        // Nothing is imported after the restart, so these rights can only come from what the first
        // test left in the database.
        QVERIFY(VArchiviIsPermissionInUse(host()->GetArchive()->GetDatabase()));
        QVERIFY(VCategorieStandardView::GetView(host()->GetArchive(), 0));
        auto *window = host()->findChild<VCategorieStandardViewWnd *>();
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QVERIFY2(disabledCommands().isEmpty(), qPrintable(disabledCommands().join(QLatin1Char(','))));
    }
};

VTEST_SERVER_CLASS(tst_DemoCategorieRights)
#include "tst_DemoCategorieRights.moc"

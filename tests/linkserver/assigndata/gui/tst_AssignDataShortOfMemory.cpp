#include "vtest.h"

#include "AssignFixture.h"
#include "DemoData.h"

#include "CAssignDataDlg.h"
#include "CAssignDataFamilyPage.h"
#include "CAssignDataModel.h"
#include "CLumoServerApp.h"
#include "CTreeElemsTree.h"

#include "VArchiviDatabases.h"
#include "VConfigRegistry.h"
#include "VPromptScript.h"
#include "VRegistry.h"
#include "VTestAddressLimit.h"
#include "VTestChild.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <new>

namespace {

// In the child, under the limit: the dialog as the server opens it, its
// load run from the event loop. What became of it.
QByteArray openAsTheServerDoes(CLumoServerApp &app, const QString &path)
{
    VPromptScript prompt;
    QPointer<CAssignDataDlg> dialog;
    bool returned = false;
    try {
        // Not shown: a child of a process that painted has no threads
        // behind Qt's painting pool, and would wait for them for good.
        dialog = new CAssignDataDlg(&app, path);
        QTimer::singleShot(0, dialog.data(), [&dialog, &returned] {
            dialog->Load();
            returned = true;
        });
    } catch (const std::bad_alloc &) {
        return "not created"; // the server answers 0 and shows nothing
    }
    QElapsedTimer waited;
    waited.start();
    while (!returned && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!returned)
        return "the load did not end";
    if (!dialog)
        return "closed: " + prompt.Texts().join(u'\n').toUtf8();
    const int nodes = dialog->GetModel().GetTree().GetNodeCount();
    delete dialog.data();
    return nodes > 0 ? "opened" : "opened empty: " + prompt.Texts().join(u'\n').toUtf8();
}

} // namespace

// The assign-data dialog on a file of many elements in a process whose
// address space has little room left (ulimit -v): it opens, or says that
// memory ran short and closes; it never ends the process or hangs, and the
// exchange file stays as it was. A thread that could not start, a failed
// allocation in a reading thread or in the dialog's own, each ended the
// process.
class tst_AssignDataShortOfMemory : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        CAssignDataFamilyPage::Install();
        // Large enough that the file is read in parts on threads of their own.
        DemoData demo(m_dir.path(), DemoData::Options{500, 40000});
        demo.Create();
    }

    void opensOrSaysSo_data()
    {
        QTest::addColumn<int>("megabytes");
        for (const int megabytes : {8, 24, 64, 160})
            QTest::addRow("%d MB of room", megabytes) << megabytes;
    }
    void opensOrSaysSo()
    {
        VTEST_SKIP_UNDER_ADDRESS_SANITIZER();
        QFETCH(int, megabytes);
        const QString path = m_dir.filePath(QStringLiteral("elementi-%1.txt").arg(megabytes));
        QFile::remove(path);
        QVERIFY(QFile::copy(DemoData::ElementiFile(m_dir.path()), path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray before = readAll(path);

        const QString folder = m_dir.path();
        const VTestChild child = VTestChild::Run(
            [&](int out) {
                // The settings and the banks with room, as the server has
                // them long before a call; then the limit.
                VRegistry::SetConfigRoot(m_dir.filePath(QStringLiteral("settings")));
                VConfigRegistry::SetConfigProfileName(QStringLiteral("LumoTestShort"));
                DemoData::WriteBankSettings(folder);
                CLumoServerApp app(QDir(folder).filePath(QStringLiteral("LumoServerN")));
                app.GetOwnDatabase().Open(DemoData::JobFile(folder));
                if (!VTestLimitAddressSpace(qint64(megabytes) << 20)) {
                    VTestChild::Say(out, "the limit could not be set");
                    ::_exit(2);
                }
                VTestChild::Say(out, openAsTheServerDoes(app, path));
                // Nothing more is freed or closed: the process ends here.
                ::_exit(0);
                return 0;
            },
            30000);
        const QString said = QString::fromUtf8(child.said);
        qInfo().noquote() << "under the limit:" << said.left(300);
        QVERIFY2(child.ended, "the child hung");
        QVERIFY2(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0,
                 qPrintable(QStringLiteral("the child ended by signal %1 after: %2")
                                .arg(WIFSIGNALED(child.status) ? WTERMSIG(child.status) : 0)
                                .arg(said)));
        QVERIFY2(said == QLatin1String("opened") || said == QLatin1String("not created")
                     || (said.startsWith(QLatin1String("closed: ")) && said.contains(QLatin1String("Memoria insufficiente"))),
                 qPrintable(said));
        QVERIFY(readAll(path) == before);
    }
};

VTEST_CLASS(tst_AssignDataShortOfMemory)
#include "tst_AssignDataShortOfMemory.moc"

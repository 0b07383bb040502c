// The data bank files under an open assign-data dialog, changed from
// outside as a user updating a price list changes them: the dialog keeps
// its banks open while it lives, and nothing it does may reach a file put
// at a bank's path meanwhile, or make one where the bank was removed. The
// files are changed and measured by programs of their own (cp, mv, rm,
// md5sum), as the user would.
#include "vtest.h"

#include "DialogFixture.h"

#include "CAssignDataFamilyPage.h"
#include "CAssignDataFindAllDlg.h"
#include "CAssignDataPage.h"
#include "CAssignDataPages.h"
#include "CFindAllDlg.h"
#include "CFindPP.h"
#include "CFindPage.h"
#include "VArchiviDatabases.h"
#include "VCmdRouter.h"
#include "VdbDatabase.h"
#include "VPromptScript.h"
#include "VTestWorkWait.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QToolBar>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

#include <cstdio>

using namespace assign;
using namespace dialogfixture;

namespace {

const char *const kNextVariable = "LUMO_BANK_NEXT_PROGRAM";

// What a shell command printed; empty when it failed.
QByteArray shell(const QString &command, const QString &folder)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    const bool ran = process.waitForFinished(VTestWorkWaitMs()) && process.exitStatus() == QProcess::NormalExit;
    const QByteArray out = process.readAllStandardOutput().trimmed();
    qInfo("$ %s\n%s%s", qPrintable(command), out.constData(), process.readAllStandardError().trimmed().constData());
    if (!ran || process.exitCode() != 0)
        return {};
    return out.isEmpty() ? QByteArray("ok") : out;
}

} // namespace

class tst_AssignDataBankFiles : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;
    QPointer<CAssignDataDlg> m_dialog;

    QString bankFile() const { return DemoData::BankFile(m_banks->path(QString()), 1); }

    // The dialog on the demo data with the price list of bank 1 open in
    // its Dedezov pane, picked in the archive tree.
    void openPriceList()
    {
        m_dialog = new CAssignDataDlg(m_banks->app.get(), exchangeCopy(*m_banks));
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
        m_dialog->Load();
        QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
        const long id = m_banks->demo().IdElenco(1);
        clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, id));
        CAssignDataPage *page = m_dialog->GetPage(CAssignDataDlg::PaneArticoli);
        QVERIFY(page);
        QTRY_VERIFY(page->GetFrame()->isVisible());
        quint8 bank = 0;
        long open = 0;
        QVERIFY(page->GetOpenArchivio(bank, open));
        QCOMPARE(open, id);
    }

    // The dialog used after the change: the chapters archive of bank 1
    // picked in the archive tree, a search of the toolbar's find, then OK;
    // the dialog and the library's banks closed.
    void useAndClose()
    {
        QTreeView *archives = m_dialog->GetShortcutPane()->GetArchiveTree();
        clickItem(archives, m_dialog->GetModel().GetArchivi()->Find(1, m_banks->demo().IdCapitolati(1)));
        // The chapters archive is shown in its pane before the search reads
        // the bank.
        CAssignDataPage *chapters = m_dialog->GetPage(CAssignDataDlg::PaneCapitolati);
        QVERIFY(chapters);
        QTRY_VERIFY_WITH_TIMEOUT(chapters->GetFrame()->isVisible(), VTestWorkWaitMs());
        for (QAction *action : m_dialog->findChild<QToolBar *>(QStringLiteral("toolBar"))->actions())
            if (VCmdRouter::CommandId(action) == CAssignDataDlg::CmdFindAll)
                action->trigger();
        auto *find = m_dialog->findChild<CFindAllDlg *>(QStringLiteral("findAllDialog"));
        QVERIFY(find && find->isVisible());
        for (QLineEdit *edit : find->findChildren<QLineEdit *>(QStringLiteral("textEdit"))) {
            if (edit->isVisible()) {
                QTest::keyClicks(edit, QStringLiteral("a"));
                QTest::keyClick(edit, Qt::Key_Return);
            }
        }
        // Every search has read what it finds before OK closes the dialog.
        const auto searching = [find] {
            for (CFindPP *page : find->findChildren<CFindPP *>())
                if (page->GetPage() && page->GetPage()->GetState() != CFindPage::stateIdle)
                    return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!searching(), VTestWorkWaitMs());
        QTest::mouseClick(m_dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!m_dialog, VTestWorkWaitMs());
        m_banks->app->CloseOpenArchives();
        VArchiviDatabases::Instance().FreeAll();
    }

private slots:
    // The next program to open a bank: a connection that checks the file
    // named by the variable and closes, as the last one.
    void nextProgram()
    {
        const QString path = qEnvironmentVariable(kNextVariable);
        if (path.isEmpty())
            QSKIP("the next program of bankReplacedUnderTheDialog, run in a process of its own");
        VdbDatabase db;
        db.Open(path, VdbDatabase::flagNoCheck);
        QSqlQuery q = db.Query(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(q.next());
        std::printf("check: %s\n", qPrintable(q.value(0).toString()));
        db.Close();
    }

    void initTestCase()
    {
        CAssignDataFindAllDlg::Install();
        CAssignDataFamilyPage::Install();
    }
    void init() { m_banks = std::make_unique<DemoBanks>(); }
    void cleanup()
    {
        delete m_dialog.data();
        m_banks.reset();
    }

    // A bank that is only read keeps no writes in its log: the log is what
    // a connection to a file put at the path later would copy into it.
    void openingAPriceListLeavesNoLog()
    {
        openPriceList();
        QCOMPARE(QFileInfo(bankFile() + QStringLiteral("-wal")).size(), 0);
    }

    // Another bank moved over bank 1 while the dialog holds bank 1: after
    // the dialog was used and closed, the file at the path is the moved
    // file, byte for byte, and a whole database.
    void bankReplacedUnderTheDialog()
    {
        const QString folder = m_banks->path(QString());
        QVERIFY(!shell(QStringLiteral("cp banca2.db altra.db"), folder).isEmpty());
        const QByteArray before = shell(QStringLiteral("md5sum < altra.db; stat -c %s altra.db"), folder);
        QVERIFY(!before.isEmpty());
        openPriceList();
        QVERIFY(!shell(QStringLiteral("cp altra.db nuova.db && mv nuova.db banca1.db"), folder).isEmpty());
        useAndClose();
        // The next program to open the path finds the moved file whole, and
        // leaves it as it was.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kNextVariable), bankFile());
        QProcess next;
        next.setProcessEnvironment(env);
        next.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_AssignDataBankFiles"), QStringLiteral("nextProgram")});
        QVERIFY(next.waitForFinished(VTestWorkWaitMs()));
        const QByteArray out = next.readAllStandardOutput();
        QVERIFY2(next.exitCode() == 0 && out.contains("check: ok"), out.constData());
        QCOMPARE(shell(QStringLiteral("md5sum < banca1.db; stat -c %s banca1.db"), folder), before);
    }

    // Another bank of the maker copied over bank 1 in place (the same
    // file, new bytes) while the dialog holds it: the elements picked then
    // read pages of the new bytes through the old connection. One message
    // names the bank as the dialog shows it, with the engine's reason and
    // no statement; the dialog goes on, and OK asks before it writes the
    // file without the codes of the bank it cannot read.
    void bankCopiedOverInPlace()
    {
        // A larger price list: its pages are not where bank 1's were.
        QTemporaryDir otherFolder;
        DemoData::Options options;
        options.articoli = 1000;
        DemoData(otherFolder.path(), options).Create();
        const QString folder = m_banks->path(QString());
        QVERIFY(!shell(QStringLiteral("cp %1 altra.db").arg(DemoData::BankFile(otherFolder.path(), 1)), folder).isEmpty());
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDOK);
        prompt.Answer(VPrompt::IDYES);
        openPriceList();
        QVERIFY(!shell(QStringLiteral("cp altra.db banca1.db"), folder).isEmpty());
        CTreeCtrlElementi *tree = m_dialog->GetShortcutPane()->GetElementTree();
        for (const char *id : {"ID: 200000", "ID: 200001", "ID: 200004", "ID: 200009", "ID: 200002"}) {
            const QModelIndex element = findItem(tree->model(), QString::fromLatin1(id));
            QVERIFY(element.isValid());
            clickItem(tree, element);
            QTRY_COMPARE(tree->currentIndex(), element);
        }
        useAndClose();
        const QString texts = prompt.Texts().value(0);
        QCOMPARE(prompt.Texts().size(), 2);
        QVERIFY2(prompt.Texts().at(1).contains(QStringLiteral("Scriverlo comunque")), qPrintable(prompt.Texts().at(1)));
        QVERIFY2(texts.contains(QStringLiteral("Banca dati Varnel Corp (%1)").arg(QDir::toNativeSeparators(bankFile()))), qPrintable(texts));
        QVERIFY2(texts.contains(QStringLiteral("malformed")), qPrintable(texts));
        QVERIFY2(!texts.contains(QStringLiteral("SELECT")), qPrintable(texts));
    }

    // Bank 1 removed while the dialog holds it: nothing is made at its path.
    void bankRemovedUnderTheDialog()
    {
        openPriceList();
        QVERIFY(!shell(QStringLiteral("rm banca1.db"), m_banks->path(QString())).isEmpty());
        useAndClose();
        QVERIFY(!QFileInfo::exists(bankFile()));
    }
};
VTEST_CLASS(tst_AssignDataBankFiles)
#include "tst_AssignDataBankFiles.moc"

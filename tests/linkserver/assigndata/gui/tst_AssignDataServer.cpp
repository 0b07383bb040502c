#include "vtest.h"
#include "VTestWorkWait.h"

#include "DialogFixture.h"

#include "CAssignDataArtTexts.h"
#include "CAssignDataFamilyPage.h"
#include "CAssignDataFindAllDlg.h"
#include "CAssignDataModel.h"
#include "StoppableServer.h"

#include "VPromptScript.h"
#include "VdbConnectionString.h"

#include "VPromptScript.h"
#include "VdbConnectionString.h"
#include "VdbException.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace assign;
using namespace dialogfixture;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// The assign-data dialog with the job database on the server: opened on
// the demo model, an article of the job's own price list given to an
// element, OK; the file it writes is the one it writes with the job
// database on a file, byte for byte.
class tst_AssignDataServer : public QObject {
    Q_OBJECT

    void openAndOk(bool server, QByteArray &written)
    {
        DemoBanks banks(DemoBanks::JobOn(server));
        const QString path = exchangeCopy(banks);
        QPointer<CAssignDataDlg> dialog = new CAssignDataDlg(banks.app.get(), path);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        dialog->Load();
        QCOMPARE(dialog->GetModel().GetContent().elementi.size(), 12);
        // The job's price list is one of the archives the dialog lists.
        QCOMPARE(dialog->GetShortcutPane()->GetArchiveTree()->model()->rowCount(), 3);
        CTreeCtrlElementi *tree = dialog->GetShortcutPane()->GetElementTree();
        const QModelIndex element = findItem(tree->model(), QStringLiteral("ID: 200000"));
        QVERIFY(element.isValid());
        clickItem(tree, element);
        CQrzElemInfo record;
        int kind = 0;
        int index = -1;
        int cat = 0;
        QVERIFY(dialog->GetSelectedElemInfo(record, kind, index, cat));
        CQrzElemInfo::CQrzArtInfo row = art(0, qint32(banks.demo().Articoli(0).at(2)), QStringLiteral("L.03"));
        row.idArchivio = qint32(banks.demo().IdElenco(0));
        row.partiUguali = QStringLiteral("3");
        record.artInfos.append(row);
        dialog->SetSelectedElemInfo(record);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, VTestWorkWaitMs(10000));
        written = readFile(path);
    }

private slots:
    void initTestCase()
    {
        CAssignDataFindAllDlg::Install();
        CAssignDataFamilyPage::Install();
    }

    // The job database on the server cannot be read (its server gone, or it
    // never opened since the program started): the one box names it as its
    // user knows it, not by the folder of the server's socket, and says that
    // its server did not answer, not that a file was replaced.
    void unreadableJobNamedAsItsUserKnowsIt_data()
    {
        QTest::addColumn<bool>("opened");
        QTest::newRow("open") << true;
        QTest::newRow("never opened") << false;
    }
    void unreadableJobNamedAsItsUserKnowsIt()
    {
        QFETCH(bool, opened);
        DemoBanks banks(DemoBanks::JobOn(true));
        VdbDatabase &job = banks.app->GetOwnDatabase();
        const VdbConnectionString cs(job.GetName());
        if (!opened)
            job.Close();
        CAssignDataContent content;
        CAssignDataArtTexts texts(banks.app.get(), content);
        VPromptScript prompt;
        const QString reason = QStringLiteral("connection to server on socket \"%1/.s.PGSQL.5432\" failed: No such file or directory")
                                   .arg(cs.GetDataSource());
        VdbException failure(QStringLiteral("Errore del database / Database error: %1").arg(reason));
        failure.setEngineText(reason);
        texts.ReportBankError(0, failure);
        QCOMPARE(prompt.Texts().size(), 1);
        const QString text = prompt.Texts().first();
        QVERIFY2(text.startsWith(cs.GetUserText(false) + QStringLiteral(" non si può leggere: ")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Il server della banca dati non ha risposto")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("sostituito")), qPrintable(text));
        if (cs.GetDataSource().startsWith(QLatin1Char('/')))
            QVERIFY2(!text.contains(cs.GetDataSource()), qPrintable(text));
    }

    void openAndOkAsOnAFile()
    {
        QByteArray onFile;
        openAndOk(false, onFile);
        QVERIFY(!QTest::currentTestFailed());
        QVERIFY(onFile.contains("Elenco prezzi del lavoro"));
        QByteArray onServer;
        openAndOk(true, onServer);
        QCOMPARE(onServer, onFile);
    }

    // The job's server gone under the open dialog, after a click that
    // reads the job: OK asks whether to write the file without the job's
    // codes and names; No (the default) keeps the dialog, the work and the
    // file as they were. With the server back the same OK writes what is
    // written with the server up all along.
    void okWithTheServerGone()
    {
        DemoBanks banks(DemoBanks::JobOn(true));
        VPromptScript prompt;
        fixture::StoppableServer server(VdbConnectionString(banks.app->GetOwnDatabase().GetName()).GetInitialCatalog());
        // The same clicks, the server up all along (the control) and gone
        // after the load.
        QByteArray expected;
        for (const bool gone : {false, true}) {
            const QString path = exchangeCopy(banks, gone ? QStringLiteral("elementi-copia.txt") : QStringLiteral("controllo.txt"));
            const QByteArray exchange = readFile(path);
            QPointer<CAssignDataDlg> dialog = new CAssignDataDlg(banks.app.get(), path);
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            dialog->Load();
            if (gone)
                QVERIFY(server.Stop());
            CTreeCtrlElementi *tree = dialog->GetShortcutPane()->GetElementTree();
            const QModelIndex element = findItem(tree->model(), QStringLiteral("ID: 200001"));
            QVERIFY(element.isValid());
            clickItem(tree, element);
            auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("okButton"));
            const qsizetype before = prompt.Texts().size();
            QTest::mouseClick(ok, Qt::LeftButton);
            if (!gone) {
                QTRY_VERIFY_WITH_TIMEOUT(!dialog, VTestWorkWaitMs(10000));
                expected = readFile(path);
                QVERIFY(expected.contains("Elenco prezzi del lavoro"));
                QCOMPARE(prompt.Texts(), QStringList());
                continue;
            }
            QCOMPARE(prompt.Texts().size(), before + 1);
            const QString asked = prompt.Texts().last();
            QVERIFY2(asked.contains(QStringLiteral("non si può leggere ora")) && asked.contains(QStringLiteral("Scriverlo comunque")),
                     qPrintable(asked));
            // The job named as the job, what Yes does to its articles in
            // the model, and the server's reason in the program's words.
            const QString job = QStringLiteral("database del lavoro %1").arg(banks.app->GetOwnDatabase().GetUserText());
            QVERIFY2(asked.count(job) >= 2 && !asked.contains(QStringLiteral("la banca dati")), qPrintable(asked));
            QVERIFY2(asked.contains(QStringLiteral("Con Sì quegli articoli restano assegnati agli elementi del modello")),
                     qPrintable(asked));
            QVERIFY2(!asked.contains(QStringLiteral("terminating connection")) && !asked.contains(QStringLiteral("not currently accepting"))
                         && !asked.contains(QStringLiteral("server closed")),
                     qPrintable(asked));
            QVERIFY(dialog);
            QCOMPARE(readFile(path), exchange);

            QVERIFY(server.Start());
            QTest::mouseClick(ok, Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!dialog, VTestWorkWaitMs(10000));
            QCOMPARE(prompt.Texts().size(), before + 1);
            QCOMPARE(readFile(path), expected);
        }
    }
};
VTEST_SERVER_CLASS(tst_AssignDataServer)
#include "tst_AssignDataServer.moc"

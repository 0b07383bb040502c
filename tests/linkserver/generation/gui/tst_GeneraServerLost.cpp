// The job database's server goes away under a generation called from
// outside, at each moment a user meets it: before "Scegli archivio...",
// between the archive's choice and OK, and right after a run. The process
// goes on and answers every call, a lost server is told once, no message
// shows a database statement, and a dialog whose OK met it stays open.
#include "vtest.h"

#include "GeneraBusFixture.h"
#include "StoppableServer.h"

#include "CApplication.h"
#include "CGeneraCmpCntDlg.h"
#include "CGeneraServer.h"
#include "CServerOperations.h"
#include "VArchiviGuiInstall.h"

#include "VdbConnectionString.h"

#include <QDBusConnection>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace fixture;
using namespace genfixture;

namespace {

enum Moment { BeforeChoice, BetweenChoiceAndOk, AfterRun };

// A prompt that stops the server when the run's last question comes up
// (the run has written its rows), and answers it No.
class StopAtQuestion : public Prompt {
public:
    std::function<void()> atQuestion;
    int MessageBox(const QString &text, unsigned type = MB_OK, int help = -1) override
    {
        if ((type & MB_TYPEMASK) == MB_YESNO && atQuestion)
            std::exchange(atQuestion, nullptr)();
        return Prompt::MessageBox(text, type, help);
    }
};

// What a message must not show: a statement of the database, the folder of
// the server's socket.
QString statementIn(const QStringList &texts, const QString &socketFolder)
{
    static const QRegularExpression statement(QStringLiteral("\\b(SELECT|INSERT|UPDATE|DELETE)\\b.*\\b(FROM|INTO|SET)\\b|\\[Dedezov\\]"));
    for (const QString &text : texts)
        if (statement.match(text).hasMatch() || (!socketFolder.isEmpty() && text.contains(socketFolder)))
            return text;
    return {};
}

} // namespace

class tst_GeneraServerLost : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;
    GenerationServer m_served;

    QString file()
    {
        return copyOf(*m_banks, DemoData::GeneraFile(m_banks->path({})), QStringLiteral("genera-lost.txt"));
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            QSKIP("dbus-run-session or gdbus is not installed");
        VArchiviGuiInstall();
    }

    void init()
    {
        m_banks = std::make_unique<DemoBanks>(DemoBanks::JobOn(true));
        QString error;
        QVERIFY2(m_served.Start(*m_banks->app, QStringLiteral("genera-lost"), &error), qPrintable(error));
    }

    void cleanup()
    {
        QVERIFY(m_served.End());
        m_banks.reset();
    }

    void serverStopsAtEachMoment_data()
    {
        QTest::addColumn<int>("moment");
        QTest::newRow("before the choice") << int(BeforeChoice);
        QTest::newRow("between the choice and OK") << int(BetweenChoiceAndOk);
        QTest::newRow("right after a run") << int(AfterRun);
    }
    void serverStopsAtEachMoment()
    {
        QFETCH(int, moment);
        const long archive = m_banks->demo().IdMisureLavoro();
        const VdbConnectionString job(m_banks->app->GetOwnDatabase().GetName());
        StoppableServer server(job.GetInitialCatalog());
        const QString socketFolder = job.GetDataSource().startsWith(u'/') ? job.GetDataSource() : QString();
        StopAtQuestion prompt;

        if (moment == AfterRun) {
            PendingCall call(m_served.Bus(), QStringLiteral("GeneraCmpCnt"), file());
            auto *dialog = qobject_cast<CGeneraCmpCntDlg *>(openDialog());
            QVERIFY(dialog);
            chooseArchive(dialog, archive);
            QVERIFY(button(dialog, "okButton")->isEnabled());
            bool stopped = false;
            prompt.atQuestion = [&] { stopped = server.Stop(); };
            QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
            QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
            QVERIFY(stopped);
            prompt.texts.clear();
        } else if (moment == BeforeChoice) {
            QVERIFY(server.Stop());
        }

        PendingCall call(m_served.Bus(), QStringLiteral("GeneraCmpCnt"), file());
        auto *dialog = qobject_cast<CGeneraCmpCntDlg *>(openDialog());
        QVERIFY(dialog);
        if (moment == BetweenChoiceAndOk) {
            chooseArchive(dialog, archive);
            QVERIFY(button(dialog, "okButton")->isEnabled());
            QVERIFY(server.Stop());
            QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
            // The run ends at its first statement: one message that says
            // nothing was written and why; the dialog stays with the
            // archive, and OK once the server is back runs.
            QCOMPARE(prompt.texts.size(), 1);
            QVERIFY2(prompt.texts.first().contains(QStringLiteral("non è stato scritto nulla")), qPrintable(prompt.texts.first()));
            QVERIFY(CGeneraOperation::GetOpenDialog() == dialog && dialog->isVisible());
            QVERIFY(button(dialog, "okButton")->isEnabled());
            QVERIFY(server.Start());
            const QStringList shown = prompt.texts;
            QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
            QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
            prompt.texts = shown;
        } else {
            // The browser meets the lost server: told once, and the dialog
            // stays, usable, until Cancel answers the call.
            chooseArchive(dialog, archive);
            QVERIFY(CGeneraOperation::GetOpenDialog() == dialog);
            QCOMPARE(prompt.texts.size(), 1);
            QTest::mouseClick(button(dialog, "cancelButton"), Qt::LeftButton);
            QCOMPARE(call.Answer(), QStringLiteral("(0,)"));
        }
        qInfo().noquote() << "shown:" << prompt.texts.join(QStringLiteral("\n---\n"));
        const QString shown = statementIn(prompt.texts, socketFolder);
        QVERIFY2(shown.isEmpty(), qPrintable(shown));

        // The process serves on: with the server back, the next call runs.
        QVERIFY(server.Start());
        prompt.texts.clear();
        PendingCall again(m_served.Bus(), QStringLiteral("GeneraCmpCnt"), file());
        dialog = qobject_cast<CGeneraCmpCntDlg *>(openDialog());
        QVERIFY(dialog);
        chooseArchive(dialog, archive);
        QVERIFY2(button(dialog, "okButton")->isEnabled(), qPrintable(prompt.texts.join(u'\n')));
        QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(again.Answer(), QStringLiteral("(1,)"));
    }
};
VTEST_SERVER_CLASS(tst_GeneraServerLost)
#include "tst_GeneraServerLost.moc"

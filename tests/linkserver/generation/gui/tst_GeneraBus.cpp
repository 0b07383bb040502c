/*
 * Drives the generation methods end to end: a gdbus client process makes the call, the dialog
 * opens in this process, and the outcome is read from the reply, the input file and the data bank
 * tables. The banks and the server live from init to cleanup, so the two runs inside one test
 * function share their data while separate functions do not. A run goes in fixed order: write the
 * input file, start the call, wait for the dialog, pick the archive, click, then wait for the
 * answer before querying.
 */
#include "vtest.h"

#include "BusSession.h"
#include "GeneraBusFixture.h"

#include "CApplication.h"
#include "CGeneraCmpCntDlg.h"
#include "CGeneraOperation.h"
#include "CGeneraServer.h"
#include "CServerOperations.h"
#include "VArchiviGuiInstall.h"

#include <QCheckBox>
#include <QDBusConnection>
#include <QStandardPaths>
#include <QtTest>

using namespace busfixture;
using namespace fixture;
using namespace genfixture;

namespace {

// The rows of one archive in a table.
qlonglong count(DemoBanks &banks, const QString &table, long archive)
{
    // A table name cannot be a bound value in SQL, so it goes into the text through arg(), while
    // the archive id is bound to the question mark.
    return scalar(banks, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [IdArchivio]=?").arg(table), {qlonglong(archive)});
}

} // namespace

// Each generation method from outside: gdbus calls it on a private session
// bus, this process serves it as the program does and shows the dialog
// offscreen; the test picks the archive, sets the options and presses OK,
// then reads the archive back with queries.
class tst_GeneraBus : public QObject {
    Q_OBJECT

    std::unique_ptr<DemoBanks> m_banks;
    // Outlives the single test function: Start builds a new bus and application for it, End drops
    // them again.
    GenerationServer m_served;

    QString copy(const QString &source, const QString &name) { return copyOf(*m_banks, source, name); }
    // Writes the bytes under the banks' own path and gives that path back, or an empty string when
    // the write failed.
    QString items(const QByteArray &bytes, const QString &name)
    {
        const QString path = m_banks->path(name);
        return writeAll(path, bytes) ? path : QString();
    }

private slots:
    void initTestCase()
    {
        // A skip here, before the first init, skips the test functions of the whole class.
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            QSKIP("dbus-run-session or gdbus is not installed");
        // The archive browser, as the program installs it.
        VArchiviGuiInstall();
    }

    void init()
    {
        // The banks come first because the server is started on their app object.
        m_banks = std::make_unique<DemoBanks>();
        QString error;
        QVERIFY2(m_served.Start(*m_banks->app, QStringLiteral("genera-server"), &error), qPrintable(error));
    }

    void cleanup()
    {
        // The reverse of init: End destroys the CApplication made on the banks' app, so it has to
        // run before the banks go.
        QVERIFY(m_served.End());
        m_banks.reset();
    }

    // The measurement archive: two categories and the zone mapped, OK; the
    // rows, the result file, and a second run that updates them.
    void measurements()
    {
        const long archive = m_banks->demo().IdMisureLavoro();
        QStringList reports;
        for (int run = 0; run < 2; ++run) {
            // Copied again in each run, since the method writes its result into this same file and
            // the second run needs the original input.
            const QString path = copy(DemoData::GeneraFile(m_banks->path({})), QStringLiteral("genera-bus.txt"));
            Prompt prompt; // No to the question: the answer is 1
            // Only starts the client and returns. The call is served by this thread while
            // openDialog lets events run, so blocking on the client here would leave nobody to
            // answer it.
            PendingCall call(m_served.Bus(), QStringLiteral("GeneraCmpCnt"), path);
            // Null both when no dialog got ready in time and when the one open is of another
            // class; the next check catches either.
            auto *dialog = qobject_cast<CGeneraCmpCntDlg *>(openDialog());
            QVERIFY(dialog);
            // Only the measurement archives of the job are offered.
            const QList<long> listed = chooseArchive(dialog, archive);
            QCOMPARE(listed, QList<long>{archive});
            QVERIFY(button(dialog, "okButton")->isEnabled());
            // One at a time, and nothing else meanwhile.
            QCOMPARE(CallServedHere(m_served.Bus(), QStringLiteral("GeneraCap"), path), QStringLiteral("(3,)"));
            QCOMPARE(CallServedHere(m_served.Bus(), QStringLiteral("AssignDataToElems"), path), QStringLiteral("(3,)"));
            // Category 1 the family, category 2 the type, the zone the level.
            QVERIFY(chooseAttribute(dialog->GetGrid(), 0, 5));
            // Position 6 is Home and then six times Down, so the seventh entry of the list. Grid
            // rows count from 0 as well: row 20 is the 21st.
            QVERIFY(chooseAttribute(dialog->GetGrid(), 1, 6));
            QVERIFY(chooseAttribute(dialog->GetGrid(), 20, 3));
            QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
            // Answer keeps events running until gdbus exits, which lets the reply leave this
            // process; the tables are read only after that.
            QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
            QVERIFY(!CGeneraOperation::GetOpenDialog());
            reports << prompt.texts.last();

            // Still 30 after the second run: rows added again instead of updated would make 60.
            QCOMPARE(count(*m_banks, QStringLiteral("MisureQuantita"), archive), 30);
            QCOMPARE(count(*m_banks, QStringLiteral("MisureRifQta"), archive), 30);
            // The mapping went with the archive: the categories carry the attributes' names.
            QCOMPARE(scalar(*m_banks, QStringLiteral("SELECT COUNT(*) FROM MisureQuantita WHERE IdArchivio=? AND IdCategoria1 IS NOT NULL "
                                                     "AND IdCategoria2 IS NOT NULL AND IdZona IS NOT NULL"),
                            {qlonglong(archive)}),
                     30);
            // The result is checked from the end: archive id on the last line, data bank name on
            // the one before. The size check keeps both positions inside the list.
            const QList<QByteArray> out = lines(readAll(path));
            QVERIFY(out.size() >= 4);
            QCOMPARE(out.last(), QByteArray::number(qlonglong(archive)));
            QCOMPARE(QString::fromLatin1(out.at(out.size() - 2)), m_banks->app->GetOwnDatabase().GetName());
        }
        QVERIFY2(reports[0].contains(QStringLiteral("Sono state create 30 righe")), qPrintable(reports[0]));
        QVERIFY2(reports[1].contains(QStringLiteral("Sono state aggiornate 30 righe")), qPrintable(reports[1]));
        QVERIFY2(!reports[1].contains(QStringLiteral("create")), qPrintable(reports[1]));
    }

    // Cancel: the answer 0 and the archive as it was, also after an
    // archive was picked and mapped.
    void cancelChangesNothing()
    {
        const long archive = m_banks->demo().IdMisureLavoro();
        const QString path = copy(DemoData::GeneraFile(m_banks->path({})), QStringLiteral("genera-bus.txt"));
        const QByteArray before = readAll(path);
        // A baseline, not an expected number: the mapping below could add names to this table, and
        // after Cancel the count must be the same.
        const qlonglong names = scalar(*m_banks, QStringLiteral("SELECT COUNT(*) FROM Dedezov"));
        Prompt prompt;
        PendingCall call(m_served.Bus(), QStringLiteral("GeneraCmpCnt"), path);
        auto *dialog = qobject_cast<CGeneraCmpCntDlg *>(openDialog());
        QVERIFY(dialog);
        chooseArchive(dialog, archive);
        QVERIFY(chooseAttribute(dialog->GetGrid(), 0, 5));
        QTest::mouseClick(button(dialog, "cancelButton"), Qt::LeftButton);
        QCOMPARE(call.Answer(), QStringLiteral("(0,)"));
        // Zero can be expected because init made new banks, so no rows from the measurements test
        // are left in this archive.
        QCOMPARE(count(*m_banks, QStringLiteral("MisureQuantita"), archive), 0);
        QCOMPARE(count(*m_banks, QStringLiteral("MisureRifQta"), archive), 0);
        QCOMPARE(scalar(*m_banks, QStringLiteral("SELECT COUNT(*) FROM Dedezov")), names);
        QCOMPARE(readAll(path), before);
    }

    // Specification articles and maintenance units of the demo data banks,
    // twice: the second run finds what the first made.
    void itemLists_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("references");
        // Each data row passes through init and cleanup on its own, so both methods start from new
        // banks.
        QTest::newRow("GeneraCap") << QStringLiteral("GeneraCap") << QStringLiteral("CapitolatiArticoli")
                                   << QStringLiteral("CapitolatiArtsRevitRif");
        QTest::newRow("GeneraMan") << QStringLiteral("GeneraMan") << QStringLiteral("ManutUTTree")
                                   << QStringLiteral("ManutUTTreeRvtRif");
    }
    void itemLists()
    {
        QFETCH(QString, method);
        QFETCH(QString, table);
        QFETCH(QString, references);
        const bool cap = method == QLatin1String("GeneraCap");
        const long archive = cap ? m_banks->demo().IdCapitolatiLavoro() : m_banks->demo().IdManutenzioneLavoro();
        const QStringList codes = cap ? m_banks->demo().CodiciCapitolati(1) : m_banks->demo().CodiciManutenzione();
        // Codes 1 and 2 are used below, counted from 0, so at least three must exist.
        QVERIFY(codes.size() >= 3);
        // Two items of three lines each and the closing 0 give a file of seven lines.
        const QByteArray list = itemList(1, {codes.at(1), codes.at(2)});
        // No count can be -1, so a baseline that was never set cannot pass for a real one.
        qlonglong first = -1;
        for (int run = 0; run < 2; ++run) {
            const QString path = items(list, QStringLiteral("voci.txt"));
            // New for each run, so that the last text checked below belongs to this run.
            Prompt prompt;
            PendingCall call(m_served.Bus(), method, path);
            CGeneraDlg *dialog = openDialog();
            QVERIFY(dialog);
            QCOMPARE(chooseArchive(dialog, archive), QList<long>{archive});
            QCOMPARE(CallServedHere(m_served.Bus(), QStringLiteral("GeneraSic"), path), QStringLiteral("(3,)"));
            QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
            QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
            const qlonglong rows = count(*m_banks, table, archive);
            QVERIFY(rows >= 2);
            if (run == 0)
                first = rows;
            // Trivially true in run 0, which has just set the baseline; in run 1 it shows that the
            // same items added no rows.
            QCOMPARE(rows, first);
            QVERIFY(count(*m_banks, references, archive) >= 2);
            // The dialog said what it did.
            QVERIFY2(prompt.texts.last().contains(run == 0 ? QStringLiteral("0 ritrovate") : QStringLiteral("0 voci create")),
                     qPrintable(prompt.texts.join(QLatin1Char('|'))));
        }
    }

    // Groups, phases and zones in the demo safety plan; the second run
    // creates nothing new.
    void safety()
    {
        const long archive = m_banks->demo().IdSicurezzaLavoro();
        qlonglong first = -1;
        for (int run = 0; run < 2; ++run) {
            const QString path = copy(DemoData::SicurezzaFile(m_banks->path({})), QStringLiteral("sicurezza-bus.txt"));
            Prompt prompt;
            PendingCall call(m_served.Bus(), QStringLiteral("GeneraSic"), path);
            CGeneraDlg *dialog = openDialog();
            QVERIFY(dialog);
            QCOMPARE(chooseArchive(dialog, archive), QList<long>{archive});
            auto *zone = dialog->findChild<QCheckBox *>(QStringLiteral("check6066"));
            QVERIFY(zone);
            // Clicked only when off, as a click on a ticked box would clear it. The point is given
            // because the default is the widget's centre, which in a wide check box can lie beyond
            // its label; at a height of 20 the click lands at (8, 10).
            if (!zone->isChecked())
                QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(8, zone->height() / 2)); // on the box
            QVERIFY(zone->isChecked());
            QTest::mouseClick(button(dialog, "okButton"), Qt::LeftButton);
            QCOMPARE(call.Answer(), QStringLiteral("(1,)"));
            const qlonglong phases = count(*m_banks, QStringLiteral("SicurezzaFasi"), archive);
            QVERIFY(phases > 0);
            if (run == 0)
                first = phases;
            // Only the phases are compared between the runs; references and zones just have to be
            // present after both.
            QCOMPARE(phases, first);
            QVERIFY(scalar(*m_banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaFasiRevitRif WHERE IdArchivio=?"), {qlonglong(archive)}) > 0);
            QVERIFY(scalar(*m_banks, QStringLiteral("SELECT COUNT(*) FROM SicurezzaZone WHERE IdArchivio=?"), {qlonglong(archive)}) > 0);
            // The first run must report nothing updated, the second no groups created; on failure
            // the texts shown so far are printed, joined by a bar.
            QVERIFY2(prompt.texts.last().contains(run == 0 ? QStringLiteral("0 aggiornati") : QStringLiteral("0 gruppi creati")),
                     qPrintable(prompt.texts.join(QLatin1Char('|'))));
        }
    }
};
VTEST_CLASS(tst_GeneraBus)
#include "tst_GeneraBus.moc"

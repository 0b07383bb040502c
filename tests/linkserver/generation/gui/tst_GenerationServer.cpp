#include "vtest.h"
#include "VTestWorkWait.h"

#include "GeneraDlgFixture.h"
#include "QuickSetFixture.h"

#include "CApplication.h"
#include "CGeneraCmpCntDlg.h"
#include "CQuickSetServer.h"
#include "CServerOperations.h"
#include "VArchiviGuiInstall.h"

#include <QtTest>

#include <memory>

using namespace fixture;
using namespace genfixture;
using namespace qsfixture;

namespace {

// What a measurement generation left: the result file and the report
// (without the job database's name, which differs by engine), and the rows
// made.
struct Generated {
    int result = -1;
    QList<QByteArray> file;
    QStringList messages;
    QList<qlonglong> rows;
    bool operator==(const Generated &) const = default;
};

Generated generate(bool server)
{
    Generated out;
    auto banks = std::make_unique<DemoBanks>(DemoBanks::JobOn(server));
    const long archive = banks->demo().IdMisureLavoro();
    const QString path = copyOf(*banks, DemoData::GeneraFile(banks->path({})), QStringLiteral("genera-lavoro.txt"));
    Prompt prompt; // No to the closing question
    {
        std::unique_ptr<CGeneraCmpCntDlg> dialog(new CGeneraCmpCntDlg(banks->app.get(), path));
        dialog->show();
        dialog->Carica();
        if (const QList<long> listed = chooseArchive(dialog.get(), archive); listed != QList<long>{archive}) {
            qWarning() << "listed" << listed << "enabled" << button(dialog.get(), "chooseArchive")->isEnabled() << prompt.texts;
            return out;
        }
        // Category 1 the family, category 2 the type, the zone the level.
        if (!chooseAttribute(dialog->GetGrid(), 0, 5) || !chooseAttribute(dialog->GetGrid(), 1, 6)
            || !chooseAttribute(dialog->GetGrid(), 20, 3)) {
            qWarning() << "attributes";
            return out;
        }
        QTest::mouseClick(button(dialog.get(), "okButton"), Qt::LeftButton);
        out.result = dialog->GetResult();
    }
    out.file = lines(readAll(path));
    const QByteArray job = banks->app->GetOwnDatabase().GetName().toLatin1();
    out.file.removeAll(job);
    // The report names the job database, as the engine shows it.
    for (QString text : std::as_const(prompt.texts))
        out.messages << text.replace(QStringLiteral("(%1)").arg(banks->app->GetOwnDatabase().GetShowName()), QStringLiteral("(<job>)"));
    for (const char *table : {"MisureQuantita", "MisureRifQta"})
        out.rows << scalar(*banks, QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [IdArchivio]=?").arg(QLatin1String(table)),
                           {qlonglong(archive)});
    return out;
}

// A quick-set import of the demo's quick set into a copy of the model's
// exchange file, through the program's method: the answer and the file.
void importQuickSet(bool server, int &answer, QByteArray &written)
{
    auto banks = std::make_unique<DemoBanks>(DemoBanks::JobOn(server));
    const QString target = copyOf(*banks, DemoData::ElementiFile(banks->path(QString())), QStringLiteral("importa.txt"));
    CServerOperations operations;
    CQuickSetServer::Install(operations);
    CApplication application(*banks->app, operations);
    std::optional<int> done;
    answerFileDialog(DemoData::QuickSetFile(banks->path(QString())));
    application.Call(CServerOperations::ImportQS, target, [&done](int result) { done = result; });
    QTRY_VERIFY_WITH_TIMEOUT(shownDialog(), VTestWorkWaitMs(20000));
    QTest::mouseClick(shownDialog()->GetSaveButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(done.has_value(), VTestWorkWaitMs(20000));
    answer = *done;
    written = readAll(target);
}

} // namespace

// The generation and the quick-set import with the job database on the
// server, driven as a user drives them: the same results, byte for byte,
// as with the job database on a file.
class tst_GenerationServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { VArchiviGuiInstall(); }

    void measurementsAsOnAFile()
    {
        const Generated onFile = generate(false);
        QCOMPARE(onFile.result, 1);
        QCOMPARE(onFile.rows, (QList<qlonglong>{30, 30}));
        const Generated onServer = generate(true);
        QCOMPARE(onServer.result, onFile.result);
        QCOMPARE(onServer.messages, onFile.messages);
        QCOMPARE(onServer.rows, onFile.rows);
        QCOMPARE(onServer.file, onFile.file);
    }

    void quickSetImportAsOnAFile()
    {
        int answer = -1;
        QByteArray onFile;
        importQuickSet(false, answer, onFile);
        QCOMPARE(answer, 1);
        QByteArray onServer;
        importQuickSet(true, answer, onServer);
        QCOMPARE(answer, 1);
        QCOMPARE(onServer, onFile);
    }
};
VTEST_SERVER_CLASS(tst_GenerationServer)
#include "tst_GenerationServer.moc"

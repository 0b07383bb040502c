#include "vtest.h"

#include "GeneraDlgFixture.h"

#include "CGeneraCapDlg.h"
#include "CGeneraCatGridModel.h"
#include "CGeneraCatGridWnd.h"
#include "CGeneraCmpCntDlg.h"
#include "CGeneraManDlg.h"
#include "CGenerateSicurezzaDlg.h"
#include "CLumoLog.h"
#include "VArchiviGuiInstall.h"

#include "VProgressDialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace fixture;
using namespace genfixture;

namespace {

// Every row of every table of the job database, one text per row, table by
// table in a fixed order: two dumps are equal when nothing was written.
QStringList dump(DemoBanks &banks)
{
    VdbDatabase &db = banks.app->GetOwnDatabase();
    QStringList tables;
    QSqlQuery t = db.Query(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (t.next())
        tables << t.value(0).toString();
    QStringList rows;
    for (const QString &table : std::as_const(tables)) {
        QSqlQuery q = db.Query(QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(table));
        while (q.next()) {
            QString row = table + u':';
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                row += u'|' + (r.isNull(i) ? QStringLiteral("<null>") : r.value(i).toString());
            rows << row;
        }
    }
    return rows;
}

// The first difference of two dumps, for the failure message.
QString firstDifference(const QStringList &before, const QStringList &after)
{
    for (qsizetype i = 0; i < qMax(before.size(), after.size()); ++i) {
        const QString b = before.value(i, QStringLiteral("<none>"));
        const QString a = after.value(i, QStringLiteral("<none>"));
        if (a != b)
            return QStringLiteral("row %1: before %2, after %3").arg(i).arg(b, a);
    }
    return {};
}

// A phase as the progress names it, without its counts ("Copia delle fasi 1 di 3").
QString phaseOf(const QString &title)
{
    return QString(title).remove(QRegularExpression(QStringLiteral("\\d+"))).simplified();
}

// Watches the progress window while a run is on: records the phases it
// shows and, once the phase `stop` shows, clicks its Annulla. The progress
// comes from a factory whose clock runs a second at each look, so that the
// window shows at once and answers at every step: each phase is seen.
class Clicker : public QObject {
public:
    explicit Clicker(QString stop = {})
        : m_stop(std::move(stop))
    {
        m_previous = VProgress::SetFactory([] {
            auto now = std::make_shared<qint64>(0);
            return std::make_unique<VProgressDialog>(nullptr, [now] { return *now += 1000; });
        });
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &Clicker::Look);
        m_timer.start();
    }
    ~Clicker() override { VProgress::SetFactory(m_previous); }

    QStringList phases;        // in the order they showed
    QStringList afterClick;    // phases that showed after the click
    bool clicked = false;

private:
    void Look()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<VProgressDialog *>(w);
            if (!progress || !progress->isVisible())
                continue;
            const QString phase = phaseOf(progress->findChild<QLabel *>(QStringLiteral("title"))->text());
            if (phases.isEmpty() || phases.last() != phase) {
                phases << phase;
                if (clicked)
                    afterClick << phase;
            }
            auto *cancel = progress->findChild<QPushButton *>(QStringLiteral("cancel"));
            if (!clicked && phase == m_stop && cancel->isEnabled()) {
                clicked = true;
                QTest::mouseClick(cancel, Qt::LeftButton);
            }
        }
    }

    QString m_stop;
    QTimer m_timer;
    VProgress::Factory m_previous;
};

QString exchange(DemoBanks &banks, const QString &method)
{
    if (method == QLatin1String("GeneraCmpCnt"))
        return copyOf(banks, DemoData::GeneraFile(banks.path({})), QStringLiteral("genera-lavoro.txt"));
    if (method == QLatin1String("GeneraSic"))
        return copyOf(banks, DemoData::SicurezzaFile(banks.path({})), QStringLiteral("sicurezza-lavoro.txt"));
    const bool cap = method == QLatin1String("GeneraCap");
    const QStringList codes = cap ? banks.demo().CodiciCapitolati(1) : banks.demo().CodiciManutenzione();
    const QString path = banks.path(QStringLiteral("voci.txt"));
    writeAll(path, itemList(1, codes.mid(1)));
    return path;
}

CGeneraDlg *makeDialog(DemoBanks &banks, const QString &method, const QString &path)
{
    CGeneraDlg *dialog = nullptr;
    if (method == QLatin1String("GeneraCmpCnt"))
        dialog = new CGeneraCmpCntDlg(banks.app.get(), path);
    else if (method == QLatin1String("GeneraSic"))
        dialog = new CGenerateSicurezzaDlg(banks.app.get(), path);
    else if (method == QLatin1String("GeneraCap"))
        dialog = new CGeneraCapDlg(banks.app.get(), path);
    else
        dialog = new CGeneraManDlg(banks.app.get(), path);
    dialog->show();
    dialog->Carica();
    return dialog;
}

long archiveOf(DemoBanks &banks, const QString &method)
{
    const DemoData &d = banks.demo();
    if (method == QLatin1String("GeneraCmpCnt"))
        return d.IdMisureLavoro();
    if (method == QLatin1String("GeneraSic"))
        return d.IdSicurezzaLavoro();
    return method == QLatin1String("GeneraCap") ? d.IdCapitolatiLavoro() : d.IdManutenzioneLavoro();
}

// The safety run also makes the zones, so that their stage is stopped too.
void prepare(CGeneraDlg *dialog)
{
    if (auto *zone = dialog->findChild<QCheckBox *>(QStringLiteral("check6066")); zone && !zone->isChecked())
        QTest::mouseClick(zone, Qt::LeftButton, {}, QPoint(8, zone->height() / 2));
}

qsizetype countLines(const QString &log, const QByteArray &part)
{
    const QList<QByteArray> all = lines(readAll(log));
    return std::count_if(all.cbegin(), all.cend(), [&part](const QByteArray &l) { return l.contains(part); });
}

} // namespace

// The generation dialogs' runs as a user makes them: OK, Annulla on the
// progress, Annulla on the dialog, and what the program's log says of them.
class tst_GeneraDlgRun : public QObject {
    Q_OBJECT
private slots:
    // The archive library's windows, as the program installs them.
    void initTestCase() { VArchiviGuiInstall(); }

    // The grid names the categories as the chosen archive does: its own
    // names where it has them, the standard ones elsewhere.
    void gridShowsTheArchiveCategoryNames()
    {
        DemoBanks banks;
        const long archive = banks.demo().IdMisureLavoro();
        banks.app->GetOwnDatabase().Execute(QStringLiteral("INSERT INTO MisureCategorieNomi (IdArchivio,Indice,Nome) VALUES (?,?,?)"),
                                            {qlonglong(archive), 1, QStringLiteral("Demolizioni")});
        Prompt prompt;
        std::unique_ptr<CGeneraDlg> dialog(makeDialog(banks, QStringLiteral("GeneraCmpCnt"), exchange(banks, QStringLiteral("GeneraCmpCnt"))));
        const QAbstractItemModel *grid = static_cast<CGeneraCmpCntDlg *>(dialog.get())->GetGrid()->model();
        const auto name = [grid](int row) { return grid->index(row, CGeneraCatGridModel::colNome).data().toString(); };
        QCOMPARE(name(1), QStringLiteral("Categorie 2"));
        QVERIFY(dialog->SelezionaArchivio(archive));
        QCOMPARE(name(0), QStringLiteral("Categorie 1"));
        QCOMPARE(name(1), QStringLiteral("Demolizioni"));
    }

    void cancelInEachPhase_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QStringList>("expected"); // phases that must be among those shown
        QTest::newRow("GeneraCmpCnt") << QStringLiteral("GeneraCmpCnt")
                                      << QStringList{QStringLiteral("Preparazione degli articoli"),
                                                     QStringLiteral("Creazione dei valori delle categorie"),
                                                     QStringLiteral("Lettura delle righe esistenti"),
                                                     QStringLiteral("Generazione delle righe di formule"),
                                                     QStringLiteral("Eliminazione delle righe obsolete"),
                                                     QStringLiteral("Ricalcolo delle misure"),
                                                     QStringLiteral("Salvataggio dell'archivio")};
        QTest::newRow("GeneraSic") << QStringLiteral("GeneraSic")
                                   << QStringList{QStringLiteral("Caricamento dati"), QStringLiteral("Creazione nodi principali"),
                                                  QStringLiteral("Apertura archivio fasi di"), QStringLiteral("Copia delle fasi di"),
                                                  QStringLiteral("Chiusura archivio fasi di")};
        QTest::newRow("GeneraCap") << QStringLiteral("GeneraCap") << QStringList{QStringLiteral("Generazione degli articoli di capitolato")};
        QTest::newRow("GeneraMan") << QStringLiteral("GeneraMan") << QStringList{QStringLiteral("Generazione delle unità di manutenzione")};
    }
    // Annulla on the progress of each generation, clicked in each phase the
    // progress shows, into an archive that an earlier run filled: the run
    // stops, every row of the job database is as it was, the exchange file
    // too, and the dialog stays open for the next try; a run to the end
    // still works.
    void cancelInEachPhase()
    {
        QFETCH(QString, method);
        QFETCH(QStringList, expected);
        DemoBanks banks;
        const long archive = archiveOf(banks, method);
        QTemporaryDir logDir;
        const QString log = logDir.filePath(QStringLiteral("LumoServerN.log"));
        CLumoLog::Install(log);
        const auto uninstall = qScopeGuard([] { CLumoLog::Uninstall(); });

        // A first run to its end: the phases it shows, and an archive with rows.
        QStringList phases;
        {
            Prompt prompt;
            Clicker watch;
            std::unique_ptr<CGeneraDlg> dialog(makeDialog(banks, method, exchange(banks, method)));
            QVERIFY2(dialog->SelezionaArchivio(archive), qPrintable(prompt.texts.join(u'|')));
            prepare(dialog.get());
            QTest::mouseClick(button(dialog.get(), "okButton"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->GetResult(), 1);
            phases = watch.phases;
        }
        for (const QString &p : std::as_const(expected))
            QVERIFY2(phases.contains(p), qPrintable(phases.join(u'|')));

        const QString path = exchange(banks, method);
        const QByteArray file = readAll(path);
        const QStringList before = dump(banks);
        std::unique_ptr<CGeneraDlg> dialog(makeDialog(banks, method, path));
        QVERIFY(dialog->SelezionaArchivio(archive));
        prepare(dialog.get());
        for (const QString &phase : std::as_const(phases)) {
            Prompt prompt;
            Clicker clicker(phase);
            QTest::mouseClick(button(dialog.get(), "okButton"), Qt::LeftButton);
            QVERIFY2(clicker.clicked, qPrintable(phase));
            // The run ended at the click: no later phase showed.
            QVERIFY2(clicker.afterClick.isEmpty(), qPrintable(phase + QStringLiteral(" -> ") + clicker.afterClick.join(u'|')));
            QCOMPARE(prompt.texts, QStringList{QStringLiteral("Generazione interrotta: l'archivio è rimasto com'era.")});
            QVERIFY(dialog->isVisible());
            QVERIFY(button(dialog.get(), "okButton")->isEnabled());
            const QStringList after = dump(banks);
            QVERIFY2(after == before, qPrintable(phase + QStringLiteral(": ") + firstDifference(before, after)));
            QCOMPARE(readAll(path), file);
        }
        QCOMPARE(countLines(log, "cancel on the progress"), phases.size());
        // After all that, a run to its end.
        Prompt prompt;
        QTest::mouseClick(button(dialog.get(), "okButton"), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(dialog->GetResult(), 1);
    }

    // The log of a window closed with Annulla and of one whose OK ran:
    // the windows opened, the cancel, the OK, what the run changed in the
    // archive (named by name and database) and the file it wrote.
    void log_data()
    {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<QString>("changed");
        QTest::newRow("GeneraCmpCnt") << QStringLiteral("GeneraCmpCnt") << QStringLiteral("Computo metrico del lavoro")
                                      << QStringLiteral("30 rows created, 0 updated, 0 deleted, 14 articles copied");
        QTest::newRow("GeneraSic") << QStringLiteral("GeneraSic") << QStringLiteral("Piano di sicurezza del lavoro")
                                   << QStringLiteral("groups created");
        QTest::newRow("GeneraCap") << QStringLiteral("GeneraCap") << QStringLiteral("Capitolato del lavoro")
                                   << QStringLiteral("items created, 0 found again, 0 deleted, 0 kept");
        QTest::newRow("GeneraMan") << QStringLiteral("GeneraMan") << QStringLiteral("Piano di manutenzione del lavoro")
                                   << QStringLiteral("items created, 0 found again, 0 deleted, 0 kept");
    }
    void log()
    {
        QFETCH(QString, method);
        QFETCH(QString, archive);
        QFETCH(QString, changed);
        DemoBanks banks;
        QTemporaryDir logDir;
        const QString log = logDir.filePath(QStringLiteral("LumoServerN.log"));
        CLumoLog::Install(log);
        auto uninstall = qScopeGuard([] { CLumoLog::Uninstall(); });
        const QString path = exchange(banks, method);
        Prompt prompt;
        {
            std::unique_ptr<CGeneraDlg> dialog(makeDialog(banks, method, path));
            QVERIFY(dialog->SelezionaArchivio(archiveOf(banks, method)));
            QTest::mouseClick(button(dialog.get(), "cancelButton"), Qt::LeftButton);
            QVERIFY(!dialog->isVisible());
        }
        {
            std::unique_ptr<CGeneraDlg> dialog(makeDialog(banks, method, path));
            QVERIFY(dialog->SelezionaArchivio(archiveOf(banks, method)));
            prepare(dialog.get());
            QTest::mouseClick(button(dialog.get(), "okButton"), Qt::LeftButton);
            QCOMPARE(dialog->GetResult(), 1);
        }
        uninstall.dismiss();
        CLumoLog::Uninstall();
        QCOMPARE(countLines(log, "window opened on \"" + path.toUtf8() + '"'), 2);
        QCOMPARE(countLines(log, "cancel: the window closed, nothing generated"), 1);
        const QByteArray named = QStringLiteral("\"%1\" (%2)").arg(archive, banks.path(QStringLiteral("lavoro.db"))).toUtf8();
        QCOMPARE(countLines(log, "OK: generating into " + named), 1);
        const QByteArray written = method.toUtf8() + ": archive " + named + " written: ";
        const QList<QByteArray> all = lines(readAll(log));
        const auto line = std::find_if(all.cbegin(), all.cend(), [&written](const QByteArray &l) { return l.contains(written); });
        QVERIFY2(line != all.cend(), written.constData());
        QVERIFY2(line->contains(changed.toUtf8()), line->constData());
        QCOMPARE(countLines(log, "result file \"" + path.toUtf8() + "\" written"), method == QLatin1String("GeneraCmpCnt") ? 1 : 0);
        QCOMPARE(countLines(log, "OK done: the window closes with result 1"), 1);
    }
};
VTEST_CLASS(tst_GeneraDlgRun)
#include "tst_GeneraDlgRun.moc"

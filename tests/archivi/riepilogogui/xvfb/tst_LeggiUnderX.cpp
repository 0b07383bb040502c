// VArchiviLeggi and VArchiviMarcatori on a real X server, as a host program
// calls them: the summary opens over the current data bank and lists the
// laws (markers) its texts cite; called again it shows the same window;
// Escape closes it and ends the summary. Offscreen the entry points refuse
// (no one could see them).
#include "XvfbTestMain.h"

#include "DemoData.h"
#include "VArchiviDatabases.h"
#include "VArchiviLeggi.h"
#include "VArchiviRiepilogoLeggi.h"
#include "VArchiviRiepilogoLeggiDlg.h"
#include "VArchiviRiepilogoMarcatori.h"
#include "VArchiviRiepilogoMarcatoriDlg.h"
#include "VArchiviRiepilogoTAGGrid.h"
#include "VGuiServices.h"
#include "VPromptScript.h"
#include "VRegistry.h"
#include "VdbDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

class tst_LeggiUnderX : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<VdbDatabase> m_db;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VRegistry::SetConfigRoot(m_dir.filePath(QStringLiteral("config")));
        DemoData(m_dir.filePath(QStringLiteral("demo"))).Create();
        VArchiviRiepilogoTags::SetDatabaseFolder(m_dir.filePath(QStringLiteral("dati")));
        const QString path = m_dir.filePath(QStringLiteral("banca.db"));
        QVERIFY(QFile::copy(DemoData::BankFile(m_dir.filePath(QStringLiteral("demo")), 1), path));
        m_db = std::make_unique<VdbDatabase>();
        m_db->Open(path);
        VArchiviDatabases::Instance().SetCurrent(m_db.get());
    }
    void cleanupTestCase()
    {
        VArchiviRiepilogoLeggi::Destroy();
        VArchiviRiepilogoMarcatori::Destroy();
        VArchiviDatabases::Instance().SetCurrent(nullptr);
        m_db.reset();
        VArchiviRiepilogoTags::SetDatabaseFolder(QString());
    }

    void lawsSummaryOnDisplay()
    {
        QVERIFY(VGuiServices::HasVisibleDisplay());
        VPromptScript prompt;
        QCOMPARE(VArchiviLeggi(), 1);
        VArchiviRiepilogoLeggiDlg *dlg = VArchiviRiepilogoLeggiDlg::s_pLeggiDlg;
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        // The laws the demo's specifications cite.
        QTRY_COMPARE(dlg->TagGrid().RowGetCount(), 2);
        QSet<QString> laws;
        for (int row = 1; row <= 2; ++row)
            laws << dlg->TagGrid().CellGetText(row, 0);
        QCOMPARE(laws, (QSet<QString>{QStringLiteral("D.M. 17/01/2018"), QStringLiteral("D.M. 37/2008")}));
        // Asked again: the same window, in front.
        QCOMPARE(VArchiviLeggi(), 1);
        QCOMPARE(VArchiviRiepilogoLeggiDlg::s_pLeggiDlg, dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QTest::keyClick(dlg, Qt::Key_Escape);
        QTRY_VERIFY(!VArchiviRiepilogoLeggiDlg::s_pLeggiDlg);
        QTRY_VERIFY(!VArchiviRiepilogoLeggi::s_pLeggi);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('|'))));
    }

    // The same for the markers: the summary lists the marker the demo's
    // specifications carry.
    void markersSummaryOnDisplay()
    {
        VPromptScript prompt;
        QCOMPARE(VArchiviMarcatori(), 1);
        VArchiviRiepilogoMarcatoriDlg *dlg = VArchiviRiepilogoMarcatoriDlg::s_pMarcatoriDlg;
        QVERIFY(dlg);
        QVERIFY(QTest::qWaitForWindowExposed(dlg));
        QTRY_COMPARE(dlg->TagGrid().RowGetCount(), 1);
        QCOMPARE(dlg->TagGrid().CellGetText(1, 0), QStringLiteral("Da verificare in cantiere"));
        QCOMPARE(VArchiviMarcatori(), 1);
        QCOMPARE(VArchiviRiepilogoMarcatoriDlg::s_pMarcatoriDlg, dlg);
        QVERIFY(QTest::qWaitForWindowActive(dlg));
        QTest::keyClick(dlg, Qt::Key_Escape);
        QTRY_VERIFY(!VArchiviRiepilogoMarcatoriDlg::s_pMarcatoriDlg);
        QTRY_VERIFY(!VArchiviRiepilogoMarcatori::s_pMarcatori);
        QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('|'))));
    }
};

int main(int argc, char **argv)
{
    return RunUnderXvfb<tst_LeggiUnderX>(argc, argv, "tst_leggi_xvfb");
}

#include "tst_LeggiUnderX.moc"

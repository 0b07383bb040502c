#include "vtest.h"

#include "CArchivioNewSheetDlg.h"
#include "CNewPage.h"
#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioDlg.h"
#include "DemoData.h"
#include "DemoModels.h"
#include "VArchiviSelect.h"

#include "VPromptScript.h"
#include "VdbDatabase.h"

#include <QApplication>
#include <QtTest>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>

namespace {

template<typename T>
void whenShown(std::function<void(T *)> steps)
{
    QTimer::singleShot(0, [steps] {
        auto *dlg = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dlg) {
            if (QApplication::activeModalWidget())
                QApplication::activeModalWidget()->close();
            QFAIL("the window did not open");
        }
        steps(dlg);
        // A failed step must not leave the test waiting on the window.
        if (QTest::currentTestFailed() && dlg->isVisible())
            dlg->reject();
    });
}

void doubleClickRow(QAbstractItemView *view, const QString &name)
{
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, 0).data().toString() == name) {
            const QPoint at = view->visualRect(view->model()->index(r, 0)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no row %1").arg(name)));
}

} // namespace

// The browser over the demo job database, as the generation dialogs run it.
class tst_BrowserDemo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { COpenSaveArchivioDlg::Install(); }

    // Select-or-create: a new name asks for a model; the demo model fills
    // the new archive.
    void createFromDemoModel()
    {
        QTemporaryDir dir;
        DemoData demo(dir.path());
        demo.Create();
        DemoModels::WriteSettings(dir.path());
        VdbDatabase db;
        db.Open(DemoData::JobFile(dir.path()));
        VPromptScript prompt;
        COpenSaveArchivio::s_lCurrentFolder = 0;
        bool sheetShown = false;
        whenShown<COpenSaveArchivioDlg>([&](COpenSaveArchivioDlg *browser) {
            // The job's folders are there; the new archive goes at the top.
            QVERIFY(browser->List()->model()->rowCount() >= 1);
            whenShown<CArchivioNewSheetDlg>([&](CArchivioNewSheetDlg *sheet) {
                sheetShown = true;
                QListView *models = sheet->ModelPage()->List();
                doubleClickRow(models, QStringLiteral("Capitolati"));
                doubleClickRow(models, QStringLiteral("Capitolato opere edili"));
            });
            QTest::keyClicks(browser->NameEdit(), QStringLiteral("Capitolato nuovo"));
            QTest::keyClick(browser->NameEdit(), Qt::Key_Return);
        });
        const long id = VArchiviSelect(&db, 1, {4});
        QVERIFY(sheetShown);
        QVERIFY2(id != 0, qPrintable(prompt.Texts().join(QLatin1Char('|'))));
        // The new archive holds the model's chapters and articles.
        long rows = 0;
        db.Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[CapitolatiArticoli]"), QStringLiteral("[IdArchivio]=?"),
                  {qlonglong(id)});
        QCOMPARE(rows, long(demo.CodiciCapitolati(1).size()));
        QString modello;
        db.Lookup(modello, QStringLiteral("[Modello]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"), {qlonglong(id)});
        QVERIFY(!modello.isEmpty());
        // Selecting it again finds the row, without any model question.
        whenShown<COpenSaveArchivioDlg>([](COpenSaveArchivioDlg *browser) {
            QTest::keyClicks(browser->NameEdit(), QStringLiteral("capitolato NUOVO"));
            QTest::keyClick(browser->NameEdit(), Qt::Key_Return);
        });
        QCOMPARE(VArchiviSelect(&db, 1, {4}), id);
        db.Close();
    }
};

VTEST_CLASS(tst_BrowserDemo)
#include "tst_BrowserDemo.moc"

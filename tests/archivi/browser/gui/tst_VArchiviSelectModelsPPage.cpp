/*
 * Drives the model page inside a real QWizard with simulated mouse input. The GUI tests build a
 * temporary models folder, add the page for kind 4 on that folder, show the wizard and
 * double-click a row found by its text. The window has to be exposed before the clicks, because
 * they go to coordinates taken from the laid-out list. The checks then read the wizard's state and
 * the model path the page reports.
 */
#include "vtest.h"
#include "ArchiviFixture.h"

#include "CNew.h"
#include "CNewPage.h"
#include "VArchiviSelectModelsPPage.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTest>
#include <QWizard>

namespace {

// Models of two kinds; the page of a module's wizard offers one.
struct Models {
    FakeArchiviKind prezzi{0, QStringLiteral("prc")};
    FakeArchiviKind capitolati{4, QStringLiteral("cap")};
    QTemporaryDir dir;
    QString root;
    Models()
    {
        root = dir.filePath(QStringLiteral("Modelli"));
        QDir().mkpath(root);
        // One file of each kind, so a list filtered for 4 has exactly one row, "Opere".
        for (const char *name : {"Opere.cap", "Base.prc"}) {
            QFile f(root + QLatin1Char('/') + QLatin1String(name));
            if (f.open(QIODevice::WriteOnly))
                f.write("m");
        }
        CNew::SetCurrentArchiveType(0); // another type than the page's
    }
};

void doubleClick(QListView *list, const QString &name)
{
    for (int r = 0; r < list->model()->rowCount(); ++r) {
        const QModelIndex index = list->model()->index(r, 0);
        if (index.data().toString() != name)
            continue;
        // visualRect() answers in viewport coordinates, so the events below go to the viewport and
        // not to the list itself.
        const QPoint at = list->visualRect(index).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    // QFAIL returns from this helper only; the calling test still runs on to its next check.
    QFAIL(qPrintable(QStringLiteral("no row %1").arg(name)));
}

QStringList rows(QListView *list)
{
    QStringList names;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        names << list->model()->index(r, 0).data().toString();
    return names;
}

} // namespace

// The model page added to another module's wizard.
class tst_VArchiviSelectModelsPPage : public QObject {
    Q_OBJECT
private slots:
    void withoutWizard() { QCOMPARE(VArchiviAddSelectModelsPPage(4, nullptr), 0); }

    // The only page: the models of its type; a double-click on one
    // finishes the wizard, which then knows the model.
    void onlyPageFinishes()
    {
        Models m;
        QWizard wizard;
        QCOMPARE(VArchiviAddSelectModelsPPage(4, &wizard, &m.root), 1);
        auto *page = qobject_cast<VArchiviSelectModelsPPage *>(wizard.page(wizard.pageIds().first()));
        QVERIFY(page);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        QListView *list = page->Page()->List();
        QCOMPARE(rows(list), QStringList{QStringLiteral("Opere")});
        doubleClick(list, QStringLiteral("Opere"));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QCOMPARE(QFileInfo(page->GetModelName()).fileName(), QStringLiteral("Opere.cap"));
    }

    // Before another page: the double-click goes on to it.
    void goesOnToTheNextPage()
    {
        Models m;
        QWizard wizard;
        VArchiviAddSelectModelsPPage(4, &wizard, &m.root);
        // addPage() gives an id above those in use and the wizard goes on in id order by default,
        // so this page follows the model page.
        const int next = wizard.addPage(new QWizardPage);
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        auto *page = qobject_cast<VArchiviSelectModelsPPage *>(wizard.currentPage());
        QVERIFY(page);
        doubleClick(page->Page()->List(), QStringLiteral("Opere"));
        QCOMPARE(wizard.currentId(), next);
        QVERIFY(page->GetModelName().endsWith(QStringLiteral("Opere.cap")));
    }
};

VTEST_CLASS(tst_VArchiviSelectModelsPPage)
#include "tst_VArchiviSelectModelsPPage.moc"

#include "vtest.h"
#include "VTestWorkWait.h"
#include "HtmlTestDoubles.h"
#include "WizardTestDoubles.h"
#include "WizardViewFixture.h"

#include "VDockingPaneWizardView.h"
#include "VDockingPaneWizardSheet.h"
#include "VPromptScript.h"

#include <QPointer>
#include <QtTest>

namespace {

struct SelectSheet : VDockingPaneWizardSheet {
    SelectWizard *wizard;
    explicit SelectSheet(SelectWizard *w) : wizard(w) {}
    void OnWizardInit() override { AddWizard(wizard); }
};

// The value of the select element of that id, as the page shows it.
QString chosen(VDHtmlView *view, const QString &id)
{
    return evaluate(view->page(), QStringLiteral("document.getElementById('%1').value").arg(id));
}

// The user moves the choice of a select element with the keyboard.
void keys(VDHtmlView *view, const QString &id, const QList<Qt::Key> &presses)
{
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    target->setFocus();
    // A key reaches the element only once the page has the keyboard and the
    // element is its focus; on a loaded machine the page takes it late.
    const QString focus = QStringLiteral("(function(){var e=document.getElementById('%1');e.focus();"
                                         "return String(document.hasFocus()&&document.activeElement===e);})()")
                              .arg(id);
    QVERIFY(QTest::qWaitFor([&] { return evaluate(view->page(), focus) == QLatin1String("true"); }, 10000));
    for (Qt::Key key : presses)
        QTest::keyClick(target, key);
}


// The user's keys, until the choice shows: each series begins with Home or
// End, so a series pressed again ends on the same option. A loaded machine
// (the sanitizers') now and then loses the first keys a page gets.
bool pressUntil(VDHtmlView *view, const QString &id, const QList<Qt::Key> &presses, const QString &wanted)
{
    for (int attempt = 1; attempt <= 3; ++attempt) {
        keys(view, id, presses);
        if (QTest::qWaitFor([&] { return chosen(view, id) == wanted; }, 5000 * attempt))
            return true;
    }
    return false;
}

} // namespace

class tst_VDockingPaneWizardSelect : public QObject {
    Q_OBJECT
private slots:
    void selectElementsExchanged();
};

// A wizard page's select elements on the screen, one exchanged as a number
// and one as a text: they show the wizard's values, and the options the
// user chooses with the keyboard are the wizard's when he goes on; an
// option that is no number gives 0, without a message, and shows no option
// when the page comes back.
void tst_VDockingPaneWizardSelect::selectElementsExchanged()
{
    TestFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    SelectWizard wizard;
    auto *sheet = new SelectSheet(&wizard);
    QCOMPARE(VDockingPaneWizardView::Create(sheet, frame.view), 1);
    QPointer<VDockingPaneWizardView> view = qobject_cast<VDockingPaneWizardView *>(frame.centralWidget());
    QVERIFY(view);
    QVERIFY(QTest::qWaitFor([&] { return view->PageView() && ready(view->PageView()); }, 30000));
    QVERIFY(ready(view->SheetView()));
    VDHtmlView *page = view->PageView();
    QTRY_COMPARE_WITH_TIMEOUT(chosen(page, QStringLiteral("kind")), QStringLiteral("2"), VTestWorkWaitMs(10000));
    QCOMPARE(chosen(page, QStringLiteral("name")), QStringLiteral("Muro"));

    VPromptScript prompt;
    QVERIFY(pressUntil(page, QStringLiteral("kind"), {Qt::Key_End}, QStringLiteral("tutti")));
    QVERIFY(pressUntil(page, QStringLiteral("name"), {Qt::Key_Home, Qt::Key_Down}, QStringLiteral("Solaio")));
    QVERIFY(click(view->SheetView(), QStringLiteral("#next")));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->GetCurrentPage(), 2, VTestWorkWaitMs(10000));
    QCOMPARE(wizard.kind, 0L);
    QCOMPARE(wizard.name, QStringLiteral("Solaio"));

    // Back on the page: no kind 0 to choose; the element stays.
    QVERIFY(click(view->SheetView(), QStringLiteral("#back")));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->GetCurrentPage(), 1, VTestWorkWaitMs(10000));
    QVERIFY(QTest::qWaitFor([&] { return view->PageView() && ready(view->PageView()); }, 30000));
    page = view->PageView();
    QTRY_COMPARE_WITH_TIMEOUT(chosen(page, QStringLiteral("kind")), QString(), VTestWorkWaitMs(10000));
    QCOMPARE(chosen(page, QStringLiteral("name")), QStringLiteral("Solaio"));
    QVERIFY(pressUntil(page, QStringLiteral("kind"), {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down}, QStringLiteral("3")));
    QVERIFY(click(view->SheetView(), QStringLiteral("#next")));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->GetCurrentPage(), 2, VTestWorkWaitMs(10000));
    QCOMPARE(wizard.kind, 3L);
    QCOMPARE(wizard.name, QStringLiteral("Solaio"));
    QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('|'))));
    QVERIFY(click(view->SheetView(), QStringLiteral("#finish")));
    QTRY_VERIFY_WITH_TIMEOUT(!view, VTestWorkWaitMs(10000));
}

VTEST_CLASS(tst_VDockingPaneWizardSelect)
#include "tst_VDockingPaneWizardSelect.moc"

#include "vtest.h"
#include "ComponentSelectFixture.h"
#include "HtmlTestDoubles.h"

#include "VArchiviComponentSelectWizardSheet.h"
#include "VDHtmlView.h"
#include "VDockingPaneFrameMessageTarget.h"
#include "VDockingPaneWizardView.h"
#include "VDockingPaneWizard.h"
#include "VDockingPaneWizardSheet.h"
#include "VPromptScript.h"
#include "VRegisteredNames.h"
#include "VRuntimeClass.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QWebEnginePage>
#include <QtTest>

namespace {

const VRuntimeClass notesPane{"NotesPane", nullptr, nullptr};

// The frame window the user works in: its view is a label; it records the
// frame messages it hears.
struct TestFrame : QMainWindow, VDockingPaneFrameMessageTarget {
    QLabel *view = new QLabel(QStringLiteral("Computo"));
    QList<unsigned> messages;
    long frameToShow = -1;
    QList<const VRuntimeClass *> panesToShow;
    TestFrame()
    {
        setCentralWidget(view);
        resize(900, 560);
    }
    long OnFrameMessage(unsigned message, long wParam, void *lParam) override
    {
        messages.append(message);
        frameToShow = wParam;
        panesToShow = *static_cast<const QList<const VRuntimeClass *> *>(lParam);
        return 1;
    }
};

// A module's wizard that sets component 30 up; on Finish it asks the frame
// to show its frame and pane.
struct SetUpWizard : VDockingPaneWizard {
    int GetTotalPages() override { return 1; }
    int OnWizardSetActivePage(int) override
    {
        GetSheet()->SetPageTitle(QStringLiteral("Impostazione del libretto"));
        return 1;
    }
    int OnWizardFinish() override
    {
        GetSheet()->SetShowFrame(7);
        GetSheet()->SetShowPane(nullptr); // ignored
        GetSheet()->SetShowPane(&notesPane);
        return 1;
    }
};

// The middle of the element the selector finds, when it is shown.
QPoint centreOf(VDHtmlView *view, const QString &selector)
{
    const QString quoted = QString::fromUtf8(QJsonDocument(QJsonArray{selector}).toJson(QJsonDocument::Compact));
    const QString at = evaluate(view->page(), QStringLiteral("(function(s){var e=document.querySelector(s[0]);"
                                                             "if(!e||!e.offsetParent)return '';"
                                                             "var r=e.getBoundingClientRect();"
                                                             "return Math.round(r.left+r.width/2)+','+"
                                                             "Math.round(r.top+r.height/2);})(%1)")
                                                  .arg(quoted));
    const QStringList xy = at.split(QLatin1Char(','));
    return xy.size() == 2 ? QPoint(xy[0].toInt(), xy[1].toInt()) : QPoint(-1, -1);
}

// A user's click on the element, once it is shown.
bool click(VDHtmlView *view, const QString &selector)
{
    QPoint at;
    if (!QTest::qWaitFor([&] { return (at = centreOf(view, selector)).x() >= 0; }, 10000))
        return false;
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, at);
    return true;
}

// The component boxes ticked on the page, in code order.
QString ticked(VDHtmlView *view)
{
    return evaluate(view->page(), QStringLiteral("[].filter.call(document.getElementsByName('components'),"
                                                 "function(e){return e.checked;}).map(function(e){return e.value;})"
                                                 ".join(',')"));
}

bool ready(VDHtmlView *view)
{
    return QTest::qWaitFor([view] { return view && view->IsConnected(); }, 30000);
}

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
    evaluate(view->page(), QStringLiteral("document.getElementById('%1').focus(); 'ok'").arg(id));
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    for (Qt::Key key : presses)
        QTest::keyClick(target, key);
}

} // namespace

class tst_VDockingPaneWizardView : public QObject {
    Q_OBJECT
private slots:
    void selectionWalkedByClicks_data();
    void selectionWalkedByClicks();
    void selectElementsExchanged();
};

void tst_VDockingPaneWizardView::selectionWalkedByClicks_data()
{
    // Clicks: "page:<selector>" on the page body, "sheet:<id>" on the links
    // of the wizard, each followed by the page it leads to (0: closed).
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QString>("afterTick"); // the archive's set in memory
    QTest::addColumn<QString>("stored");
    QTest::addColumn<long>("frameShown");
    QTest::addColumn<int>("panesShown");
    QTest::newRow("tick, next, back, next, finish")
        << QStringList{"page:input[value=\"30\"]", "sheet:#next", "sheet:#back", "sheet:#next", "sheet:#finish"}
        << QList<int>{1, 2, 1, 2, 0} << "25,30" << "25,30" << 7L << 1;
    QTest::newRow("tick, cancel") << QStringList{"page:input[value=\"30\"]", "sheet:#cancel"} << QList<int>{1, 0}
                                  << "25,30" << "25" << 0L << 0;
    QTest::newRow("untick, finish") << QStringList{"page:input[value=\"25\"]", "sheet:#finish"} << QList<int>{1, 0}
                                    << "" << "" << 0L << 0;
}

void tst_VDockingPaneWizardView::selectionWalkedByClicks()
{
    QFETCH(QStringList, clicks);
    QFETCH(QList<int>, pages);
    QFETCH(QString, afterTick);
    ComponentSelectFixture f;
    QVERIFY(f.Open(QStringLiteral("25"), {}));
    SetUpWizard setUp;
    TestFrame frame;
    frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame));
    auto *sheet = new VArchiviComponentSelectWizardSheet(&f.archive);
    sheet->SetComponentWizard(30, &setUp);
    QCOMPARE(VDockingPaneWizardView::Create(sheet, frame.view), 1);
    QPointer<VDockingPaneWizardView> wizard = qobject_cast<VDockingPaneWizardView *>(frame.centralWidget());
    QVERIFY(wizard);
    QVERIFY(frame.view->isHidden());
    QVERIFY(QTest::qWaitFor([&] { return wizard->PageView() && ready(wizard->PageView()); }, 30000));
    QVERIFY(ready(wizard->SheetView()));
    VPromptScript prompt;
    prompt.Answer(VPrompt::IDYES);
    for (qsizetype i = 0; i < clicks.size(); ++i) {
        const QString where = clicks[i].section(QLatin1Char(':'), 0, 0);
        const QString selector = clicks[i].section(QLatin1Char(':'), 1);
        // A page loaded anew answers once its script is there.
        QVERIFY(ready(wizard->PageView()));
        QVERIFY2(click(where == QLatin1String("page") ? wizard->PageView() : wizard->SheetView(), selector),
                 qPrintable(clicks[i]));
        if (pages[i] == 0) {
            QTRY_VERIFY_WITH_TIMEOUT(!wizard, 10000);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(sheet->GetCurrentPage(), pages[i], 10000);
            // A click on a box changes the archive's set at once (and with
            // it the wizards that follow the list).
            if (where == QLatin1String("page"))
                QTRY_COMPARE_WITH_TIMEOUT(inMemory(f.archive), afterTick, 10000);
            // Back on the list, the boxes show the choice.
            if (pages[i] == 1 && ready(wizard->PageView()))
                QTRY_COMPARE_WITH_TIMEOUT(ticked(wizard->PageView()), afterTick, 10000);
        }
    }
    QTEST(components(f.db, 1), "stored");
    // The frame has its view back and was asked to show what the wizard set.
    QCOMPARE(frame.centralWidget(), frame.view);
    QVERIFY(frame.view->isVisible());
    QCOMPARE(frame.messages, QList<unsigned>{VRegisteredNames::Find(QStringLiteral("VarnelCorpShowFrame"))});
    QTEST(frame.frameToShow, "frameShown");
    QTEST(int(frame.panesToShow.size()), "panesShown");
}

// A wizard page's select elements on the screen, one exchanged as a number
// and one as a text: they show the wizard's values, and the options the
// user chooses with the keyboard are the wizard's when he goes on; an
// option that is no number gives 0, without a message, and shows no option
// when the page comes back.
void tst_VDockingPaneWizardView::selectElementsExchanged()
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
    QTRY_COMPARE_WITH_TIMEOUT(chosen(page, QStringLiteral("kind")), QStringLiteral("2"), 10000);
    QCOMPARE(chosen(page, QStringLiteral("name")), QStringLiteral("Muro"));

    VPromptScript prompt;
    keys(page, QStringLiteral("kind"), {Qt::Key_End});
    keys(page, QStringLiteral("name"), {Qt::Key_Down});
    QTRY_COMPARE_WITH_TIMEOUT(chosen(page, QStringLiteral("kind")), QStringLiteral("tutti"), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(chosen(page, QStringLiteral("name")), QStringLiteral("Solaio"), 10000);
    QVERIFY(click(view->SheetView(), QStringLiteral("#next")));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->GetCurrentPage(), 2, 10000);
    QCOMPARE(wizard.kind, 0L);
    QCOMPARE(wizard.name, QStringLiteral("Solaio"));

    // Back on the page: no kind 0 to choose; the element stays.
    QVERIFY(click(view->SheetView(), QStringLiteral("#back")));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->GetCurrentPage(), 1, 10000);
    QVERIFY(QTest::qWaitFor([&] { return view->PageView() && ready(view->PageView()); }, 30000));
    page = view->PageView();
    QTRY_COMPARE_WITH_TIMEOUT(chosen(page, QStringLiteral("kind")), QString(), 10000);
    QCOMPARE(chosen(page, QStringLiteral("name")), QStringLiteral("Solaio"));
    keys(page, QStringLiteral("kind"), {Qt::Key_Home, Qt::Key_Down, Qt::Key_Down});
    QTRY_COMPARE_WITH_TIMEOUT(chosen(page, QStringLiteral("kind")), QStringLiteral("3"), 10000);
    QVERIFY(click(view->SheetView(), QStringLiteral("#next")));
    QTRY_COMPARE_WITH_TIMEOUT(sheet->GetCurrentPage(), 2, 10000);
    QCOMPARE(wizard.kind, 3L);
    QCOMPARE(wizard.name, QStringLiteral("Solaio"));
    QVERIFY2(prompt.Texts().isEmpty(), qPrintable(prompt.Texts().join(QLatin1Char('|'))));
    QVERIFY(click(view->SheetView(), QStringLiteral("#finish")));
    QTRY_VERIFY_WITH_TIMEOUT(!view, 10000);
}

VTEST_CLASS(tst_VDockingPaneWizardView)
#include "tst_VDockingPaneWizardView.moc"

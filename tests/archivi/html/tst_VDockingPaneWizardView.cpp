#include "vtest.h"
#include "VTestWorkWait.h"
#include "ComponentSelectFixture.h"
#include "HtmlTestDoubles.h"
#include "WizardViewFixture.h"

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

// The component boxes ticked on the page, in code order.
QString ticked(VDHtmlView *view)
{
    return evaluate(view->page(), QStringLiteral("[].filter.call(document.getElementsByName('components'),"
                                                 "function(e){return e.checked;}).map(function(e){return e.value;})"
                                                 ".join(',')"));
}


} // namespace

class tst_VDockingPaneWizardView : public QObject {
    Q_OBJECT
private slots:
    void selectionWalkedByClicks_data();
    void selectionWalkedByClicks();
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
            QTRY_VERIFY_WITH_TIMEOUT(!wizard, VTestWorkWaitMs(10000));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(sheet->GetCurrentPage(), pages[i], VTestWorkWaitMs(10000));
            // A click on a box changes the archive's set at once (and with
            // it the wizards that follow the list).
            if (where == QLatin1String("page"))
                QTRY_COMPARE_WITH_TIMEOUT(inMemory(f.archive), afterTick, VTestWorkWaitMs(10000));
            // Back on the list, the boxes show the choice.
            if (pages[i] == 1 && ready(wizard->PageView()))
                QTRY_COMPARE_WITH_TIMEOUT(ticked(wizard->PageView()), afterTick, VTestWorkWaitMs(10000));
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


VTEST_CLASS(tst_VDockingPaneWizardView)
#include "tst_VDockingPaneWizardView.moc"

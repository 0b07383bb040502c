#include "vtest.h"
#include "VTestWorkWait.h"
#include "ComponentSelectFixture.h"
#include "FrameTestHost.h"
#include "HtmlTestDoubles.h"

#include "DemoFrameTable.h"
#include "DemoFramesHost.h"
#include "VArchiviComponentSelectWizardSheet.h"
#include "VArchiviComponentWizardSheet.h"
#include "VArchiviHtmlLoader.h"
#include "VCmdRouter.h"
#include "VCmdUI.h"
#include "VDHtmlView.h"
#include "VDockPane.h"
#include "VDockingPaneFrame.h"
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPaneManagerWnd.h"
#include "VDockingPaneSection.h"
#include "VDockingPaneSectionWnd.h"
#include "VDockingPaneWizardSheet.h"
#include "VDockingPaneWizardView.h"
#include "VPromptScript.h"
#include "VResourceLanguage.h"
#include "VRuntimeClass.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QTableWidget>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>

namespace {

using P = VDockingPaneFramePaneInfo;

P panes[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::Pane, P::CentralViewPaneID, &FrameTestDescriptionView::Class(), {0, 0, 0, 0}, 0, 0, 1, 0, 1, nullptr, nullptr},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};
FrameTestTable frames(QStringLiteral("WizardFrameTest"), panes);

bool ready(VDHtmlView *view)
{
    return QTest::qWaitFor([view] { return view && view->IsConnected(); }, 30000);
}

// A user's click on the element of the page, once it is shown.
bool click(VDHtmlView *view, const QString &id)
{
    QString at;
    const QString script = QStringLiteral("(function(){var e=document.getElementById('%1');"
                                          "if(!e||!e.offsetParent)return '';var r=e.getBoundingClientRect();"
                                          "return Math.round(r.left+r.width/2)+','+Math.round(r.top+r.height/2);})()")
                               .arg(id);
    if (!QTest::qWaitFor([&] { return !(at = evaluate(view->page(), script)).isEmpty(); }, 10000))
        return false;
    const QStringList xy = at.split(QLatin1Char(','));
    QWidget *target = view->focusProxy() ? view->focusProxy() : view;
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(xy[0].toInt(), xy[1].toInt()));
    return true;
}

// A module's wizard that would take over a pane command of the frame and
// has a command of its own, which it runs; it disables both.
constexpr unsigned kWizardCommand = 32775;
struct CommandWizard : VDockingPaneWizard {
    QList<unsigned> run;
    int GetTotalPages() override { return 1; }
    int OnCmdMsgUpdate(int id, bool &enabled, int) override
    {
        if (id != demoframes::Chapters && unsigned(id) != kWizardCommand)
            return 0;
        enabled = false;
        return 1;
    }
    int OnCmdMsgCommand(unsigned id, int) override
    {
        if (id != demoframes::Chapters && id != kWizardCommand)
            return 0;
        run.append(id);
        return 1;
    }
};

struct CommandSheet : VDockingPaneWizardSheet {
    CommandWizard *wizard;
    explicit CommandSheet(CommandWizard *w) : wizard(w) {}
    void OnWizardInit() override { AddWizard(wizard); }
};

} // namespace

// Wizards run in the frame the user works in.
class tst_WizardInFrame : public QObject {
    Q_OBJECT
private slots:
    void componentWizardOpensInTheArchiveFrame_data();
    void componentWizardOpensInTheArchiveFrame();
    void frameCommandsReachTheWizard();
    void panesBesideTheWizardShowTheirRows();
};

void tst_WizardInFrame::componentWizardOpensInTheArchiveFrame_data()
{
    QTest::addColumn<int>("component");
    QTest::newRow("choice of components") << 0;
    QTest::newRow("one component") << 30;
}

void tst_WizardInFrame::componentWizardOpensInTheArchiveFrame()
{
    QFETCH(int, component);
    // As the program installs them: the wizards' library is loaded by the
    // first wizard asked for.
    VArchiviHtmlLoader::Install();
    ComponentSelectFixture f;
    QVERIFY(f.Open(QStringLiteral("25"), {}));
    FrameTestHost host(f.archive, frames.table);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *frame = dynamic_cast<VDockingPaneFrame *>(f.archive.GetFrame(1));
    QVERIFY(frame);
    QWidget *view = frame->centralWidget();
    QVERIFY(qobject_cast<QLabel *>(view));

    f.archive.OnSelectComponent(component);
    QPointer<VDockingPaneWizardView> wizard = qobject_cast<VDockingPaneWizardView *>(frame->centralWidget());
    QVERIFY(wizard);
    QVERIFY(!wizard->isWindow());
    QVERIFY(view->isHidden());
    if (component == 0)
        QVERIFY(dynamic_cast<VArchiviComponentSelectWizardSheet *>(wizard->Sheet()));
    else
        QVERIFY(dynamic_cast<VArchiviComponentWizardSheet *>(wizard->Sheet()));
    QVERIFY(ready(wizard->SheetView()));
    QTRY_COMPARE_WITH_TIMEOUT(wizard->Sheet()->GetStoredTotalPages() > 0, true, VTestWorkWaitMs(10000));

    VPromptScript prompt;
    prompt.Answer(VPrompt::IDYES);
    QVERIFY(click(wizard->SheetView(), QStringLiteral("cancel")));
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, VTestWorkWaitMs(10000));
    QCOMPARE(frame->centralWidget(), view);
    QVERIFY(view->isVisible());
}

void tst_WizardInFrame::frameCommandsReachTheWizard()
{
    DemoFramesHost host;
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *frame = dynamic_cast<VDockingPaneFrame *>(host.GetArchive()->GetFrame(1));
    QVERIFY(frame);
    auto *chapters = frame->findChild<VDockPane *>(QStringLiteral("pane101"));
    QVERIFY(chapters);
    const bool chaptersOpen = !chapters->IsClosed();

    CommandWizard commands;
    // Without a view: the view of the frame the user works in.
    QCOMPARE(VDockingPaneWizardView::Create(new CommandSheet(&commands)), 1);
    QPointer<VDockingPaneWizardView> wizard = qobject_cast<VDockingPaneWizardView *>(frame->centralWidget());
    QVERIFY(wizard);
    QVERIFY(ready(wizard->SheetView()));
    QTRY_COMPARE_WITH_TIMEOUT(wizard->Sheet()->CountWizard(), 1, VTestWorkWaitMs(10000));
    // In place of the view it takes the view's room: at the demo's size the
    // chapters beside it keep their names whole.
    if (!chapters->IsClosed()) {
        auto *tree = chapters->findChild<QTreeView *>();
        QVERIFY(tree);
        const int names = static_cast<QAbstractItemView *>(tree)->sizeHintForColumn(0);
        QTRY_VERIFY2(names <= tree->viewport()->width(), qPrintable(QStringLiteral("%1 in %2").arg(names).arg(tree->viewport()->width())));
    }

    // The frame answers its pane commands first: its toolbar button opens
    // and closes the pane while the wizard runs, and the wizard is not asked.
    ClickFrameCommand(frame, demoframes::Chapters);
    QTRY_COMPARE(!chapters->IsClosed(), !chaptersOpen);
    VCmdUI pane(demoframes::Chapters);
    QVERIFY(VCmdRouter::Update(&host, pane));
    QVERIFY(pane.IsEnabled());
    QCOMPARE(pane.GetCheck() != 0, !chapters->IsClosed());
    ClickFrameCommand(frame, demoframes::Chapters);
    QTRY_COMPARE(!chapters->IsClosed(), chaptersOpen);
    QVERIFY(commands.run.isEmpty());
    // What the frame leaves alone goes to the wizard, the active view:
    // asked from the program's window, it answers for the frame.
    VCmdUI own(kWizardCommand);
    QVERIFY(VCmdRouter::Update(&host, own));
    QVERIFY(!own.IsEnabled());
    QVERIFY(VCmdRouter::Execute(&host, kWizardCommand));
    QCOMPARE(commands.run, QList<unsigned>{kWizardCommand});

    // Once it has ended, nobody answers for its command.
    QVERIFY(click(wizard->SheetView(), QStringLiteral("finish")));
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, VTestWorkWaitMs(10000));
    VCmdUI gone(kWizardCommand);
    QVERIFY(!VCmdRouter::Update(&host, gone));
    QCOMPARE(commands.run.size(), 1);
}

// Beside a wizard, at the size the program opens the demo at, the prices and
// the analysis are narrow: their rows fit the pane, a long name loses its
// middle with the whole text in its tip, and no sideways bar hides the end.
void tst_WizardInFrame::panesBesideTheWizardShowTheirRows()
{
    DemoFramesHost host;
    host.resize(1000, 680);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto *frame = dynamic_cast<VDockingPaneFrame *>(host.GetArchive()->GetFrame(1));
    QVERIFY(frame);
    CommandWizard commands;
    QCOMPARE(VDockingPaneWizardView::Create(new CommandSheet(&commands), frame->centralWidget()), 1);
    QPointer<VDockingPaneWizardView> wizard = qobject_cast<VDockingPaneWizardView *>(frame->centralWidget());
    QVERIFY(wizard);
    QVERIFY(ready(wizard->SheetView()));

    auto *prices = frame->findChild<QTableWidget *>(QStringLiteral("prices"));
    auto *analysis = frame->findChild<VDockPane *>(QStringLiteral("pane106"));
    QVERIFY(prices && analysis);
    auto *articles = analysis->findChild<QListWidget *>();
    QVERIFY(articles);
    QTRY_VERIFY(prices->isVisible() && articles->isVisible());
    for (QAbstractScrollArea *view : {static_cast<QAbstractScrollArea *>(prices), static_cast<QAbstractScrollArea *>(articles)})
        QVERIFY2(!view->horizontalScrollBar()->isVisible(), qPrintable(view->objectName()));
    // The price beside the list's name is whole.
    QHeaderView *head = prices->horizontalHeader();
    QCOMPARE(head->sectionPosition(1) + head->sectionSize(1), prices->viewport()->width());
    QVERIFY(head->sectionSize(1) >= static_cast<QAbstractItemView *>(prices)->sizeHintForColumn(1));
    // Each article's row is as wide as the list; the tip tells it whole.
    for (int r = 0; r < articles->count(); ++r) {
        QListWidgetItem *item = articles->item(r);
        QCOMPARE(articles->visualItemRect(item).right(), articles->viewport()->width() - 1);
        QCOMPARE(item->toolTip(), item->text());
    }
    QCOMPARE(prices->item(0, 0)->toolTip(), QStringLiteral("Regionale 2024"));
    // A row is one line high: the three lists fit a low pane too.
    for (int r = 0; r < prices->rowCount(); ++r)
        QVERIFY2(prices->rowHeight(r) < 2 * prices->fontMetrics().lineSpacing(), qPrintable(QString::number(prices->rowHeight(r))));
    QVERIFY(click(wizard->SheetView(), QStringLiteral("finish")));
    QTRY_VERIFY_WITH_TIMEOUT(!wizard, VTestWorkWaitMs(10000));
}

VTEST_CLASS(tst_WizardInFrame)

#include "tst_WizardInFrame.moc"

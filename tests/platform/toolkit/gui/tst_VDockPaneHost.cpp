/*
 * Runs a dock pane host inside a real main window and checks both the widgets and what the panes'
 * owner hears. The owner is the host's sink: it supplies a pane's content when asked, deletes it
 * when the pane closes, and can cancel moves. Its counters and lists are what the tests compare
 * after each step. Each test builds its own window, so ids and counts start afresh, and pending
 * events are processed before most geometry checks so that the layout has settled.
 */
#include "vtest.h"

#include "VAutoHideTab.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"
#include "VDockPaneSink.h"

#include <QLabel>
#include <QMainWindow>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

namespace {

// The owner of the panes: makes each pane's window when asked (counting how
// often) and records what it hears; refuses moves while locked.
class Owner : public VDockPaneSink {
public:
    // Requests for content per pane id. An id never asked for reads as 0, which the restore test
    // relies on.
    QHash<long, int> asked;
    QList<long> closed;
    QList<long> activated;
    QList<long> rightClicks;
    bool locked = false;
    int refused = 0;
    // Everything the host reports arrives here; the event's code selects the branch, and the
    // answer goes back through the return value, the attached content or the cancel flag.
    long OnDockPaneNotify(unsigned code, VDockPaneEvent &e) override
    {
        switch (code) {
        case VDockPaneEvent::WindowAsked: {
            ++asked[e.pane->GetID()];
            auto *label = new QLabel(QStringLiteral("Vista %1").arg(e.pane->GetID()));
            // A plain label takes no focus by click or Tab; the tab test later focuses this
            // content to activate its pane.
            label->setFocusPolicy(Qt::StrongFocus);
            label->setObjectName(QStringLiteral("view%1").arg(e.pane->GetID()));
            e.pane->AttachContent(label);
            return 1;
        }
        case VDockPaneEvent::PaneClosed:
            // Once the content is detached and deleted the pane has no valid window, so showing it
            // again must ask a second time.
            closed << e.pane->GetID();
            // A frame keeps its window when its pane closes: take it back.
            delete e.pane->DetachContent();
            return 0;
        case VDockPaneEvent::RightClick:
            rightClicks << e.pane->GetID();
            return 1;
        case VDockPaneEvent::Action:
            // Activation is tested first, so it is recorded even while locked and is never
            // refused. Only the other actions up to LastRefusable are cancelled and counted.
            if (e.action == VDockPaneEvent::Activated)
                activated << e.pane->GetID();
            else if (e.action <= VDockPaneEvent::LastRefusable && locked) {
                e.cancel = true;
                ++refused;
            }
            return 1;
        default:
            return 0;
        }
    }
};

struct Window {
    QMainWindow window;
    VDockPaneHost *host;
    Owner owner;
    // The sink is set before any pane exists, so the request for the first pane's content already
    // reaches the owner. The fixed window size gives the geometry checks a known room.
    Window()
    {
        window.setCentralWidget(new QLabel(QStringLiteral("Area di lavoro")));
        host = new VDockPaneHost(&window);
        host->SetSink(&owner);
        window.resize(800, 600);
    }
};

} // namespace

// Panes of a main window: lazy windows, closing and showing, tabs, refused
// moves, auto-hide with its slide, and arrangements saved and restored.
class tst_VDockPaneHost : public QObject {
    Q_OBJECT
private slots:
    // With no animation time a slide is over at once, so the tests can check the panel right after
    // a click without waiting.
    void initTestCase() { VDockPaneHost::SetAnimationDuration(0); }

    void panesAskForTheirWindowWhenShown()
    {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // Side 0 docks at the left edge. The next pane uses side 3 relative to this one, which
        // puts it below in the same area.
        VDockPane *left = w.host->CreatePane(10, QSize(200, 200), 0);
        VDockPane *below = w.host->CreatePane(11, QSize(200, 150), 3, left);
        QCOMPARE(w.owner.asked.value(10), 1);
        QCOMPARE(w.owner.asked.value(11), 1);
        // The dock layout is applied through events; without this the two panes' positions could
        // still be stale.
        QCoreApplication::processEvents();
        QCOMPARE(w.window.dockWidgetArea(below), Qt::LeftDockWidgetArea);
        QVERIFY(below->geometry().top() > left->geometry().top());
        QCOMPARE(w.host->FindPane(11), below);

        // Closing keeps the pane object alive: only its content goes, so the same pointer can be
        // shown again below.
        w.host->ClosePane(left);
        QVERIFY(left->IsClosed());
        QCOMPARE(w.owner.closed, QList<long>{10});
        QVERIFY(!left->HasValidWindow());
        w.host->ShowPane(left);
        QVERIFY(!left->IsClosed());
        // One request at creation plus one after the close makes two.
        QCOMPARE(w.owner.asked.value(10), 2);
        QVERIFY(left->isVisible());
    }

    // A pane deleted by its owner (not through the host) leaves the host's
    // list before it stops being a pane: whoever hears its destruction finds
    // it gone, and the host never casts the half-destroyed widget.
    void paneDeletedDirectlyLeavesTheHost()
    {
        Window w;
        VDockPane *kept = w.host->CreatePane(30, QSize(200, 200), 0);
        VDockPane *gone = w.host->CreatePane(31, QSize(200, 200), 1);
        QList<VDockPane *> seen;
        // Starts as the pane itself, so the null expected later can only come from a lookup made
        // while the pane was being destroyed.
        VDockPane *found = gone;
        // QObject emits destroyed from its own destructor, when the derived parts of the pane are
        // already gone. The host must have dropped the pane by then, not merely by the time delete
        // returns.
        connect(gone, &QObject::destroyed, this, [&] {
            seen = w.host->GetPanes();
            found = w.host->FindPane(31);
        });
        delete gone;
        QCOMPARE(seen, QList<VDockPane *>{kept});
        QVERIFY(!found);
        QCOMPARE(w.host->GetPanes(), QList<VDockPane *>{kept});
    }

    void closeButtonAndRefusedMoves()
    {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        VDockPane *pane = w.host->CreatePane(20, QSize(220, 200), 1);
        QCoreApplication::processEvents();
        // This is the object name Qt itself gives to a dock widget's close button.
        auto *close = pane->findChild<QAbstractButton *>(QStringLiteral("qt_dockwidget_closebutton"));
        QVERIFY(close);

        w.owner.locked = true;
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(!pane->IsClosed());
        // Four pixels from the top lies in the title bar, where a double click would normally
        // float the pane.
        QTest::mouseDClick(pane, Qt::LeftButton, {}, QPoint(pane->width() / 2, 4));
        QVERIFY(!pane->isFloating());
        // One refusal for the close button and one for the attempt to float.
        QCOMPARE(w.owner.refused, 2);

        w.owner.locked = false;
        QTest::mouseClick(close, Qt::LeftButton);
        QVERIFY(pane->IsClosed());
        QCOMPARE(w.owner.closed, QList<long>{20});
    }

    void tabbedPanesActivationAndRightClick()
    {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        VDockPane *a = w.host->CreatePane(30, QSize(200, 200), 0);
        a->SetTitle(QStringLiteral("Categorie"));
        VDockPane *b = w.host->CreatePane(31, QSize(200, 200), 0);
        b->SetTitle(QStringLiteral("Filtri"));
        // Tabs the second pane onto the first; selecting the first afterwards leaves the second
        // one behind it, which the right click below relies on.
        w.host->AttachPane(b, a);
        w.host->SelectPane(a);
        QCoreApplication::processEvents();
        QCOMPARE(w.window.tabifiedDockWidgets(a), QList<QDockWidget *>{b});

        a->GetContent()->setFocus();
        // Only the first activation is checked; value(0) gives 0 instead of failing when nothing
        // was recorded.
        QCOMPARE(w.owner.activated.value(0), 30L);
        QCOMPARE(w.host->GetActivePane(), a);

        QTabBar *bar = nullptr;
        // A main window may hold other tab bars, so the one wanted is picked by being visible and
        // having exactly two tabs.
        for (QTabBar *t : w.window.findChildren<QTabBar *>()) {
            if (t->isVisible() && t->count() == 2)
                bar = t;
        }
        QVERIFY(bar);
        // The order of the tabs is not assumed; the tab is found by its title.
        const int tab = bar->tabText(0) == QLatin1String("Filtri") ? 0 : 1;
        // The menu event is built by hand and aimed at the tab of the pane that is not active, so
        // reporting 31 shows that the position decides and not the active pane.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, bar->tabRect(tab).center(), bar->mapToGlobal(bar->tabRect(tab).center()));
        QCoreApplication::sendEvent(bar, &menu);
        QCOMPARE(w.owner.rightClicks, QList<long>{31});
    }

    void autoHideSlidesOutOnTheTabAndPinsBack()
    {
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        VDockPane *pane = w.host->CreatePane(40, QSize(240, 200), 0);
        pane->SetTitle(QStringLiteral("Sezioni"));
        QCoreApplication::processEvents();
        QCOMPARE(pane->width(), 240);
        w.host->ToggleAutoHide(pane);
        // Auto-hidden is a state of its own: the pane is invisible, yet it does not count as
        // closed.
        QVERIFY(pane->IsAutoHidden());
        QVERIFY(!pane->isVisible());
        QVERIFY(!pane->IsClosed());

        auto *tab = w.window.findChild<VAutoHideTab *>(QStringLiteral("autohide-tab40"));
        QVERIFY(tab);
        QVERIFY(tab->isVisible());
        // The spy must exist before the click, since the slide ends during it.
        QSignalSpy slid(w.host, &VDockPaneHost::autoHideSlid);
        QTest::mouseClick(tab, Qt::LeftButton);
        QCOMPARE(slid.size(), 1);
        // The signal's second argument is true for sliding out.
        QCOMPARE(slid.first().at(1).toBool(), true);
        auto *panel = w.window.findChild<QWidget *>(QStringLiteral("autohide-panel"));
        QVERIFY(panel->isVisible());
        // The content is moved into the sliding panel while it is out, and after sliding back it
        // must be inside the pane again.
        QVERIFY(panel->isAncestorOf(pane->GetContent()));
        // It slides out from the left edge, as wide as it was docked.
        QCOMPARE(panel->geometry().left(), tab->parentWidget()->geometry().right() + 1);
        QVERIFY(panel->width() >= 200);

        // Work elsewhere slides it back.
        QTest::mouseClick(w.window.centralWidget(), Qt::LeftButton);
        QVERIFY(!panel->isVisible());
        QVERIFY(pane->isAncestorOf(pane->GetContent()));

        // The pin docks it again.
        QTest::mouseClick(tab, Qt::LeftButton);
        // The pin sits on the panel, so the tab is clicked once more to bring the panel out first.
        QTest::mouseClick(panel->findChild<QToolButton *>(QStringLiteral("autohide-pin")), Qt::LeftButton);
        QVERIFY(!pane->IsAutoHidden());
        QVERIFY(pane->isVisible());
        QCOMPARE(w.window.dockWidgetArea(pane), Qt::LeftDockWidgetArea);
        QVERIFY(pane->isAncestorOf(pane->GetContent()));
    }

    void arrangementsComeBack()
    {
        QByteArray state;
        QRect leftGeometry;
        {
            // The first window lives only in this block, so the saved bytes and the noted geometry
            // are all that reaches the second one.
            Window w;
            w.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w.window));
            VDockPane *a = w.host->CreatePane(50, QSize(260, 200), 0);
            VDockPane *b = w.host->CreatePane(51, QSize(200, 180), 3);
            VDockPane *c = w.host->CreatePane(52, QSize(200, 180), 1);
            // The three panes are saved in three different states: a docked, b closed and c
            // auto-hidden.
            w.host->ClosePane(b);
            w.host->ToggleAutoHide(c);
            QCoreApplication::processEvents();
            leftGeometry = a->geometry();
            state = w.host->SaveState(3);
        }
        Window w;
        w.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        // The state was saved as version 3, so asking for version 4 must fail and create no pane.
        QVERIFY(!w.host->RestoreState(state, 4));
        QVERIFY(w.host->GetPanes().isEmpty());
        // No pane was created in this window, so the restore has to make all three from the saved
        // state.
        QVERIFY(w.host->RestoreState(state, 3));
        QCoreApplication::processEvents();
        VDockPane *a = w.host->FindPane(50);
        VDockPane *b = w.host->FindPane(51);
        VDockPane *c = w.host->FindPane(52);
        QVERIFY(a && b && c);
        // Both windows have the same size and the same central widget, so the docked pane can be
        // expected at exactly the same place.
        QCOMPARE(a->geometry(), leftGeometry);
        QVERIFY(a->HasValidWindow());
        // A closed pane comes back closed, without asking for its window.
        QVERIFY(b->IsClosed());
        QCOMPARE(w.owner.asked.value(51), 0);
        QVERIFY(c->IsAutoHidden());
        QVERIFY(w.window.findChild<VAutoHideTab *>(QStringLiteral("autohide-tab52")));
        // Bytes that are not a saved state must be refused even with the right version.
        QVERIFY(!w.host->RestoreState(QByteArray("rotto"), 3));
    }
};

VTEST_CLASS(tst_VDockPaneHost)
#include "tst_VDockPaneHost.moc"

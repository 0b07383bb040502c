/*
 * Drives a frame manager through fake archives, fake pane managers and fixed tables of frames, and
 * compares its answers with what the fakes recorded. A test grants show rights, binds the archive
 * to a table, then asks for frames by id or by info, or sends docking notifications as a pane
 * manager would. The outcome is read from the fakes' logs, their counts of built and living
 * frames, and the panes they hold. The splitter settings are shared by all managers, so they are
 * registered before each test and removed after it.
 */
#include "vtest.h"

#include "FakeArchive.h"
#include "FakeDocking.h"
#include "FrameTables.h"

#include "VDockingPaneFrameManager.h"
#include "VDockingPaneNotify.h"

#include <QtTest>

using namespace frametables;

namespace {

// The callbacks return these flags at the moment they are called, so a test can still change a
// setting after init has registered the functions.
bool s_lock = false;
bool s_destroy = false;
bool splitterLock() { return s_lock; }
bool splitterDestroy() { return s_destroy; }

// Lets a data row name a frame by number. Callers use the result without a null check, so a new
// row must keep to 1, 3, 4 or 5; id 2 is only a group in the test table and has no info.
const VDockingPaneFrameInfo *infoOf(int frame)
{
    switch (frame) {
    case 1: return &info1;
    case 3: return &info3;
    case 4: return &info4;
    case 5: return &info5;
    default: return nullptr;
    }
}

// Two frames that link each other.
extern VDockingPaneFrameInfo cycleB;
// The link entry leads to cycleB, whose own link leads back here, so a walk that simply followed
// links would never end. The extern declaration above is needed because this array takes the
// address of cycleB before its definition.
P cyclePanesA[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::Pane, 11, nullptr, {0, 0, 0, 0}, 0, 0, 1, 0, 0, perm57, nullptr},
    {P::Link, 0, nullptr, {0, 0, 0, 0}, 0, 0, 1, 0, 0, nullptr, &cycleB},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};
VDockingPaneFrameInfo cycleA{nullptr, cyclePanesA, nullptr};
// Pane 12 is tied to perm58 while pane 11 is tied to perm57. Granting 58 alone therefore opens
// cycleA through its link and not through its own pane.
P cyclePanesB[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::Pane, 12, nullptr, {0, 0, 0, 0}, 0, 0, 1, 0, 0, perm58, nullptr},
    {P::Link, 0, nullptr, {0, 0, 0, 0}, 0, 0, 1, 0, 0, nullptr, &cycleA},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};
VDockingPaneFrameInfo cycleB{nullptr, cyclePanesB, nullptr};

// The test table with frame 3 never offered.
const VDockingPaneFrameManagerInfo tableHidden3[] = {
    {-1, 0, nullptr, 0, nullptr, 0, 0},
    {1, 0, nullptr, 0, &info1, 0, 1},
    {3, 0, nullptr, 0, &info3, 0, 0},
    {-1, 0, nullptr, 0, nullptr, 0, 0},
};

// Gives only the show right, one component at a time; an empty list grants nothing. It works
// before or after bind, because the manager looks the rights up when it is asked.
void grant(FakeArchive &archive, const QList<int> &components)
{
    for (int c : components)
        archive.Grant(VDockingPaneFrameManager::RightShow, c);
}

// The cast holds only for frames built by the fake pane manager. A set is returned so that the
// comparison does not depend on the order in which panes were hidden.
QSet<long> hiddenPaneIds(const VAbstractDockingPaneFrame *frame)
{
    QSet<long> ids;
    for (const VDockingPaneFramePaneInfo *e : static_cast<const FakeFrame *>(frame)->m_hidden)
        ids.insert(e->nPaneID);
    return ids;
}

} // namespace

class tst_VDockingPaneFrameManager : public QObject {
    Q_OBJECT

    std::unique_ptr<FakePaneManager> m_pm;
    // Declared after the pane manager and so destroyed before it, the same order cleanup uses. The
    // archive is bound to the pane manager through a plain pointer.
    std::unique_ptr<FakeArchive> m_archive;

    // Connects the archive to this test's pane manager. The head is the entry in front of the
    // first frame, not the first frame itself, and the second argument, used for a ribbon in
    // ribbonGivesFramePaneIcons, stays null here.
    void bind(FakeArchive &archive, const VDockingPaneFrameManagerInfo *head = table,
              VDockingPaneSection *section = nullptr)
    {
        archive.InitFrameManager(nullptr, nullptr, section, m_pm.get(), head);
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so rights, logs
    // and counters never carry over from one row to the next.
    void init()
    {
        s_lock = false;
        s_destroy = false;
        VDockingPaneFrameManager::SetSplitterSettings(splitterLock, splitterDestroy);
        m_pm = std::make_unique<FakePaneManager>();
        m_archive = std::make_unique<FakeArchive>();
    }

    void cleanup()
    {
        // The archive goes first, while the pane manager it is bound to still exists. The opposite
        // order has a test of its own, paneManagerThatGoesAwayDetachesItsManagers.
        m_archive.reset();
        m_pm.reset();
        VDockingPaneFrameManager::SetSplitterSettings(nullptr, nullptr);
    }

    void isPane_data()
    {
        // Types are given as plain numbers. Types 4 and 5 count as panes even with id 0, while
        // type 9 needs an id: it gives 0 with id 0 and 1 with id 105.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("paneId");
        QTest::addColumn<int>("expected");
        QTest::newRow("help without id") << 9 << 0 << 0;
        QTest::newRow("optional without id") << 10 << 0 << 0;
        QTest::newRow("link without id") << 12 << 0 << 0;
        QTest::newRow("help with id") << 9 << 105 << 1;
        QTest::newRow("nested frame without id") << 5 << 0 << 1;
        QTest::newRow("pane 4 without id") << 4 << 0 << 1;
        QTest::newRow("tab group") << 7 << 0 << 0;
    }
    void isPane()
    {
        QFETCH(int, type);
        QFETCH(int, paneId);
        QFETCH(int, expected);
        P entry{type, paneId, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr};
        QCOMPARE(entry.IsPane(), expected);
    }

    // Does a block offer a pane, given the components granted?
    void paneOffered_data()
    {
        QTest::addColumn<int>("frame");
        // An index into the frame's pane list. Index 0 is the start of the list and asks about the
        // frame as a whole: frame 3 at index 0 is refused with 57 and offered with 58.
        QTest::addColumn<int>("entry");
        QTest::addColumn<QList<int>>("granted");
        QTest::addColumn<bool>("expected");
        QTest::newRow("no list never hides") << 1 << 2 << QList<int>{} << true;
        QTest::newRow("list refused") << 1 << 1 << QList<int>{56} << false;
        QTest::newRow("list granted") << 1 << 1 << QList<int>{57} << true;
        // A list that exists but is empty refuses the pane even with all four components granted,
        // the opposite of a pane with no list, which is offered with no grants.
        QTest::newRow("empty list hides") << 1 << 8 << QList<int>{56, 57, 58, 59} << false;
        QTest::newRow("tab group refused") << 1 << 3 << QList<int>{57} << false;
        QTest::newRow("tab group granted") << 1 << 3 << QList<int>{56} << true;
        QTest::newRow("help block offers nothing") << 1 << 7 << QList<int>{56, 57} << false;
        QTest::newRow("frame refused") << 3 << 0 << QList<int>{57} << false;
        QTest::newRow("frame granted") << 3 << 0 << QList<int>{58} << true;
        QTest::newRow("nested frame refused") << 4 << 0 << QList<int>{} << false;
        QTest::newRow("nested frame granted") << 4 << 0 << QList<int>{59} << true;
        QTest::newRow("linked frame offers") << 5 << 0 << QList<int>{} << true;
    }
    void paneOffered()
    {
        QFETCH(int, frame);
        QFETCH(int, entry);
        QFETCH(QList<int>, granted);
        QFETCH(bool, expected);
        grant(*m_archive, granted);
        bind(*m_archive);
        const VDockingPaneFrameInfo *info = infoOf(frame);
        QCOMPARE(m_archive->CanShowPane(info, info->pPaneInfo + entry), expected);
    }

    void linkCyclesEnd()
    {
        // Nothing is granted, so neither pane 11 nor pane 12 is offered. The walk goes from A to
        // B, meets A again and has to stop with a refusal.
        QVERIFY(!m_archive->CanShowPane(&cycleA, cyclePanesA));
        // Component 58 opens pane 12. B is then offered by its own pane, and A by following the
        // link to B.
        m_archive->Grant(VDockingPaneFrameManager::RightShow, 58);
        QVERIFY(m_archive->CanShowPane(&cycleA, cyclePanesA));
        QVERIFY(m_archive->CanShowPane(&cycleB, cyclePanesB));
    }

    void menuOffered_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QList<int>>("granted");
        QTest::addColumn<bool>("expected");
        // The pairs of command 100 are alternatives: component 7 alone or component 8 alone is
        // enough, and 57 belongs to neither. Command 200 has no list and needs no right.
        QTest::newRow("second pair granted") << 100 << QList<int>{8} << true;
        QTest::newRow("first pair granted") << 100 << QList<int>{7} << true;
        QTest::newRow("no pair granted") << 100 << QList<int>{57} << false;
        QTest::newRow("command not listed") << 200 << QList<int>{} << true;
        QTest::newRow("pane refused") << 32001 << QList<int>{56} << false;
        QTest::newRow("pane granted") << 32001 << QList<int>{57} << true;
        QTest::newRow("pane without list") << 32002 << QList<int>{} << true;
        QTest::newRow("tab group refused") << 32010 << QList<int>{57} << false;
        QTest::newRow("tab group granted") << 32010 << QList<int>{56} << true;
        QTest::newRow("link to an offered frame") << 32020 << QList<int>{} << true;
    }
    void menuOffered()
    {
        QFETCH(int, command);
        QFETCH(QList<int>, granted);
        QFETCH(bool, expected);
        grant(*m_archive, granted);
        bind(*m_archive);
        // The frame is built after the grants, because panes the rights refuse are marked hidden
        // during building and the menu answer takes those marks into account.
        VAbstractDockingPaneFrame *frame = m_archive->CreateFrame(1);
        QVERIFY(frame);
        QCOMPARE(m_archive->CanShowMenu(&info1, command, frame), expected);
        // A null frame must give the same answer here, since the manager already holds frame 1 and
        // can find it from the info.
        QCOMPARE(m_archive->CanShowMenu(&info1, command, nullptr), expected);
    }

    // No frame has been created here. Command 32002 belongs to a pane without a rights list, yet
    // it is refused as there is no frame to show the pane in; command 200 belongs to no pane and
    // stays offered.
    void menuOfPaneNeedsItsFrame()
    {
        bind(*m_archive);
        QVERIFY(!m_archive->CanShowMenu(&info1, 32002, nullptr));
        QVERIFY(m_archive->CanShowMenu(&info1, 200, nullptr));
    }

    // A newly built frame marks hidden every pane the rights refuse.
    void builtFrameHidesRefusedPanes()
    {
        // Component 57 is the only grant, so frame 3, which asks for 58, ends up with its pane 301
        // hidden. The grant comes before CreateFrame because the marks are read straight after
        // building.
        grant(*m_archive, {57});
        bind(*m_archive);
        VAbstractDockingPaneFrame *frame1 = m_archive->CreateFrame(1);
        QCOMPARE(hiddenPaneIds(frame1), (QSet<long>{103, 104, 106}));
        // The nested frame's block offers nothing, so it is hidden with its pane.
        QCOMPARE(hiddenPaneIds(m_archive->CreateFrame(4)), (QSet<long>{401, 402}));
        QCOMPARE(hiddenPaneIds(m_archive->CreateFrame(3)), (QSet<long>{301}));
        // Panes hidden in the frame are not offered in its menus either.
        QVERIFY(!m_archive->CanShowMenu(&info1, 32003, frame1));
        QVERIFY(m_archive->CanShowMenu(&info1, 32001, frame1));
    }

    void offeredFramesAndSelection()
    {
        FakeSection section;
        grant(*m_archive, {57});
        bind(*m_archive, table, &section);
        QVERIFY(m_archive->CanShowFrame(&table[1]));
        QVERIFY(!m_archive->CanShowFrame(&table[2])); // group B: neither b1 nor b2 offered
        QVERIFY(!m_archive->CanShowFrame(&table[3]));
        // Frame 3 is not offered, so the selection falls back to frame 1. Frame 5 is offered and
        // selected itself, and 99 is not in the table and falls back to 1 as well, which gives 1,
        // 5, 1.
        m_archive->SelectFrame(3);
        m_archive->SelectFrame(5);
        m_archive->SelectFrame(99);
        QCOMPARE(section.m_selected, (QList<long>{1, 5, 1}));

        // The grant comes after binding and takes effect at once: the group's answer is worked out
        // at each call, not stored when the table is bound.
        m_archive->Grant(VDockingPaneFrameManager::RightShow, 59);
        QVERIFY(m_archive->CanShowFrame(&table[2])); // through b2
        m_archive->PopulateSection(&section);
        QCOMPARE(section.m_populated, m_archive.get());
    }

    void selectionSkipsEntriesNotShown()
    {
        FakeSection section;
        // With all these rights granted, the refusal of frame 3 can only come from the 0 that ends
        // its row in the table; the row of frame 1 ends in 1.
        grant(*m_archive, {56, 57, 58, 59});
        bind(*m_archive, tableHidden3, &section);
        QVERIFY(!m_archive->CanShowFrame(&tableHidden3[2]));
        m_archive->SelectFrame(3);
        QCOMPARE(section.m_selected, (QList<long>{1}));
        // Nothing to select in without a section.
        FakeArchive lone;
        lone.InitFrameManager(nullptr, nullptr, nullptr, nullptr, table);
        // There is nothing to compare: the call just has to return when neither a section nor a
        // pane manager is bound.
        lone.SelectFrame(1);
    }

    void chainSharesFramesAndData()
    {
        bind(*m_archive);
        FakeArchive child;
        // The child is never bound to a table or pane manager of its own, so each lookup below has
        // to be answered by the root.
        child.SetSuperFrameManager(m_archive.get());
        QCOMPARE(child.GetRootFrameManager(), m_archive.get());
        QCOMPARE(child.GetFrameInfo(3), &info3);
        QCOMPARE(child.GetFrameID(&info4), 4L);
        QCOMPARE(child.GetPaneManager(), m_pm.get());

        VAbstractDockingPaneFrame *fromChild = child.CreateFrame(3);
        QVERIFY(fromChild);
        // Frame 3 was built through the child, and the root must hand out that same frame instead
        // of building a second one. The map size and the build count of 1 confirm it.
        QCOMPARE(m_archive->CreateFrame(3), fromChild);
        QCOMPARE(m_archive->GetFrame(&info3), fromChild);
        QCOMPARE(child.GetMapFrame().size(), 1);
        QCOMPARE(m_pm->m_framesBuilt, 1);

        int first = 1, second = 2;
        child.SetFrameData(&info1, &first);
        // The first pointer set for a frame stays. This call names the same frame by id through
        // the root, and both lookups below still give the address of first.
        m_archive->SetFrameData(1, &second);
        QCOMPARE(m_archive->GetFrameData(&info1), static_cast<void *>(&first));
        QCOMPARE(child.GetFrameData(1), static_cast<void *>(&first));
        QVERIFY(!child.GetFrameData(&info3));

        // A chain never loops back on itself.
        m_archive->SetSuperFrameManager(&child);
        QVERIFY(!m_archive->GetSuperFrameManager());
        VAbstractDockingPaneFrame *fromRoot = m_archive->CreateFrame(1);
        // The chained archive closes first: the frame it built, which would
        // call it back, goes with it; the root's own frames stay.
        child.Close();
        QVERIFY(!child.GetSuperFrameManager());
        QVERIFY(!m_archive->GetFrame(3));
        QCOMPARE(m_archive->GetFrame(1), fromRoot);
        // Two frames were alive before the close, 3 built through the child and 1 through the
        // root, so one remains.
        QCOMPARE(m_pm->m_framesAlive, 1);
    }

    void tableLookups()
    {
        bind(*m_archive);
        // The lookup steps over the leading entry of the table, so the first entry returned is the
        // one at index 1.
        QCOMPARE(m_archive->GetFrameManagerInfo(), &table[1]);
        QVERIFY(!m_archive->GetFrameInfo(2)); // a group only
        // GetFrameID answers -1 for an info it does not know, so -1 must not lead to a frame when
        // it is passed back in.
        QVERIFY(!m_archive->GetFrameInfo(-1));
        QCOMPARE(m_archive->GetFrameID(&info5), 5L);
        QCOMPARE(m_archive->GetFrameID(&cycleA), -1L);
        QCOMPARE(m_archive->GetFrameID(nullptr), -1L);
        m_archive->SetLayoutName(QStringLiteral("N"));
        // The key joins the layout name, the frame id and a version that belongs to the frame:
        // version 2 for frame 3, version 1 for frame 1.
        QCOMPARE(m_archive->GetFrameLayoutKey(3), QStringLiteral("N-3-v2"));
        QCOMPARE(m_archive->GetFrameLayoutKey(1), QStringLiteral("N-1-v1"));
    }

    void detachedManagerBuildsNoFrame()
    {
        // The table is bound without a pane manager. Calls that need one return null or 0 or
        // simply do nothing, while ShowFrame still reports the id it was asked for.
        m_archive->InitFrameManager(nullptr, nullptr, nullptr, nullptr, table);
        QVERIFY(!m_archive->CreateFrame(1));
        QVERIFY(!m_archive->ShowFramePane(5, 0));
        m_archive->ShowFrame(1);
        QCOMPARE(m_archive->m_shown, (QList<long>{1}));
        QCOMPARE(m_archive->IsFrameVisible(1), 0);
        m_archive->CloseFramePane(1);
        m_archive->DestroyFrame(1);
        VDockingPaneNotify notify;
        QCOMPARE(m_archive->OnDockingPaneNotify(VDockingPaneNotify::Action, notify), 0L);
        // The rights still answer.
        QVERIFY(m_archive->CanShowPane(&info1, panes1));
        // Nothing is granted in this test. Frame 1 is offered since it holds a pane without a
        // rights list, and frame 3 is refused because it needs 58.
        QVERIFY(!m_archive->CanShowPane(&info3, panes3));
    }

    void ribbonGivesFramePaneIcons()
    {
        QObject ribbon;
        m_archive->InitFrameManager(nullptr, &ribbon, nullptr, m_pm.get(), table);
        // Binding with a ribbon sets one icon for each real frame. Id 2 is missing from the log
        // because it is only a group.
        QCOMPARE(m_pm->m_log, (QStringList{"icon 1 601", "icon 3 603", "icon 4 604", "icon 5 605"}));
        QCOMPARE(m_pm->m_managers, (QList<VDockingPaneFrameManager *>{m_archive.get()}));
        // Binding again leaves the old pane manager first.
        FakePaneManager other;
        m_archive->InitFrameManager(nullptr, nullptr, nullptr, &other, table);
        QVERIFY(m_pm->m_managers.isEmpty());
        QCOMPARE(other.m_managers.size(), 1);
        // The local pane manager ends with this function, before cleanup resets the archive, so
        // the archive lets go of it here.
        m_archive->Close();
    }

    void viewAreaFrameIsNeverAPane()
    {
        bind(*m_archive);
        m_archive->ShowFrame(3);
        VAbstractDockingPaneFrame *frame3 = m_archive->GetFrame(3);
        QVERIFY(frame3);
        QCOMPARE(m_pm->GetViewFrame(), frame3);
        QCOMPARE(m_archive->m_shown, (QList<long>{3}));
        // Frame 3 already fills the view area, so asking for it as a pane returns null and must
        // leave no pane behind.
        QVERIFY(!m_archive->ShowFramePane(3, 0));
        QVERIFY(!m_pm->FindPane(3));
        // Closing the pane of a frame that is in the view changes nothing: it stays visible and
        // stays the view frame.
        m_archive->CloseFramePane(3);
        QCOMPARE(m_archive->IsFrameVisible(3), 1);
        QCOMPARE(m_pm->GetViewFrame(), frame3);
    }

    void framePanesShowAndToggle()
    {
        bind(*m_archive);
        // Frame 3 is named as the neighbour but has no pane, so the new pane is logged beside 0
        // and not beside 3.
        VAbstractDockingPane *pane = m_archive->ShowFramePane(&info5, &info3);
        QVERIFY(pane);
        QCOMPARE(m_pm->m_log.last(), QStringLiteral("pane 5 0,0,200,200 dir 2 beside 0"));
        QCOMPARE(m_pm->pane(5)->m_title, QStringLiteral("Frame 5"));
        QCOMPARE(m_pm->pane(5)->m_iconId, 5L);
        QCOMPARE(m_archive->IsFrameVisible(&info5), 1);

        m_archive->ToggleFramePane(5, 0);
        QVERIFY(pane->IsClosed());
        QCOMPARE(m_archive->IsFrameVisible(5), 0);
        m_archive->ToggleAutoHide(5); // closed: nothing
        m_archive->ToggleFramePane(5, 0);
        QVERIFY(!pane->IsClosed());
        // Closing and reopening works on one and the same pane; a second toggle that created a new
        // one would make this 2.
        QCOMPARE(m_pm->m_panes.size(), size_t(1));
        m_archive->ToggleAutoHide(5);
        m_archive->ToggleDocking(&info5);
        QCOMPARE(m_pm->m_log.mid(m_pm->m_log.size() - 2), (QStringList{"autohide 5", "docking 5"}));

        // A neighbour that exists is used.
        QVERIFY(m_archive->ShowFramePane(1, {0, 0, 10, 20}, 3, 5));
        QCOMPARE(m_pm->m_log.last(), QStringLiteral("pane 1 0,0,10,20 dir 3 beside 5"));
    }

    void framesThatFailOrDoNotExist()
    {
        bind(*m_archive);
        // Makes the fake fail while building frame 4. The manager must keep no entry for it and
        // leave no half-built frame alive.
        m_pm->m_failingIds = {4};
        QVERIFY(!m_archive->CreateFrame(4));
        QVERIFY(m_archive->GetMapFrame().isEmpty());
        QCOMPARE(m_pm->m_framesAlive, 0);

        // Frame 1 is put back in the view before each bad id. Otherwise an empty view could be
        // left over from the case before and would prove nothing.
        m_archive->ShowFrame(1);
        m_archive->ShowFrame(4); // failed frame: an empty view area
        QVERIFY(!m_pm->GetViewFrame());
        QCOMPARE(m_pm->m_log.last(), QStringLiteral("message"));
        m_archive->ShowFrame(1);
        m_archive->ShowFrame(2); // a group: an empty view area
        QVERIFY(!m_pm->GetViewFrame());
        m_archive->ShowFrame(1);
        m_archive->ShowFrame(99); // no such entry: the view stays
        QCOMPARE(m_pm->GetViewFrame(), m_archive->GetFrame(1));
        // Each ShowFrame call is reported with the id asked for, including the failed frame, the
        // group and the unknown id.
        QCOMPARE(m_archive->m_shown, (QList<long>{1, 4, 1, 2, 1, 99}));
    }

    void destroyedFramesAreBuiltAgain()
    {
        bind(*m_archive);
        m_archive->ShowFrame(1);
        m_archive->ShowFramePane(5, 0);
        m_archive->DestroyFrame(5);
        QVERIFY(!m_archive->GetFrame(5));
        // Frame 1 is still in the view at this point. The call must empty the view and destroy the
        // remaining frames, not only clear the map.
        m_archive->InitShowFrame(0);
        QVERIFY(m_archive->GetMapFrame().isEmpty());
        QVERIFY(!m_pm->GetViewWindow());
        QCOMPARE(m_pm->m_framesAlive, 0);
        QVERIFY(m_archive->CreateFrame(1));
        // The three builds are frame 1, frame 5 and frame 1 again; the earlier frames were
        // destroyed, so none could be reused.
        QCOMPARE(m_pm->m_framesBuilt, 3);
    }

    void paneAsksForItsWindow()
    {
        bind(*m_archive);
        VDockingPaneNotify notify;
        // The pane is created directly in the pane manager and so starts without a frame. The
        // notification has to build frame 5, attach it, set the title and show it.
        notify.pane = m_pm->CreatePane(5, {0, 0, 1, 1}, 0, nullptr);
        QCOMPARE(m_archive->OnDockingPaneNotify(VDockingPaneNotify::WindowAsked, notify), 1L);
        VAbstractDockingPaneFrame *frame = m_archive->GetFrame(5);
        QCOMPARE(m_pm->pane(5)->m_frame, frame);
        QCOMPARE(m_pm->pane(5)->m_title, QStringLiteral("Frame 5"));
        QCOMPARE(m_pm->m_log.last(), QStringLiteral("show 5"));
        // The pane has its frame now, so asking again answers 0 and nothing is attached twice.
        QCOMPARE(m_archive->OnDockingPaneNotify(VDockingPaneNotify::WindowAsked, notify), 0L);

        // A pane that is no frame of the table gets nothing.
        notify.pane = m_pm->CreatePane(1500, {0, 0, 1, 1}, 0, nullptr);
        QCOMPARE(m_archive->OnDockingPaneNotify(VDockingPaneNotify::WindowAsked, notify), 0L);
    }

    void dockingActionsFollowTheSplitterLock_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<int>("action");
        QTest::addColumn<bool>("cancel");
        // Actions 0, 5 and 9 are the ones the lock cancels, each tried with the lock on and off.
        // Action 10 is tried only with the lock on, to show that other actions pass.
        for (int action : {0, 5, 9}) {
            QTest::addRow("locked %d", action) << true << action << true;
            QTest::addRow("free %d", action) << false << action << false;
        }
        QTest::newRow("locked other action") << true << 10 << false;
    }
    void dockingActionsFollowTheSplitterLock()
    {
        QFETCH(bool, lock);
        QFETCH(int, action);
        QFETCH(bool, cancel);
        s_lock = lock;
        bind(*m_archive);
        VDockingPaneNotify notify;
        notify.pane = m_archive->ShowFramePane(5, 0);
        notify.action = action;
        // The answer is 1 whether or not the action is refused. The refusal travels back only
        // through the cancel field of the notification.
        QCOMPARE(m_archive->OnDockingPaneNotify(VDockingPaneNotify::Action, notify), 1L);
        QCOMPARE(notify.cancel, cancel);
    }

    void activatedPaneMakesItsFrameActive()
    {
        bind(*m_archive);
        VDockingPaneNotify notify;
        notify.pane = m_archive->ShowFramePane(5, 0);
        notify.action = VDockingPaneNotify::Activated;
        m_archive->OnDockingPaneNotify(VDockingPaneNotify::Action, notify);
        // The active frame is kept by the pane manager; the notification carries only the pane, so
        // the manager has to find the frame behind it.
        QCOMPARE(m_pm->GetActiveDockingPaneFrame(), m_archive->GetFrame(5));
    }

    void closedPaneHidesOrDestroysItsFrame_data()
    {
        QTest::addColumn<bool>("destroy");
        QTest::newRow("kept") << false;
        QTest::newRow("destroyed") << true;
    }
    void closedPaneHidesOrDestroysItsFrame()
    {
        QFETCH(bool, destroy);
        s_destroy = destroy;
        bind(*m_archive);
        VDockingPaneNotify notify;
        notify.pane = m_archive->ShowFramePane(5, 0);
        VAbstractDockingPaneFrame *frame = m_archive->GetFrame(5);
        // The frame is attached and made active by hand, so the checks after the close can show
        // that both ties are undone.
        m_pm->pane(5)->AttachFrame(frame);
        m_pm->SetActiveFrame(frame);
        QCOMPARE(m_archive->OnDockingPaneNotify(VDockingPaneNotify::PaneClosed, notify), 0L);
        QVERIFY(!m_pm->GetActiveDockingPaneFrame());
        QVERIFY(!m_pm->pane(5)->m_frame);
        QVERIFY(m_pm->m_log.contains("hide 5"));
        // Hiding happens in both rows, and destruction follows only with the setting on. The frame
        // then survives in the map in one row and is gone in the other.
        QCOMPARE(m_pm->m_log.contains("destroy 5"), destroy);
        QCOMPARE(m_archive->GetFrame(5) != nullptr, !destroy);
        // Shown again, it is built again when it was destroyed.
        m_archive->ShowFramePane(5, 0);
        QCOMPARE(m_pm->m_framesBuilt, destroy ? 2 : 1);
    }

    void closedPaneOfTheViewFrameGoesBackToTheView()
    {
        bind(*m_archive);
        m_archive->ShowFrame(3);
        VAbstractDockingPaneFrame *frame = m_archive->GetFrame(3);
        VDockingPaneNotify notify;
        notify.pane = m_pm->CreatePane(3, {0, 0, 1, 1}, 0, nullptr);
        // Empties the view as if the frame had moved into its pane. Closing that pane must put
        // frame 3 back in the view, without telling it to hide.
        m_pm->SetViewWindow(nullptr);
        m_archive->OnDockingPaneNotify(VDockingPaneNotify::PaneClosed, notify);
        QCOMPARE(m_pm->GetViewWindow(), frame);
        QVERIFY(!m_pm->m_log.contains("hide 3"));
    }

    void rightClickOpensTheContextMenuUnlessTheViewAnswers()
    {
        bind(*m_archive);
        VDockingPaneNotify notify;
        notify.pane = m_archive->ShowFramePane(5, 0);
        auto *frame = static_cast<FakeFrame *>(m_archive->GetFrame(5));
        QCOMPARE(m_archive->OnDockingPaneNotify(VDockingPaneNotify::RightClick, notify), 1L);
        QCOMPARE(frame->m_contextMenus, 1);
        // With the frame answering the notification itself, the default menu must not open, so the
        // count stays at 1.
        frame->m_paneNotifyAnswer = 1;
        m_archive->OnDockingPaneNotify(VDockingPaneNotify::RightClick, notify);
        QCOMPARE(frame->m_contextMenus, 1);
        QCOMPARE(m_archive->OnDockingPaneNotify(99, notify), 0L);
    }

    void closeDropsFramesAndBindings()
    {
        FakeSection section;
        bind(*m_archive, table, &section);
        // One frame sits in the view and another in a pane, so the close has to release both
        // kinds.
        m_archive->ShowFrame(1);
        m_archive->ShowFramePane(5, 0);
        m_archive->Close();
        QVERIFY(m_pm->m_managers.isEmpty());
        QVERIFY(!m_pm->GetViewFrame());
        QVERIFY(m_archive->GetMapFrame().isEmpty());
        QCOMPARE(m_pm->m_framesAlive, 0);
        QVERIFY(!m_archive->GetPaneManager());
        QVERIFY(!m_archive->GetSection());
    }

    void paneManagerThatGoesAwayDetachesItsManagers()
    {
        bind(*m_archive);
        m_archive->ShowFrame(1);
        m_archive->ShowFramePane(5, 0);
        // The pane manager is destroyed while the archive is still bound and holds two frames. The
        // archive must drop its pointer and empty its map, and later requests return null.
        m_pm.reset();
        QVERIFY(!m_archive->GetPaneManager());
        QVERIFY(m_archive->GetMapFrame().isEmpty());
        QVERIFY(!m_archive->CreateFrame(1));
    }
};
// The class with Q_OBJECT lives in a source file, so the generated moc code is included below,
// after the complete class.
VTEST_CLASS(tst_VDockingPaneFrameManager)
#include "tst_VDockingPaneFrameManager.moc"

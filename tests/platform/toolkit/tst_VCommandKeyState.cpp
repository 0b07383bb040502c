/*
 * Tests toolkit state that can be checked without showing a window. The held keys and the resource
 * registry are static and shared by the whole process, so the tests that use them clean up after
 * themselves. The task panel and shortcut bar models are local to their tests and start empty.
 */
#include "vtest.h"

#include "VCommandKeyState.h"
#include "VMenuResources.h"
#include "VShortcutBarModel.h"
#include "VTaskPanelModel.h"

#include <QtTest>
#include <typeinfo>

// Command links while F11/F12 are held, toolbar resources, and the data of
// the task panel and shortcut bar.
class tst_VCommandKeyState : public QObject {
    Q_OBJECT
private slots:
    void linkTextNamesTheKeyHeld_data()
    {
        QTest::addColumn<bool>("f11");
        QTest::addColumn<bool>("f12");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << false << false << "";
        QTest::newRow("F11") << true << false << "quarzel:appcmd(49503)";
        QTest::newRow("F12") << false << true << "quarzel:sezcmd(49503)";
        QTest::newRow("both: F12 wins") << true << true << "quarzel:sezcmd(49503)";
    }
    void linkTextNamesTheKeyHeld()
    {
        QFETCH(bool, f11);
        QFETCH(bool, f12);
        QFETCH(QString, text);
        // The key state is static, so without this a key left down by an earlier row or test would
        // change the text.
        VCommandKeyState::Reset();
        VCommandKeyState::SetKeyDown(VCommandKeyState::KeyF11, f11);
        VCommandKeyState::SetKeyDown(VCommandKeyState::KeyF12, f12);
        QCOMPARE(VCommandKeyState::LinkText(49503), text);
        QCOMPARE(VCommandKeyState::IsLinkMode(), f11 || f12);
        VCommandKeyState::Reset();
        QVERIFY(!VCommandKeyState::IsLinkMode());
    }

    void toolbarsLeaveWithTheirModule()
    {
        // The registry needs only a distinct address to tell modules apart. No VResourceLanguage
        // lives there, so the pointer must not be used as one.
        const auto *module = reinterpret_cast<const VResourceLanguage *>(&typeid(short));
        VMenuResources::RegisterToolBar(module, VToolBarResource(600, {57634, 0, 57637}));
        // The menu has the same id as the toolbar; the two are looked up separately and do not
        // clash, yet one Unregister drops both.
        VMenuResources::Register(module, VMenuResource(600, {}));
        QCOMPARE(VMenuResources::FindToolBar(module, 600)->GetCommands(), (QList<int>{57634, 0, 57637}));
        QVERIFY(!VMenuResources::FindToolBar(module, 601));
        VMenuResources::Unregister(module);
        QVERIFY(!VMenuResources::FindToolBar(module, 600));
        QVERIFY(!VMenuResources::Find(module, 600));
    }

    void taskPanelTellsEveryRealChange()
    {
        VTaskPanelModel model;
        int changes = 0;
        model.SetObserver([&] { ++changes; });
        const int g = model.AddGroup(3, QStringLiteral("Elenco"));
        VTaskPanelModel::Item link;
        link.caption = QStringLiteral("Capitoli");
        model.SetItems(g, {link, link});
        model.SetExpanded(g, true);
        model.SetExpanded(g, true); // no change
        model.SetItemState(g, 1, true, true);
        model.SetItemState(g, 1, true, true); // no change
        model.SetItemState(g, 5, false, false); // no such item
        // AddGroup, SetItems, the first SetExpanded and the first SetItemState count once each,
        // which makes 4; repeats and the missing item 5 add nothing.
        QCOMPARE(changes, 4);
        // 3 is the id given to AddGroup, while the result is the group's position, 0 for the
        // first; an unknown id gives -1.
        QCOMPARE(model.FindGroup(3), 0);
        QCOMPARE(model.FindGroup(4), -1);
        QVERIFY(model.GetGroup(0).items.at(1).selected);
    }

    void shortcutBarLinesAndSelection()
    {
        VShortcutBarModel model;
        for (long id = 1; id <= 7; ++id)
            model.AddItem({id, QStringLiteral("Voce %1").arg(id), QString(), 0});
        // Seven items show five lines until told otherwise; the 9 asked for next is cut to the
        // seven items there are.
        QCOMPARE(model.GetVisibleLines(), 5);
        model.SetExpandedLines(9);
        QCOMPARE(model.GetVisibleLines(), 7);
        QVERIFY(model.Select(6));
        QVERIFY(!model.Select(99));
        // The refused selection of 99 leaves 6 selected.
        QCOMPARE(model.GetSelected(), 6L);
    }
};

VTEST_CLASS(tst_VCommandKeyState)
#include "tst_VCommandKeyState.moc"

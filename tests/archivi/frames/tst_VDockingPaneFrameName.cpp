/*
 * Checks the texts taken from menu resources: frame names picked by an entry's position in its
 * table, pane names picked by command id from a frame's own menu, and the title and layout name
 * cut from one text at a tab. Most cases use the shared tables, frame descriptions and module of
 * frametables; two small local tables vary the head. QtTest runs a slot once for each row of the
 * slot with the same name ending in _data. The resource language is shared by the whole process,
 * so the test that changes it sets Italian again.
 */
#include "vtest.h"

#include "FrameTables.h"

#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFrameName.h"

#include "VResourceLanguage.h"

#include <QtTest>

#include <limits>

using namespace frametables;

namespace {

// Tables whose head names the test menu 500, of one and of five entries.
VDockingPaneFrameManagerInfo tableOfOne[] = {
    {-1, 0, module(), 500, nullptr, 0, 0},
    {1, 0, nullptr, 0, &info1, 0, 1},
    {-1, 0, nullptr, 0, nullptr, 0, 0},
};
// Its frame entry equals the one in tableOfOne; the heads differ, with menu id 0 here in place of
// 500. A different name for the two entries can therefore come only from the head.
VDockingPaneFrameManagerInfo tableWithoutMenu[] = {
    {-1, 0, module(), 0, nullptr, 0, 0},
    {1, 0, nullptr, 0, &info1, 0, 1},
    {-1, 0, nullptr, 0, nullptr, 0, 0},
};

} // namespace

class tst_VDockingPaneFrameName : public QObject {
    Q_OBJECT
private slots:
    void frameNamesNumberTheMenu_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("name");
        QTest::newRow("A") << 0 << "A";
        QTest::newRow("B") << 1 << "B";
        QTest::newRow("b1") << 2 << "b1";
        QTest::newRow("b2") << 3 << "b2";
        QTest::newRow("C") << 4 << "C";
    }
    void frameNamesNumberTheMenu()
    {
        QFETCH(int, index);
        QFETCH(QString, name);
        // Entry 0 of the table is the head, so index 0 belongs to table[1]. The numbering runs
        // through a group and its children in table order: b2 has index 3 and is table[4], and C,
        // after the group, has index 4.
        QCOMPARE(VDockingPaneFrameManager::GetFrameName(&table[1 + index]), name);
    }

    void frameNamesOfOtherTables()
    {
        QCOMPARE(VDockingPaneFrameManager::GetFrameName(&tableOfOne[1]), QStringLiteral("A"));
        QVERIFY(VDockingPaneFrameManager::GetFrameName(&tableWithoutMenu[1]).isEmpty());
        // The names of menu 500 have the indexes 0 to 4, so 5 is the first without one. With no
        // module even index 0 gives nothing, though it is "A" in module().
        QVERIFY(VDockingPaneFrameName::GetFrameTableName(module(), 500, 5).isEmpty());
        QVERIFY(VDockingPaneFrameName::GetFrameTableName(nullptr, 500, 0).isEmpty());
        // A menu whose first item is no popup names nothing.
        QVERIFY(VDockingPaneFrameName::GetFrameTableName(module(), 604, 0).isEmpty());

        // Through a manager: by description, and the root name.
        VDockingPaneFrameManager manager;
        manager.InitFrameManager(nullptr, nullptr, nullptr, nullptr, table);
        QCOMPARE(manager.GetFrameName(&info4), QStringLiteral("b2"));
        QCOMPARE(manager.OnGetFrameName(&table[5]), QStringLiteral("C"));
        // GetFrameName takes a table entry or a frame description, both by pointer, so a bare
        // nullptr would be ambiguous and not compile.
        QVERIFY(manager.GetFrameName(static_cast<const VDockingPaneFrameInfo *>(nullptr)).isEmpty());
        // Id 4 is b2 inside group B, yet the root name expected is the table's first one, not that
        // of the parent group.
        QCOMPARE(manager.GetRootFrameName(4), QStringLiteral("A"));
    }

    // An index outside the menu's numbering names nothing, whichever side
    // of it the index falls.
    void frameTableNameOutsideTheMenu_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("one past the last") << 5;
        QTest::newRow("far past the last") << 1000;
        QTest::newRow("one before the first") << -1;
        QTest::newRow("inside a popup's reach, negative") << -3;
        // Negating this value, or subtracting from it, overflows an int, so it also covers
        // arithmetic done on the index before its range is checked.
        QTest::newRow("lowest int") << std::numeric_limits<int>::min();
    }
    void frameTableNameOutsideTheMenu()
    {
        QFETCH(int, index);
        QCOMPARE(VDockingPaneFrameName::GetFrameTableName(module(), 500, index), QString());
    }

    void paneNamesComeFromTheFrameMenu_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        // Command 0 stands for the menu's first string, not for an item with that id.
        QTest::newRow("first string up to the tab") << 0 << "Primo riquadro";
        QTest::newRow("a command") << 32001 << "Elenco";
        QTest::newRow("a command in another popup") << 32004 << "Immagini";
        QTest::newRow("two lines") << 32002 << "Dettaglio\nRiquadro dettaglio";
        QTest::newRow("unknown command") << 32999 << "";
    }
    void paneNamesComeFromTheFrameMenu()
    {
        QFETCH(int, command);
        QFETCH(QString, name);
        const VDockingPaneFrameName names(&info1);
        QVERIFY(names.IsLoaded());
        // GetName also takes a pane pointer. The column holds an int, and the cast selects the
        // lookup by command.
        QCOMPARE(names.GetName(unsigned(command)), name);
    }

    void paneNamesWithoutMenu()
    {
        // A literal "\t" cuts when there is no tab.
        QCOMPARE(VDockingPaneFrameName(&info3).GetName(0u), QStringLiteral("Senza tab"));
        // Frame 5's menu is not registered: no names.
        const VDockingPaneFrameName none(&info5);
        QVERIFY(!none.IsLoaded());
        QVERIFY(none.GetName(0u).isEmpty());
        QVERIFY(VDockingPaneFrameName().GetName(32001u).isEmpty());
        // A group entry without a resource id keeps the menu loaded before.
        VDockingPaneFrameName names(&info1);
        names.Load(&info1, &panes1[6]);
        QCOMPARE(names.GetName(&panes1[1]), QStringLiteral("Elenco"));
    }

    void filterPaneNameComesFromTheLibraryTable()
    {
        // Whatever menu is loaded, the filter pane takes the library's text.
        const VDockingPaneFrameName names(&info5);
        QCOMPARE(names.GetName(VDockingPaneFrameName::FilterPaneCommand), QStringLiteral("Filtri"));
        VResourceLanguage::SetLanguage(VResourceLanguage::English);
        // The object was built before the switch and is not loaded again, so this text has to
        // follow the language current at the call.
        const QString english = names.GetName(VDockingPaneFrameName::FilterPaneCommand);
        // Italian comes back before the comparison: a failing QCOMPARE leaves the slot at once,
        // and English would stay set for the tests that follow.
        VResourceLanguage::SetLanguage(VResourceLanguage::Italian);
        QCOMPARE(english, QStringLiteral("Filters"));
    }

    void titleAndLayoutNameSplitAtTheTab_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("layout");
        QTest::newRow("tab") << "Title\tLay" << "Title" << "Lay";
        QTest::newRow("no tab") << "Categorie standard" << "Categorie standard" << "Categorie standard";
        // A tab with nothing after it gives an empty layout name; the title is repeated as layout
        // name only when there is no tab at all.
        QTest::newRow("tab at the end") << "Title\t" << "Title" << "";
        QTest::newRow("two tabs") << "A\tB\tC" << "A" << "B\tC";
        QTest::newRow("empty") << "" << "" << "";
    }
    void titleAndLayoutNameSplitAtTheTab()
    {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, layout);
        QString t, l;
        VDockingPaneFrameName::SplitTitle(text, &t, &l);
        QCOMPARE(t, title);
        QCOMPARE(l, layout);
    }
};
VTEST_CLASS(tst_VDockingPaneFrameName)
#include "tst_VDockingPaneFrameName.moc"

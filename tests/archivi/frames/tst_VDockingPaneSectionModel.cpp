#include "vtest.h"
#include "FrameModels.h"
#include "FrameTables.h"

#include "VDockingPaneControlModel.h"
#include "VDockingPaneSectionModel.h"
#include "VRegistry.h"

#include <QtTest>

// What the section control lists in its three presentations, and the items a
// pane menu control expands into.
class tst_VDockingPaneSectionModel : public QObject {
    Q_OBJECT

    // An archive whose rights refuse the permission ids listed.
    class Refusing : public VDockingPaneFrameManager {
    public:
        QList<int> refused;
        bool IsPermission(int, int id) override { return !refused.contains(id); }
    };

private slots:
    void treeFollowsTheTableAndTheRights()
    {
        Refusing m;
        m.InitFrameManager(nullptr, nullptr, nullptr, nullptr, frametables::table);
        auto items = VDockingPaneSectionModel::TreeItems(&m);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).text, QStringLiteral("A"));
        QCOMPARE(items.at(1).text, QStringLiteral("B"));
        QCOMPARE(items.at(1).children.size(), 2);
        QCOMPARE(items.at(1).children.at(1).text, QStringLiteral("b2"));
        QCOMPARE(items.at(2).id, 5L);
        // b1's only pane needs 58, b2's only pane 59: B keeps b2 only.
        m.refused = {58};
        items = VDockingPaneSectionModel::TreeItems(&m);
        QCOMPARE(items.at(1).children.size(), 1);
        QCOMPARE(items.at(1).children.at(0).id, 4L);
        // Leaves in display order: A, b2, C; past the end the last visited.
        QCOMPARE(VDockingPaneSectionModel::TreeItemAt(items, 0), 1L);
        QCOMPARE(VDockingPaneSectionModel::TreeItemAt(items, 1), 4L);
        QCOMPARE(VDockingPaneSectionModel::TreeItemAt(items, 2), 5L);
        QCOMPARE(VDockingPaneSectionModel::TreeItemAt(items, 9), 5L);
        QCOMPARE(VDockingPaneSectionModel::TreeItemAt({}, 0), -1L);
    }

    void shortcutBarListsEveryFrameWithCaptionAndTooltip()
    {
        VDockingPaneFrameManager m;
        m.InitFrameManager(nullptr, nullptr, nullptr, nullptr, framemodels::table);
        const auto items = VDockingPaneSectionModel::ShortcutItems(&m);
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).caption, QStringLiteral("Articoli"));
        QCOMPARE(items.at(0).tooltip, QStringLiteral("Tutti gli articoli"));
        QCOMPARE(items.at(1).caption, QStringLiteral("Voci"));
        QCOMPARE(items.at(1).tooltip, QStringLiteral("Voci"));
        QCOMPARE(items.at(0).iconId, 700);

        // Entries without a description (groups) are not items.
        VDockingPaneFrameManager t;
        t.InitFrameManager(nullptr, nullptr, nullptr, nullptr, frametables::table);
        QList<long> ids;
        for (const auto &item : VDockingPaneSectionModel::ShortcutItems(&t))
            ids << item.id;
        QCOMPARE(ids, (QList<long>{1, 3, 4, 5}));
    }

    void taskPanelGroupsAndTheirItems()
    {
        framemodels::TestPaneManager pm;
        framemodels::TestManager m;
        m.InitFrameManager(nullptr, nullptr, nullptr, &pm, framemodels::table);
        const auto groups = VDockingPaneSectionModel::TaskPanelGroups(&m);
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups.at(0).caption, QStringLiteral("Articoli"));
        QCOMPARE(groups.at(0).tooltip, QStringLiteral("Tutti gli articoli"));

        auto shown = [&] {
            const auto fill = VDockingPaneSectionModel::FillGroup(&m, groups.at(0).entry, 0);
            QStringList texts;
            for (const auto &item : fill.items) {
                if (item.kind == VTaskPanelModel::Item::Separator)
                    texts << QStringLiteral("--");
                else
                    texts << item.caption + (item.opensMenu ? QStringLiteral(" >") : QString())
                                 + QStringLiteral(" %1").arg(item.command);
            }
            return texts;
        };
        // Pane commands need the frame: before it is built only the rest.
        QCOMPARE(shown(), (QStringList{"Voci collegate 32220", "--", "Stampa 57607", "Esporta > 0", "Altro > 0"}));
        m.ShowFrame(10);
        // Refused pane commands are left out; "&&" and popups open menus.
        QCOMPARE(shown(), (QStringList{"Elenco 32201", "Opzionale 32206", "Voci collegate 32220", "--",
                                       "Stampa 57607", "Esporta > 0", "Altro > 0"}));
        const auto fill = VDockingPaneSectionModel::FillGroup(&m, groups.at(0).entry, 0);
        QCOMPARE(fill.menuId, 700);
        QCOMPARE(fill.items.at(5).iconId, 32299);
        QCOMPARE(fill.items.at(5).data, 6);
        m.Close();
    }

    void taskPanelOfChildrenListsTheirLinks()
    {
        VDockingPaneFrameManager m;
        m.InitFrameManager(nullptr, nullptr, nullptr, nullptr, frametables::table);
        const auto groups = VDockingPaneSectionModel::TaskPanelGroups(&m);
        QCOMPARE(groups.size(), 3);
        // Group B has no frame of its own: it is filled from b1, with the
        // links of b1 and b2 and the separator after them.
        const auto fill = VDockingPaneSectionModel::FillGroup(&m, groups.at(1).entry, 4);
        QCOMPARE(fill.frameEntry->nID, 3);
        QCOMPARE(fill.items.size(), 3);
        QCOMPARE(fill.items.at(0).caption, QStringLiteral("b1"));
        QCOMPARE(fill.items.at(1).id, 4L);
        QVERIFY(fill.items.at(1).selected);
        QCOMPARE(fill.items.at(2).id, VDockingPaneSectionModel::LinksSeparatorID);

        const VDockingPaneFrameManagerInfo *group = nullptr;
        QCOMPARE(VDockingPaneSectionModel::TaskPanelTarget(&m, 4, &group)->nID, 4);
        QCOMPARE(group->nID, 2);
        // An id not in the table: the first entry with a frame.
        QCOMPARE(VDockingPaneSectionModel::TaskPanelTarget(&m, 77, &group)->nID, 1);
        QCOMPARE(VDockingPaneSectionModel::TaskPanelTarget(&m, 2, &group)->nID, 3);
    }

    void sectionDragDropIsReadOnceAndWrittenOnChange()
    {
        VDockingPaneSection::SetSectionDragDrop(1);
        QCOMPARE(VRegistry().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SectionDragDrop"), 0), 1);
        QCOMPARE(VDockingPaneSection::IsSectionDragDrop(), 1);
        VDockingPaneSection::SetSectionDragDrop(0);
        QCOMPARE(VDockingPaneSection::IsSectionDragDrop(), 0);
    }

    void paneControlListsTheVisiblePanes()
    {
        framemodels::TestPaneManager pm;
        framemodels::TestManager m;
        m.InitFrameManager(nullptr, nullptr, nullptr, &pm, framemodels::table);
        // A frame not built yet: nothing.
        QVERIFY(VDockingPaneControlModel::Expand(&m, &framemodels::infoA, nullptr, false).isEmpty());
        m.ShowFrame(10);
        const auto entries = VDockingPaneControlModel::Expand(&m, &framemodels::infoA, nullptr, true);
        QStringList top;
        for (const auto &e : entries)
            top << e.caption + (e.checked ? QStringLiteral(" *") : QString());
        // Pane 205 has no command, 207 is refused, the central view has none.
        QCOMPARE(top, (QStringList{"Mostra Elenco *", "Mostra Schede", "Mostra Opzionale *", "Mostra Dettagli",
                                   "Ripristina la disposizione"}));
        QCOMPARE(entries.at(1).children.size(), 3);
        QCOMPARE(entries.at(1).children.at(2).caption, QStringLiteral("Mostra Scheda C"));
        QVERIFY(!entries.at(1).children.at(2).checked);
        QCOMPARE(entries.at(3).children.size(), 2);
        QCOMPARE(entries.at(3).children.at(1).commandId, 32211);
        QVERIFY(entries.last().beginGroup);
        QCOMPARE(entries.last().commandId, 49503);
        // From the tab group on: only its members, no repair.
        const auto group = VDockingPaneControlModel::Expand(&m, &framemodels::infoA, &framemodels::panesA[3], false);
        QCOMPARE(group.size(), 1);
        QCOMPARE(group.at(0).children.size(), 3);
        m.Close();
    }
};

VTEST_CLASS(tst_VDockingPaneSectionModel)
#include "tst_VDockingPaneSectionModel.moc"

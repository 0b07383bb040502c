/*
 * Creates the section control in one of three presentations and offers its entries as menu
 * actions. CreateControls takes the entries from the section and hands them to addEntries, which
 * works through nested ones recursively. Choosing an action leads back to the section's
 * SelectSection.
 */
#include "VDockingPaneSectionWnd.h"
#include "VCmdRouter.h"
#include "VDockingPaneSectionShortcutBar.h"
#include "VDockingPaneSectionTaskPanel.h"
#include "VDockingPaneSectionTree.h"

#include <QAction>
#include <QMenu>

namespace {

// Inserts the entries before "before", or at the end if it is null. A popup shares its id with its
// first leaf: from nextId 100, the entries A, B with B1 and B2, and C give A 100, B 101, B1 101,
// B2 102, C 103. A popup joins "made" after its children.
void addEntries(VDockingPaneSection *section, QMenu *menu, QAction *before,
                const QList<VDockingPaneSection::ControlEntry> &entries, int &nextId, QList<QAction *> &made)
{
    for (const auto &entry : entries) {
        QAction *action = nullptr;
        if (!entry.children.isEmpty()) {
            auto *sub = new QMenu(entry.caption, menu);
            sub->setTitle(entry.caption);
            action = menu->insertMenu(before, sub);
            VCmdRouter::SetCommandId(action, nextId);
            addEntries(section, sub, nullptr, entry.children, nextId, made);
        } else {
            action = new QAction(entry.caption, menu);
            menu->insertAction(before, action);
            VCmdRouter::SetCommandId(action, nextId++);
            action->setCheckable(true);
            action->setChecked(entry.checked);
            const long id = entry.id;
            // The menu is the context, so the connection ends with it. The section is held as a
            // plain pointer and must still exist when the action is triggered.
            QObject::connect(action, &QAction::triggered, menu, [section, id] { section->SelectSection(id); });
        }
        made << action;
    }
}

} // namespace

VDockingPaneSection *VDockingPaneSectionWnd::CreateSection(QWidget *parent, int controlId, int type)
{
    const int kind = VDockingPaneSection::GetControlKind(type == -1 ? VDockingPaneSection::GetStyle() : type);
    VDockingPaneSection *section = nullptr;
    QWidget *widget = nullptr;
    if (kind == VDockingPaneSection::StyleTree) {
        auto *tree = new VDockingPaneSectionTree(parent);
        section = tree;
        widget = tree;
    } else if (kind == VDockingPaneSection::StyleShortcutBar) {
        auto *bar = new VDockingPaneSectionShortcutBar(parent);
        section = bar;
        widget = bar;
    } else {
        auto *panel = new VDockingPaneSectionTaskPanel(parent);
        section = panel;
        widget = panel;
    }
    widget->setProperty("controlId", controlId);
    widget->setProperty("sectionKind", kind);
    // Without a parent the control would open as a window of its own, so showing it is then left
    // to the caller.
    if (parent)
        widget->show();
    return section;
}

QList<QAction *> VDockingPaneSectionWnd::CreateControls(VDockingPaneSection *section, QMenu *menu, int position, int &nextId)
{
    QList<QAction *> made;
    if (!section || !menu)
        return made;
    const QList<QAction *> existing = menu->actions();
    // Found before anything is inserted, so all new entries stay together and in order. In a menu
    // of three actions, position 1 puts them before the second; -1 or 3 appends them.
    QAction *before = position >= 0 && position < existing.size() ? existing.at(position) : nullptr;
    addEntries(section, menu, before, section->GetControlEntries(), nextId, made);
    return made;
}

/*
 * Builds the item tree of a pane menu in one walk over a frame's flat pane list, where begin and
 * end entries mark nesting. A stack of open groups follows the nesting, and a pane that may be
 * shown is placed under the sub-menus of the groups open around it. Permissions come from the
 * manager, while captions, hidden flags and open states come from the built frame.
 */
#include "VDockingPaneControlModel.h"
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFrameModel.h"
#include "VDockingPaneFrameName.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPaneFrameResources_p.h"

#include <vector>

namespace {

using P = VDockingPaneFramePaneInfo;
using Entry = VDockingPaneControlModel::Entry;

// A pushed group: its entry, its name, and its sub-menu once one is needed.
struct Group {
    const P *entry;
    QString name;
    bool made = false;
};

} // namespace

QList<Entry> VDockingPaneControlModel::Expand(VDockingPaneFrameManager *manager, const VDockingPaneFrameInfo *info,
                                              const P *start, bool repair)
{
    QList<Entry> top;
    // The cast also gives null when no frame is built for the description, and then not even the
    // repair item is returned.
    auto *frame = manager && info ? dynamic_cast<VDockingPaneFrameModel *>(manager->GetFrame(info)) : nullptr;
    if (!frame || !info->pPaneInfo)
        return top;
    const QString prefix = VDockingPaneFrameResources::LibraryString(ShowPrefixString);
    std::vector<VDockingPaneFrameName> names;
    names.emplace_back(info);
    QList<Group> groups;
    int depth = 0;
    for (const P *e = start ? start : info->pPaneInfo; e->nType != P::End; ++e) {
        switch (e->nType) {
        case P::FrameBegin:
        case P::TabBegin: {
            // A group is named by the first string of its own menu.
            names.emplace_back();
            names.back().Load(info, e);
            groups.append({e, names.back().GetName(0u)});
            ++depth;
            break;
        }
        case P::Head:
        case P::HelpBegin:
            ++depth;
            break;
        case P::FrameEnd:
        case P::TabEnd:
            if (!groups.isEmpty())
                groups.removeLast();
            if (names.size() > 1)
                names.pop_back();
            --depth;
            break;
        case P::HelpEnd:
            --depth;
            break;
        default:
            // Command 0 is left out because an entry with id 0 stands for a sub-menu.
            if (e->IsPane() && e->nCommandID != 0 && manager->CanShowPane(info, e) && !frame->IsPaneHide(e)) {
                // Every pushed group gets its sub-menu, outermost first.
                QList<Entry> *list = &top;
                // Sub-menus are made only when a pane needs them, so a group with nothing to show
                // leaves none. While a group is open, its sub-menu stays last in its list, which
                // is why last() finds it again.
                for (Group &g : groups) {
                    if (!g.made) {
                        Entry sub;
                        sub.caption = prefix + g.name;
                        list->append(sub);
                        g.made = true;
                    }
                    list = &list->last().children;
                }
                Entry item;
                item.caption = prefix + frame->GetName(e);
                item.commandId = e->nCommandID;
                item.checked = !frame->IsPaneClosed(e);
                list->append(item);
            }
            break;
        }
        // Stops after the entry that closes the block the walk began with: a TabBegin at start
        // raises depth to 1, and its TabEnd brings it back to 0.
        if (depth < 1 && e != start)
            break;
    }
    if (repair) {
        Entry item;
        item.caption = VDockingPaneFrameResources::LibraryString(RepairString);
        item.commandId = RepairCommand;
        item.beginGroup = true;
        top.append(item);
    }
    return top;
}

/*
 * Builds the editor's ribbon groups as plain data. The Add functions append a default-filled
 * element to a list and return a reference to the stored copy, which the group builders use to
 * fill in popups and flags. Those references point into the lists, so each is used before the next
 * append to the same list.
 */
#include "VEditRibbon.h"

VRibbonControl &VRibbonControl::AddPopupItem(int itemId, bool begin)
{
    // The type stays at its default, Button.
    VRibbonControl item;
    item.id = itemId;
    item.beginGroup = begin;
    popup.append(item);
    return popup.last();
}

VRibbonControl &VRibbonGroup::Add(int type, int id, bool beginGroup)
{
    VRibbonControl c;
    c.type = type;
    c.id = id;
    c.beginGroup = beginGroup;
    // The list stores a copy, so changes must go through the returned reference and not the local.
    controls.append(c);
    return controls.last();
}

VRibbonGroup &VRibbonTab::AddGroup(int captionId)
{
    VRibbonGroup g;
    g.captionId = captionId;
    groups.append(g);
    return groups.last();
}

VRibbonGroup *VEditCreateGroupItem(VRibbonTab &tab)
{
    using C = VRibbonControl;
    // This group is added first: a later AddGroup could reallocate the list and leave g dangling.
    tab.AddGroup(8002).Add(C::Button, 49130);
    VRibbonGroup &g = tab.AddGroup(8032);
    g.controlsGrouped = true;
    g.Add(C::Button, 49101);
    g.Add(C::Button, 49103);
    g.Add(C::Button, 49102);
    g.Add(C::Button, 49104, true);
    g.Add(C::Button, 49131);
    g.Add(C::Button, 49108, true);
    // The popup is filled at once, because the next g.Add may move the controls and invalidate
    // this reference.
    VRibbonControl &more = g.Add(C::SplitButtonPopup, 49113, true);
    more.AddPopupItem(49114);
    // The button's own command is repeated in its popup, here in second place.
    more.AddPopupItem(49113);
    VRibbonControl &less = g.Add(C::SplitButtonPopup, 49115);
    less.AddPopupItem(49116);
    less.AddPopupItem(49115);
    g.Add(C::Button, 49105, true);
    g.Add(C::Button, 49100);
    g.Add(C::Button, 49107);
    g.Add(C::Button, 49106);
    VRibbonControl &paragraph = g.Add(C::SplitButtonPopup, 49110, true);
    paragraph.AddPopupItem(49110);
    paragraph.AddPopupItem(49121);
    VRibbonControl &select = g.Add(C::SplitButtonPopup, 57642, true);
    select.AddPopupItem(49123);
    select.AddPopupItem(57642);
    select.AddPopupItem(49117);
    g.Add(C::Button, 49613, true);
    g.Add(C::Button, 49614);
    // The pointer holds only until the tab's list of groups changes.
    return &tab.groups.last();
}

VRibbonGroup *VEditCreateGroupModify(VRibbonTab &tab)
{
    VRibbonGroup &g = tab.AddGroup(8033);
    // The button's own command, 57636, also opens its popup list.
    VRibbonControl &find = g.Add(VRibbonControl::SplitButtonPopup, 57636);
    find.AddPopupItem(57636);
    find.AddPopupItem(49243);
    find.AddPopupItem(57640);
    g.Add(VRibbonControl::Button, 57641);
    return &tab.groups.last();
}

VRibbonGroup *VEditCreateGroupClipboard(VRibbonTab &tab)
{
    VRibbonGroup &g = tab.AddGroup(8034);
    // The clipboard's paste control, with paste special after a separator.
    VRibbonControl &paste = g.Add(VRibbonControl::SplitButtonPopup, 57637);
    paste.AddPopupItem(57637);
    paste.AddPopupItem(57639, true);
    g.Add(VRibbonControl::Button, 57635);
    g.Add(VRibbonControl::Button, 57634);
    // As in the other builders, the caller should finish with this pointer before adding another
    // group.
    return &tab.groups.last();
}

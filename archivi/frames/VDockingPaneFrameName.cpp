/*
 * Turns command ids and table positions into display names taken from menu resources. A load keeps
 * its own copy of one menu, which the member name lookups then read, so they give an empty string
 * until a load has found a menu. The static functions need no loaded menu: one looks its menu up
 * on each call, the other only splits text.
 */
#include "VDockingPaneFrameName.h"

#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPaneFrameResources_p.h"

namespace {

QString withLineBreaks(QString text)
{
    return text.replace(QLatin1String("\\n"), QLatin1String("\n"));
}

// The text before the first tab, or else before the first literal "\t".
QString beforeTab(const QString &text)
{
    // A real tab wins even when a literal one stands earlier in the text.
    int cut = text.indexOf(QLatin1Char('\t'));
    if (cut < 0)
        cut = text.indexOf(QLatin1String("\\t"));
    return cut < 0 ? text : text.left(cut);
}

} // namespace

VDockingPaneFrameName::VDockingPaneFrameName(const VDockingPaneFrameInfo *info)
{
    if (info)
        Load(info);
}

void VDockingPaneFrameName::Load(const VDockingPaneFrameInfo *info)
{
    if (info)
        Load(info, info->pPaneInfo);
}

void VDockingPaneFrameName::Load(const VDockingPaneFrameInfo *info, const VDockingPaneFramePaneInfo *entry)
{
    // With a resource id of 0 the menu loaded before stays in place.
    if (info && entry && entry->nCommandID != 0)
        LoadMenu(info->pResourceLanguage, entry->nCommandID);
}

void VDockingPaneFrameName::LoadMenu(const VResourceLanguage *module, int menuId)
{
    const VMenuResource *menu = VDockingPaneFrameResources::FindMenu(module, menuId);
    // A failed lookup clears the earlier menu, so old names cannot linger.
    m_menu = menu ? *menu : VMenuResource();
    m_loaded = menu != nullptr;
}

QString VDockingPaneFrameName::GetName(unsigned commandId) const
{
    // Tested before the loaded check, so this name works without a menu.
    if (commandId == FilterPaneCommand)
        return withLineBreaks(VDockingPaneFrameResources::LibraryString(FilterPaneStringID));
    if (!m_loaded)
        return QString();
    if (commandId != 0)
        return withLineBreaks(m_menu.GetMenuString(int(commandId)));
    return withLineBreaks(beforeTab(m_menu.GetTopLevelString(0)));
}

QString VDockingPaneFrameName::GetName(const VDockingPaneFramePaneInfo *entry) const
{
    return entry ? GetName(unsigned(entry->nCommandID)) : QString();
}

QString VDockingPaneFrameName::GetFrameTableName(const VResourceLanguage *module, int menuId, int index)
{
    if (menuId == 0 || !module || index < 0)
        return QString();
    const VMenuResource *menu = VDockingPaneFrameResources::FindMenu(module, menuId);
    const VMenuItem *popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (!popup)
        return QString();
    // Pre-order numbering one level deep: an item takes one number and the
    // items of its popup follow it.
    int counter = index;
    for (const VMenuItem &item : popup->GetItems()) {
        if (counter == 0)
            return withLineBreaks(item.GetText());
        --counter;
        if (!item.IsPopup())
            continue;
        // With a first item holding two children, index 2 becomes 1 here and gives the second
        // child; index 3 becomes 2, drops to 0 and gives the next item.
        if (counter < item.GetItemCount())
            return withLineBreaks(item.GetItems().at(counter).GetText());
        counter -= item.GetItemCount();
    }
    return QString();
}

void VDockingPaneFrameName::SplitTitle(const QString &text, QString *title, QString *layoutName)
{
    // Only the first tab splits: later ones stay in the layout name.
    const int tab = text.indexOf(QLatin1Char('\t'));
    const QString t = tab < 0 ? text : text.left(tab);
    const QString l = tab < 0 ? text : text.mid(tab + 1);
    if (title)
        *title = t;
    if (layoutName)
        *layoutName = l;
}

/*
 * Supplies the default behaviour of a filter and manages its link to the pane and its criteria
 * object. The criteria are created on first use through the virtual NewFilterData, or borrowed
 * from a caller, and a flag records which of the two applies. Methods that touch nodes first check
 * for a view, since a hidden item has none. After a user's change, control goes from
 * OnFilterChange to the pane and then to the sink; a reset clears the criteria, reloads the nodes
 * and tells the sink.
 */
#include "VFilterItem.h"
#include "VFilterItemData.h"
#include "VFilterSinkChange.h"
#include "VFilterStrings_p.h"
#include "VArchiviResource.h"
#include "VCmdUI.h"
#include "VDataObject.h"
#include "VFilterMenus.h"
#include "VMenuResources.h"
#include <QObject>

VFilterItem::VFilterItem() = default;

VFilterItem::~VFilterItem()
{
    // The listing pane is preferred and the view is the fallback. Both are QPointers, so a pane
    // that was destroyed first reads as null and is not called.
    if (VFilterItemHost *pane = m_pPane ? m_pPane.data() : m_pView.data())
        pane->ForgetItem(this);
    delete m_pDialog.data();
    DestroyFilterDataInternal();
}

QObject *VFilterItem::CreateControl()
{
    return nullptr;
}

int VFilterItem::OnButtonPress(VFilterNode)
{
    return 0;
}

// Passes 0 to the site for a drag, where OnDropEx passes 1 for a drop. Without a node the id sent
// is 0.
int VFilterItem::OnDragOver(VDataObject &data, VFilterNode node)
{
    if (!m_pView || !m_pView->HasSite())
        return 0;
    return m_pView->RouteToSite(0, this, node ? GetIdItem(node) : 0, data) ? 1 : 0;
}

int VFilterItem::OnDropEx(VDataObject &data, VFilterNode node)
{
    if (!m_pView || !m_pView->HasSite())
        return 0;
    return m_pView->RouteToSite(1, this, node ? GetIdItem(node) : 0, data) ? 1 : 0;
}

// Drops the effect and list arguments and calls the shorter virtual overload, so a kind that
// overrides that one handles both forms.
int VFilterItem::OnDropEx(VDataObject &data, int, int, VFilterNode node)
{
    return OnDropEx(data, node);
}

void VFilterItem::OnBeginDrag(VFilterNode) {}

int VFilterItem::OnBeginLabelEdit(VFilterNode)
{
    return 0;
}

int VFilterItem::OnEndLabelEdit(VFilterNode, const QString &)
{
    return 1;
}

int VFilterItem::OnItemCommand(VFilterNode, unsigned)
{
    return 0;
}

int VFilterItem::OnItemCommandMenu(VFilterNode, VMenuResource &, QPoint &)
{
    return 1;
}

int VFilterItem::OnItemCommandUpdate(VFilterNode, unsigned, VCmdUI *)
{
    return 0;
}

bool VFilterItem::OnItemCommandLoadMenu(VMenuResource &menu, unsigned command)
{
    VFilterRegisterMenus();
    const VMenuResource *found = VMenuResources::Find(&VArchiviResource(), int(command));
    if (!found)
        return false;
    // The caller's menu is written only when one was found; on false it keeps its contents.
    menu = *found;
    return true;
}

void VFilterItem::SetImageList(const QStringList *images)
{
    m_ownImages.reset();
    m_pImageList = images;
}

void VFilterItem::LoadImageList(const QStringList &images)
{
    // The copy is made before the former list is released, so the item's own current list may be
    // passed in.
    m_ownImages = std::make_unique<QStringList>(images);
    m_pImageList = m_ownImages.get();
}

QString VFilterItem::s_lpszNull()
{
    return VFilterString(15411);
}

QString VFilterItem::s_lpszEmpty()
{
    return VFilterString(15412);
}

int VFilterItem::IsApplied()
{
    // Hiding an item does not clear its criteria: they are kept but report as not applied until a
    // view is set again.
    if (!m_pView)
        return 0;
    return GetFilterDataInternal()->IsApplied() ? 1 : 0;
}

void VFilterItem::GetTooltip(QString &buffer)
{
    if (!m_hTopNode)
        return;
    // The line break goes in only between entries. A buffer holding "A: 1" grows to "A: 1", a
    // break, then the title and a colon, ready for the kind's value text.
    if (!buffer.isEmpty())
        buffer += QLatin1String("\r\n");
    buffer += GetTitle();
    buffer += QLatin1String(": ");
}

QString VFilterItem::GetTitle() const
{
    if (!m_hTopNode || !m_pView)
        return {};
    return m_pView->GetItemText(m_hTopNode);
}

void VFilterItem::ResetCriteria()
{
    GetFilterDataInternal()->Reset();
}

void VFilterItem::OnFilterReset()
{
    GetFilterDataInternal()->Reset();
    // The nodes are reloaded after the reset, as they copy the criteria. This path does not call
    // the pane's OnFilterChange.
    LoadData();
    AdviseFilterSinkChange();
}

void VFilterItem::OnCreate() {}

void VFilterItem::OnFilterChange()
{
    if (m_pView)
        m_pView->OnFilterChange();
    AdviseFilterSinkChange();
}

int VFilterItem::OnEditChanged(VFilterNode)
{
    return 1;
}

int VFilterItem::OnButtonChanged(VFilterNode)
{
    return 1;
}

QString VFilterItem::ItemExtraText(VFilterNode)
{
    return {};
}

void VFilterItem::SetTreeItemColor()
{
    if (!m_pView || !m_hTopNode)
        return;
    // The colour follows the check box and not the criteria, so call this after the box has been
    // updated.
    const bool on = m_pView->GetCheck(m_hTopNode) != 0;
    m_pView->SetItemColor(m_hTopNode, on ? VFilterItemHost::ColorApplied : VFilterItemHost::ColorDefault);
}

void VFilterItem::LoadData() {}

int VFilterItem::GetImageCollapsed(qint32)
{
    return m_nImageBegin;
}

// With three images per item starting at 6, collapsed is 6, expanded 7 and leaf 8. With one per
// item, all three give 6.
int VFilterItem::GetImageExpanded(qint32)
{
    return m_nImagePerItem >= 2 ? m_nImageBegin + 1 : m_nImageBegin;
}

int VFilterItem::GetImageLeaf(qint32)
{
    return m_nImagePerItem >= 2 ? m_nImageBegin + 2 : m_nImageBegin;
}

int VFilterItem::GetImageCollapsedNode(VFilterNode node)
{
    return GetImageCollapsed(node ? GetIdItem(node) : 0);
}

int VFilterItem::GetImageExpandedNode(VFilterNode node)
{
    return GetImageExpanded(node ? GetIdItem(node) : 0);
}

int VFilterItem::GetImageLeafNode(VFilterNode node)
{
    return GetImageLeaf(node ? GetIdItem(node) : 0);
}

void VFilterItem::SetView(VFilterItemHost *view, VFilterNode topNode)
{
    m_pView = view;
    // Without a view the node is forced to 0, whatever was passed, so no stale handle outlives the
    // pane's tree.
    m_hTopNode = view ? topNode : 0;
}

qint32 VFilterItem::GetIdItem(VFilterNode node) const
{
    return m_pView && node ? m_pView->GetItemData(node) : 0;
}

VFilterNode VFilterItem::GetItem(qint32 id) const
{
    // WalkNodes returns before calling the test when there is no view, which is why the test uses
    // m_pView unchecked.
    return WalkNodes([this, id](VFilterNode n) { return m_pView->GetItemData(n) == id; });
}

void VFilterItem::AdviseFilterSinkChange()
{
    if (m_pSink)
        m_pSink->OnFilterSinkChange();
}

void VFilterItem::SetImageInfo(int perItem, int base)
{
    m_nImagePerItem = perItem;
    m_nImageBegin = base;
}

void VFilterItem::SetItemExtraText(VFilterNode node)
{
    if (m_pView && node)
        m_pView->SetItemExtraText(node, ItemExtraText(node));
}

void VFilterItem::ReloadItemExtraText()
{
    WalkNodes([this](VFilterNode n) {
        SetItemExtraText(n);
        // Returning false keeps the walk going through every node.
        return false;
    });
}

void VFilterItem::ReloadItemExtraText(qint32 id)
{
    if (!m_pView)
        return;
    // Id 0 means all nodes, so a node whose item data is 0 cannot be refreshed alone this way.
    if (id == 0) {
        ReloadItemExtraText();
        return;
    }
    if (VFilterNode node = GetItem(id))
        SetItemExtraText(node);
}

void VFilterItem::DeleteAllItems()
{
    if (!m_pView || !m_hTopNode)
        return;
    // The first child is fetched anew each time, because a deleted node cannot be asked for its
    // next sibling.
    while (VFilterNode child = m_pView->GetChildItem(m_hTopNode))
        m_pView->DeleteItem(child);
}

VFilterItemData *VFilterItem::NewFilterData()
{
    return new VFilterItemData;
}

// Creation waits for the first use because a virtual call from the base constructor would not
// reach the kind's NewFilterData.
VFilterItemData *VFilterItem::GetFilterDataInternal()
{
    if (!m_pFilterData) {
        m_pFilterData = NewFilterData();
        m_bFilterDataOwned = true;
    }
    return m_pFilterData;
}

void VFilterItem::SetFilterDataInternal(VFilterItemData *data)
{
    // The former criteria go first, and are deleted only if the item owned them. Pointers to owned
    // criteria obtained earlier are invalid after this call.
    DestroyFilterDataInternal();
    if (data) {
        m_pFilterData = data;
        m_bFilterDataOwned = false;
    } else {
        GetFilterDataInternal();
    }
}

void VFilterItem::DestroyFilterDataInternal()
{
    if (m_bFilterDataOwned)
        delete m_pFilterData;
    // Clearing both members lets the next GetFilterDataInternal create new criteria and keeps a
    // second call from deleting twice.
    m_pFilterData = nullptr;
    m_bFilterDataOwned = false;
}

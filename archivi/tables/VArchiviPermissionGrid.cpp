/*
 * Presents a flat list of rights as a tree and writes ticks back into it. The rows hold only
 * indexes into the list, so BuildRows must run whenever lines are added or removed, while Load
 * fills in values alone and needs a list populated before. An edit through SetCheck or RunCommand
 * goes by SetAccess to the lines, then Changed brings the headers up to date and tells the window.
 * Edits reach the database only through Save.
 */
#include "VArchiviPermissionGrid.h"
#include "VArchiviPermission.h"

#include "VArchiviCreate.h"

namespace {

constexpr int kPermFolderType = 250;

} // namespace

VArchiviPermissionGrid::VArchiviPermissionGrid() = default;

void VArchiviPermissionGrid::LoadPermissionList()
{
    m_list.RemoveAll();
    for (int code = 0; code <= 16; ++code)
        m_list.Populate(code, 0, 0);
    m_list.Populate(kPermFolderType, 0, 0);
    BuildRows();
    SetModified(0);
}

void VArchiviPermissionGrid::LoadPermissionList(int type, int subType)
{
    m_list.RemoveAll();
    m_list.Populate(type, subType, 0);
    BuildRows();
    SetModified(0);
}

void VArchiviPermissionGrid::LoadPermissionList(const VArchiviPermissionItems &items)
{
    m_list = items;
    BuildRows();
    SetModified(0);
}

void VArchiviPermissionGrid::Load(VdbDatabase &database, const QString &name, bool isUser, long idArchivio)
{
    m_pDatabase = &database;
    m_strName = name;
    SetModified(0);
    if (isUser)
        m_list.LoadUser(database, name, idArchivio);
    else
        m_list.LoadGroup(database, name, idArchivio);
    // Only values have changed and the row numbers still hold, so a repaint is enough and
    // m_onReset is not called.
    if (m_onChanged)
        m_onChanged();
}

void VArchiviPermissionGrid::Save(VdbDatabase &database, const QString &name, bool isUser, long idArchivio)
{
    m_list.Save(database, name, isUser, idArchivio);
}

void VArchiviPermissionGrid::ResetData()
{
    m_list.RemoveAll();
    // Without this the old rows would point at lines that are gone.
    BuildRows();
}

// A type header starts a block; the type's own lines and its component
// headers go under it, a component's lines under the component's header.
void VArchiviPermissionGrid::BuildRows()
{
    // Lines in the order type header, right, header of component 3, right of component 3, header
    // of another type become rows 0 to 4 with parents -1, 0, 0, 2, -1. The list must keep the
    // lines of a type together: a type met again after another one opens a second block.
    m_rows.clear();
    m_top.clear();
    int typeRow = -1;
    int componentRow = -1;
    for (int i = 0; i < m_list.GetSize(); ++i) {
        const VArchiviPermissionItem &line = m_list[i];
        Row row;
        row.line = i;
        const VArchiviPermissionItem *block = typeRow >= 0 ? &m_list[m_rows[typeRow].line] : nullptr;
        if (!block || line.m_nArchive != block->m_nArchive) {
            typeRow = int(m_rows.size());
            componentRow = -1;
            m_top << typeRow;
        } else {
            const VArchiviPermissionItem *header = componentRow >= 0 ? &m_list[m_rows[componentRow].line] : nullptr;
            if (line.m_nComponent != 0 && header && line.m_nComponent == header->m_nComponent && !line.IsHeader()) {
                row.parent = componentRow;
            } else {
                row.parent = typeRow;
                if (line.IsHeader() && line.m_nComponent != 0)
                    componentRow = int(m_rows.size());
            }
            // The row is not in m_rows yet, so the present size is the index it is about to get.
            m_rows[row.parent].children << int(m_rows.size());
        }
        m_rows << row;
    }
    if (m_onReset)
        m_onReset();
}

const VArchiviPermissionItem *VArchiviPermissionGrid::Line(int row) const
{
    if (row < 0 || row >= m_rows.size())
        return nullptr;
    const int line = m_rows[row].line;
    // The pointer leads into m_list and holds only until the list is replaced or resized.
    return line >= 0 && line < m_list.GetSize() ? &m_list[line] : nullptr;
}

bool VArchiviPermissionGrid::IsGranted(int row) const
{
    const VArchiviPermissionItem *line = Line(row);
    return line && line->m_nNewAccess == VArchiviAccessGrant;
}

bool VArchiviPermissionGrid::IsDenied(int row) const
{
    const VArchiviPermissionItem *line = Line(row);
    return line && line->m_nNewAccess == VArchiviAccessDeny;
}

// The value goes to the line and, for a header, to the lines after it of
// the same type (and of the same component for a component header).
void VArchiviPermissionGrid::SetAccess(int index, int access)
{
    VArchiviPermissionItem &line = m_list[index];
    line.m_nNewAccess = access;
    if (!line.IsHeader())
        return;
    for (int j = index + 1; j < m_list.GetSize(); ++j) {
        VArchiviPermissionItem &next = m_list[j];
        // Stopping at the first foreign line relies on the list being grouped. A type header has
        // component 0 and so runs on through its components; a component header stops where the
        // next component begins.
        if (next.m_nArchive != line.m_nArchive || (line.m_nComponent != 0 && next.m_nComponent != line.m_nComponent))
            break;
        next.m_nNewAccess = access;
    }
}

bool VArchiviPermissionGrid::SetCheck(int row, int column, bool ticked)
{
    if (!m_editable || !Line(row) || (column != colGrant && column != colDeny))
        return false;
    const int value = column == colGrant ? VArchiviAccessGrant : VArchiviAccessDeny;
    SetModified(1);
    // Both boxes share one value: ticking grant on a denied line turns 2 into 1, and clearing
    // either box gives 0.
    SetAccess(m_rows[row].line, ticked ? value : VArchiviAccessInherit);
    Changed();
    return true;
}

bool VArchiviPermissionGrid::CanCommand(unsigned command, const QList<int> &rows) const
{
    if (command != cmdGrantSelected && command != cmdDenySelected)
        return false;
    return m_editable && std::any_of(rows.begin(), rows.end(), [this](int r) { return Line(r) != nullptr; });
}

bool VArchiviPermissionGrid::RunCommand(unsigned command, const QList<int> &rows)
{
    if (!CanCommand(command, rows))
        return false;
    const int value = command == cmdGrantSelected ? VArchiviAccessGrant : VArchiviAccessDeny;
    // CanCommand passes with a single valid row, so the others are skipped here.
    for (int r : rows)
        if (Line(r))
            SetAccess(m_rows[r].line, value);
    SetModified(1);
    Changed();
    return true;
}

int VArchiviPermissionGrid::SetModified(int modified)
{
    const int previous = m_modified;
    m_modified = modified;
    if (previous != modified && m_onModified)
        m_onModified();
    return previous;
}

void VArchiviPermissionGrid::Changed()
{
    // Must come before the callback, or the window would paint headers from before the edit.
    m_list.Analize();
    if (m_onChanged)
        m_onChanged();
}

int VArchiviPermissionGrid::OnTreeGetImage(int row) const
{
    const VArchiviPermissionItem *line = Line(row);
    if (!line || !line->IsHeader())
        return 0;
    if (m_rows.at(row).parent >= 0)
        return 1;
    // Pictures 0 and 1 belong to rights and component headers, hence the shift: type 0 gives 2,
    // type 16 gives 18, type 250 gives 19.
    return line->m_nArchive >= 0 && line->m_nArchive <= 16 ? line->m_nArchive + 2 : 19;
}

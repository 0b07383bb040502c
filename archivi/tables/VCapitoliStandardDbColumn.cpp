/*
 * Keeps a list of the standard chapters for a grid cell and lets the user pick one. The
 * LoadCapitoli overloads fill the list in tree order, GetLines turns it into picker lines at the
 * same positions, and OnEditEvent maps the chosen line back to a chapter id by that position. The
 * picker is one function shared by all columns.
 */
#include "VCapitoliStandardDbColumn.h"
#include "VCapitoliStandardTable.h"

#include "VException.h"
#include "VGridColumn.h"
#include "VGridCore.h"
#include "VGridDbBase.h"
#include "VPrompt.h"
#include "VdbDatabase.h"

namespace {

// A local static exists from its first use, so a picker can be installed whatever the order of
// static initialization.
VCapitoliStandardDbColumn::Selector &selector()
{
    static VCapitoliStandardDbColumn::Selector s_selector;
    return s_selector;
}

} // namespace

void VCapitoliStandardDbColumn::SetSelector(Selector s)
{
    selector() = std::move(s);
}

VCapitoliStandardDbColumn::VCapitoliStandardDbColumn(VdbLongColumn &column) : VGridDbReferenceColumn3(column)
{
    // Joins the chapters' sink, whose notices lead to a reload.
    VCapitoliStandardTable::s_Sink.SinkAddClient(this);
}

VCapitoliStandardDbColumn::~VCapitoliStandardDbColumn() = default;

void VCapitoliStandardDbColumn::LoadCapitoli()
{
    LoadEvent(0);
}

void VCapitoliStandardDbColumn::LoadCapitoli(VCapitoliStandardTable &table)
{
    Reset();
    for (VdbBookmark bm = table.GetFirst(); !bm.IsNull(); bm = table.GetNextInOrder(bm)) {
        table.MoveBookmark(bm);
        // Type 0 lets all chapters through; with type 3 a chapter of type 5 is skipped.
        if (m_nType && table.m_Tipo.GetValue() != m_nType)
            continue;
        Add(table.GetId(bm), table.m_Codice.GetValue(), table.m_ViewText.GetValue(), table.GetLevel(bm));
    }
}

void VCapitoliStandardDbColumn::LoadCapitoli(VdbDatabase *database)
{
    if (!database || !database->IsOpen())
        return;
    try {
        VCapitoliStandardTable table(database);
        table.Open(1);
        LoadCapitoli(table);
    } catch (const VException &e) {
        e.ReportError();
    }
}

void VCapitoliStandardDbColumn::OnLoad(VdbDatabase *database, long)
{
    // The notices of the chapters carry no table: the database is read again.
    LoadCapitoli(database);
}

int VCapitoliStandardDbColumn::GetColumnFlags() const
{
    return VGridColumn::flagButton;
}

QStringList VCapitoliStandardDbColumn::GetLines(long id, int &current) const
{
    QStringList lines;
    current = -1;
    for (const ItemData_t &item : GetItems()) {
        if (item.id == id)
            current = int(lines.size());
        // Level 2, code "A.1" and text "Scavi" give two tabs and "A.1 - Scavi". Skipping an item
        // here would break the match between line and item that OnEditEvent relies on.
        lines << QString(item.level, QLatin1Char('\t')) + item.codice + QStringLiteral(" - ") + item.text;
    }
    return lines;
}

int VCapitoliStandardDbColumn::OnEditEvent(int event, int row, int col)
{
    // 0 leaves the event to others; from here on the button counts as handled, even when the cell
    // cannot be edited.
    if (event != VGridCore::eventButton || !m_pGrid)
        return 0;
    if (!m_pGrid->CellCanEdit(row, col))
        return 1;
    void *record = m_pGrid->RecordFetch(row);
    const long value = record ? GetValue(record) : 0;
    int current = -1;
    const QStringList lines = GetLines(value, current);
    if (lines.isEmpty()) {
        VPrompt::Current().MessageBox(QStringLiteral("Nessun capitolo standard selezionabile"), VPrompt::MB_OK);
        return 1;
    }
    // A value not in the list opens the picker at the first line; with no picker installed the
    // result is the same as a cancel.
    const int chosen = selector() ? selector()(lines, current < 0 ? 0 : current) : -1;
    // Choosing the current chapter again writes nothing, so the cell is not marked by an edit that
    // changes nothing.
    if (chosen >= 0 && chosen < lines.size() && chosen != current)
        m_pGrid->CellSetEdit(row, col, QVariant(qlonglong(GetItems().at(chosen).id)));
    m_pGrid->MoveFocus(row, col);
    return 1;
}

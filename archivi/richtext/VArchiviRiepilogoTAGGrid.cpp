/*
 * Shows the summary's TAGs as rows, edits their substitution and repealed flag, and feeds the
 * filters. The filter items are bound to the summary's own filter data, so a change in the pane
 * travels through OnCmdMsg and RowFilterUpdate to FillTags, which has the summary rebuild its
 * shown list and then sizes the rows. Picking a row passes its index to the lower grid. Rows are
 * found by position in that shown list, and LoadFilters belongs after a refresh, since its type,
 * archive and section choices come from the TAGs found.
 */
#include "VArchiviRiepilogoTAGGrid.h"
#include "VArchiviRiepilogoElmGrid.h"
#include "VArchiviRiepilogoTags.h"

#include "VArchiviResource.h"
#include "VArchiviTable.h"

#include "VArchive.h"
#include "VCmdUI.h"
#include "VException.h"
#include "VFilterViewModel.h"
#include "VGridDataObject.h"
#include "VPrompt.h"
#include "VRegisteredNames.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"

#include <QSet>

namespace {
enum {
    tgTxtTagLeggi = 15251, tgTxtTagMarcatori = 8043, tgTxtSost = 15252, tgTxtAbrogato = 15253, tgTxtClearSost = 15254,
    tgMsgClearSost = 15255, tgTxtSostFilter = 8046, tgTxtType = 15244, tgTxtArchive = 15245, tgTxtSection = 15246
};
} // namespace

VArchiviRiepilogoTAGGrid::VArchiviRiepilogoTAGGrid(VArchiviRiepilogoTags &summary, VArchiviRiepilogoElmGrid &elements)
    : m_summary(summary), m_elements(elements)
{
    const VResourceLanguage &res = VArchiviResource();
    VGridCore::ColAdd(colTag, res.LoadString(summary.IsLaws() ? tgTxtTagLeggi : tgTxtTagMarcatori), 150,
                      VGridColumn::flagReadOnly | VGridColumn::flagAutoSize);
    VGridCore::ColAdd(colSost, res.LoadString(tgTxtSost), 150,
                      VGridColumn::flagReadOnly | VGridColumn::flagAutoSize | VGridColumn::flagButton);
    // The markers have no repealed flag, so their grid lacks this column and LoadFilters leaves
    // out its filter. Flags of 0 omit the read-only mark the other two columns carry.
    if (summary.IsLaws()) {
        VGridCore::ColAdd(colAbrogato, res.LoadString(tgTxtAbrogato), 70, 0);
        ColSetKind(ColFind(colAbrogato), VGridColumn::kindBool);
    }
    SetLayoutName(summary.IsLaws() ? QStringLiteral("ArchiviRiepilogoLeggi") : QStringLiteral("ArchiviRiepilogoMarcatori"));
    // The items work on the summary's filter objects directly; nothing has to be copied back
    // before FillTags reads them.
    m_tagItem.SetFilterData(&summary.TagFilter());
    m_sostItem.SetFilterData(&summary.SostFilter());
    m_repealedItem.SetFilterData(&summary.RepealedFilter());
    m_typeItem.SetFilterData(&summary.TypeFilter());
    m_archiveItem.SetFilterData(&summary.ArchiveFilter());
    m_sectionItem.SetFilterData(&summary.SectionFilter());
}

VArchiviRiepilogoTAGGrid::~VArchiviRiepilogoTAGGrid()
{
    // The pane may belong to someone else and outlive the grid, so it must stop pointing here as
    // its site.
    if (m_pane)
        m_pane->SetSite(nullptr);
    RecordUse(0);
}

void VArchiviRiepilogoTAGGrid::SetFilterPane(VFilterViewModel *pane)
{
    m_pane = pane;
    // A new pane has none of the items yet; the next LoadFilters adds them and sets the site.
    m_itemsAdded = false;
}

VFilterViewModel *VArchiviRiepilogoTAGGrid::GetFilterPane()
{
    if (!m_pane) {
        m_ownPane = std::make_unique<VFilterViewModel>();
        m_pane = m_ownPane.get();
    }
    return m_pane;
}

void VArchiviRiepilogoTAGGrid::LoadFilters()
{
    VFilterViewModel *pane = GetFilterPane();
    if (!m_itemsAdded) {
        const VResourceLanguage &res = VArchiviResource();
        pane->SetSite(this);
        pane->Add(0, &m_tagItem, res.LoadString(m_summary.IsLaws() ? tgTxtTagLeggi : tgTxtTagMarcatori));
        pane->Add(0, &m_sostItem, res.LoadString(tgTxtSostFilter));
        if (m_summary.IsLaws())
            pane->Add(0, &m_repealedItem, res.LoadString(tgTxtAbrogato));
        pane->Add(0, &m_typeItem, res.LoadString(tgTxtType));
        pane->Add(0, &m_archiveItem, res.LoadString(tgTxtArchive));
        pane->Add(0, &m_sectionItem, res.LoadString(tgTxtSection));
        m_itemsAdded = true;
    }
    LoadTypeFilter();
    LoadArchiveFilter();
    LoadSectionFilter();
}

// Offers each archive type once, however many elements have it; elements whose archive the
// catalogue lacks add no choice. The ticks come from the filter data, by type number.
void VArchiviRiepilogoTAGGrid::LoadTypeFilter()
{
    VFilterTreeData *data = m_typeItem.GetFilterData();
    m_typeItem.DeleteAllItems();
    data->BeginCheck();
    QSet<long> listed;
    VArchiviTable *catalogue = m_summary.GetCatalogue();
    for (const VArchiviTagInfos_t &entry : m_summary.GetFound()) {
        for (const VArchiviTagInfo_t &e : entry.elements) {
            auto *item = catalogue ? catalogue->Get(e.idArchivio) : nullptr;
            if (!item || listed.contains(item->m_nType))
                continue;
            listed.insert(item->m_nType);
            m_typeItem.InsertItem(m_summary.GetArchiveTypeName(e.idArchivio), m_typeItem.GetRootItem(),
                                  data->IsCheck(qint32(item->m_nType)) ? 1 : 0, qint32(item->m_nType), -1);
        }
    }
    data->EndCheck();
    m_typeItem.SetTreeItemColor();
}

void VArchiviRiepilogoTAGGrid::LoadArchiveFilter()
{
    VFilterTreeData *data = m_archiveItem.GetFilterData();
    m_archiveItem.DeleteAllItems();
    data->BeginCheck();
    VArchiviTable *catalogue = m_summary.GetCatalogue();
    if (catalogue && catalogue->IsOpen()) {
        // The archives with references and the folders above them: the
        // catalogue's tree pruned to them.
        QSet<long> marked;
        // Climbs from each archive through its parents and stops at a node already marked, since
        // everything above that is marked too. Archive 7 in folder 3 in folder 1 marks 7, 3 and 1;
        // archive 8 in folder 3 then marks just 8.
        for (const VArchiviTagInfos_t &entry : m_summary.GetFound())
            for (const VArchiviTagInfo_t &e : entry.elements)
                for (auto *item = catalogue->Get(e.idArchivio); item && !marked.contains(catalogue->GetId(item->GetBookmark()));
                     item = item->GetParent())
                    marked.insert(catalogue->GetId(item->GetBookmark()));
        // Walks one level and calls itself for the children, which a lambda can do by name through
        // std::function. Skipping an unmarked node drops its whole branch, and no marked node can
        // lie in it.
        const std::function<void(VdbBookmark, VFilterNode)> add = [&](VdbBookmark first, VFilterNode parent) {
            for (VdbBookmark bm = first; !bm.IsNull(); bm = catalogue->VdbRecordset::GetNext(bm)) {
                const long id = catalogue->GetId(bm);
                if (!marked.contains(id))
                    continue;
                const VFilterNode node = m_archiveItem.InsertItem(catalogue->Get(bm)->m_strName, parent,
                                                                  data->IsCheck(qint32(id)) ? 1 : 0, qint32(id), -1);
                add(catalogue->GetFirstChild(bm), node);
            }
        };
        add(catalogue->VdbRecordset::GetFirst(), m_archiveItem.GetRootItem());
    }
    data->EndCheck();
    m_archiveItem.SetTreeItemColor();
}

void VArchiviRiepilogoTAGGrid::LoadSectionFilter()
{
    VFilterTreeData *data = m_sectionItem.GetFilterData();
    m_sectionItem.DeleteAllItems();
    data->BeginCheck();
    const QStringList &sections = m_summary.GetSections();
    // The choice's number is the position in GetSections, the same position ElementPasses looks
    // up.
    for (int i = 0; i < sections.size(); ++i)
        m_sectionItem.InsertItem(sections.at(i), m_sectionItem.GetRootItem(), data->IsCheck(i) ? 1 : 0, i, -1);
    data->EndCheck();
    m_sectionItem.SetTreeItemColor();
}

// Both grids let go of their rows before the summary replaces the list those rows index; the row
// count is set last, from the new list.
void VArchiviRiepilogoTAGGrid::FillTags()
{
    MoveFocus(rowNone, -1);
    RowSelect(3, 0, 0, 0);
    m_elements.SetTag(-1);
    m_summary.FillTags();
    RowSetAttrib(attrEdit);
    RowSetDefaultAttrib(attrEdit);
    RowSetRange(1, int(m_summary.GetShown().size()));
}

// Row 1 is the first entry; row 0, negative rows and rows past the end give null. The pointer is
// good until the next FillTags.
const VArchiviTagInfos_t *VArchiviRiepilogoTAGGrid::GetEntry(int row) const
{
    const QList<VArchiviTagInfos_t> &shown = m_summary.GetShown();
    return row >= 1 && row <= shown.size() ? &shown.at(row - 1) : nullptr;
}

void VArchiviRiepilogoTAGGrid::DataExchange(VGridData &data)
{
    const VArchiviTagInfos_t *entry = GetEntry(data.GetRow());
    if (!entry)
        return;
    const int id = ColGet(data.GetCol()).id;
    // The edit query allows the repealed column alone. Further down, a write to that column goes
    // straight to the table, while writes to the text columns are ignored.
    if (data.GetKind() == VGridData::kindCanEdit) {
        data.result = id == colAbrogato ? 1 : 0;
        return;
    }
    if (id == colAbrogato) {
        if (data.IsSet()) {
            // A flag that cannot be saved stays as the table has it.
            try {
                m_summary.SetAbrogato(*entry, data.value.toBool());
            } catch (const VException &) {
            }
            return;
        }
        data.value = m_summary.GetAbrogato(*entry) != 0;
        return;
    }
    const QString text = id == colTag ? m_summary.GetTAG(*entry) : m_summary.GetSubstitution(*entry);
    if (data.IsGet())
        data.value = text;
    else if (!data.IsSet())
        data.text = text;
}

int VArchiviRiepilogoTAGGrid::OnSetRow(int row)
{
    // The lower grid takes a list index, one less than the row; a row without an entry empties it.
    m_elements.SetTag(GetEntry(row) ? row - 1 : -1);
    return 1;
}

int VArchiviRiepilogoTAGGrid::OnEditEvent(int event, int row, int col)
{
    // The button in the substitution column runs the same command as the row menu. The column
    // range is tested before ColGet.
    if (event == eventButton && col >= 0 && col < ColGetCount() && ColGet(col).id == colSost && GetEntry(row)) {
        OnRowCommand(cmdClearSost, row);
        return 1;
    }
    return VGridCore::OnEditEvent(event, row, col);
}

void VArchiviRiepilogoTAGGrid::OnRowTrackMenuLoad(QList<int> &commands, int row)
{
    VGridCore::OnRowTrackMenuLoad(commands, row);
    commands.prepend(0);
    commands.prepend(cmdClearSost);
}

QString VArchiviRiepilogoTAGGrid::GetCommandText(int id) const
{
    return id == cmdClearSost ? VArchiviResource().LoadString(tgTxtClearSost) : VGridCore::GetCommandText(id);
}

int VArchiviRiepilogoTAGGrid::OnRowCanCommand(int id, int row)
{
    if (id == cmdClearSost)
        return GetEntry(row) || !GetSelectedRows().isEmpty() ? 1 : 0;
    return VGridCore::OnRowCanCommand(id, row);
}

int VArchiviRiepilogoTAGGrid::OnRowCommand(int id, int row)
{
    if (id == cmdClearSost)
        return ClearSubstitution(row);
    return VGridCore::OnRowCommand(id, row);
}

int VArchiviRiepilogoTAGGrid::ClearSubstitution(int row)
{
    // An open edit is dropped and the focus released before the question; if the focus cannot
    // move, nothing is cleared.
    if (IsEditing())
        UndoEdit();
    if (!MoveFocus(rowNone, -1))
        return 0;
    if (VArchiviResource().MessageBoxId(tgMsgClearSost, VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION) != VPrompt::IDYES)
        return 0;
    QList<int> rows;
    // With rows 2 and 5 selected at this point, row 5 clears both while row 3 clears itself alone;
    // a row without an entry falls back to the selection.
    if (!GetEntry(row) || RowIsSelected(row))
        rows = GetSelectedRows();
    else
        rows = {row};
    int cleared = 0;
    for (int r : std::as_const(rows)) {
        const VArchiviTagInfos_t *entry = GetEntry(r);
        if (!entry)
            continue;
        try {
            // An id of 0 stores null. A row that fails is reported and the others go on.
            m_summary.SetSubstitution(*entry, 0);
            ++cleared;
        } catch (const VException &e) {
            e.ReportError();
        }
        RowRedraw(r);
    }
    return cleared;
}

QString VArchiviRiepilogoTAGGrid::DropMime() const
{
    // Empty while no format is set, which makes both drop methods refuse.
    return m_dropFormat ? VGridDataObject::MimeOf(VRegisteredNames::Name(m_dropFormat)) : QString();
}

int VArchiviRiepilogoTAGGrid::RowHasData(VGridDataObject &data)
{
    const QString mime = DropMime();
    // A target row of 0 stands for the focused row, here and in RowDataLoad.
    if (!mime.isEmpty() && data.HasFormat(mime) && GetEntry(data.GetTargetRow() ? data.GetTargetRow() : GetFocusRow())) {
        data.SetInsertDataAvailable(mime, 1, 1);
        return 1;
    }
    return 0;
}

int VArchiviRiepilogoTAGGrid::RowDataLoad(VGridDataObject &data)
{
    const QString mime = DropMime();
    if (mime.isEmpty() || !data.HasFormat(mime))
        return 0;
    const int row = data.GetTargetRow() ? data.GetTargetRow() : GetFocusRow();
    const VArchiviTagInfos_t *entry = GetEntry(row);
    VdbDatabase *laws = m_summary.GetTagDatabase();
    if (!entry || !laws)
        return 0;
    QByteArray bytes = data.GetData(mime);
    try {
        VArchive ar(&bytes, VArchive::load);
        VdbDatabase source;
        qint32 unused = 0, id = 0;
        // The order of reading is the format: the database, a number passed over, then the
        // substitution's id.
        ar >> source >> unused >> id;
        // Only a substitution of this summary's own database can be chosen.
        if (id == 0 || !source.IsSame(*laws))
            return 0;
        m_summary.SetSubstitution(*entry, long(id));
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    // Just the row is redrawn: it stays listed even if the substitution filter would no longer
    // admit it, until FillTags runs again.
    RowRedraw(row);
    return VGridDataObject::effectLink;
}

void VArchiviRiepilogoTAGGrid::RowFilterUpdate()
{
    FillTags();
    VGridCore::RowFilterUpdate();
}

bool VArchiviRiepilogoTAGGrid::OnCmdMsg(int id, VCmdUI *update)
{
    if (id != VFilterViewModel::CmdFilterUpdate)
        return false;
    // With an update object the call merely asks about the command; without one it is carried out.
    if (!update)
        RowFilterUpdate();
    return true;
}

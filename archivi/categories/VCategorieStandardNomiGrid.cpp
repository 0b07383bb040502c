/*
 * Shows and edits the names of the subdivisions on copies held in m_rows. Load fills the copies
 * from the names table, DataExchange moves single cells between them and the grid, and Save writes
 * them back. Until Save is called the database knows nothing of the edits.
 */
#include "VCategorieStandardNomiGrid.h"
#include "VCategorieStandardTable.h"

#include "VArchiviResource.h"

#include "VGridColumn.h"
#include "VGridData.h"

namespace {
constexpr int kTitleSuddivisione = 15048;
constexpr int kTitleNome = 16179;
constexpr int kTitleNomeBreve = 8022;
constexpr int kLabel = 8020;
} // namespace

VCategorieStandardNomiGrid::VCategorieStandardNomiGrid()
{
    const VResourceLanguage &res = VArchiviResource();
    ColAdd(ColSuddivisione, res.LoadString(kTitleSuddivisione), 142, VGridColumn::flagReadOnly | VGridColumn::flagAutoSize);
    ColAdd(ColNome, res.LoadString(kTitleNome), 142, VGridColumn::flagAutoSize | VGridColumn::flagStretch);
    ColAdd(ColNomeBreve, res.LoadString(kTitleNomeBreve), 142, VGridColumn::flagAutoSize);
    RowSetAttrib(attrEdit);
    RowSetDefaultAttrib(attrEdit);
    // The range 1 to 0 is an empty one: no rows until Load.
    RowSetRange(1, 0);
}

VCategorieStandardNomiGrid::~VCategorieStandardNomiGrid()
{
    RecordUse(0);
}

void VCategorieStandardNomiGrid::Load(VCategorieStandardNomiTable &table)
{
    m_rows.clear();
    for (int n = 0; n < VCategorieStandardTable::s_nSuddivisioni; ++n) {
        VCategorieStandardNomiTable::TCache names;
        // Set beforehand because GetCategoriaName leaves names untouched when it returns 0, and
        // Save uses this number as the key.
        names.suddivisione = static_cast<unsigned char>(n);
        table.GetCategoriaName(static_cast<unsigned char>(n), names);
        m_rows.append(names);
    }
    RowSetRange(1, int(m_rows.size()));
}

int VCategorieStandardNomiGrid::Save(VCategorieStandardNomiTable &table)
{
    // Not const, since SetCategoriaName writes the row's id back into the copy. Rows stored before
    // a failure stay stored.
    for (VCategorieStandardNomiTable::TCache &names : m_rows)
        if (!table.SetCategoriaName(names.suddivisione, names))
            return 0;
    return 1;
}

void VCategorieStandardNomiGrid::DataExchange(VGridData &data)
{
    const int row = data.GetRow();
    if (row < 1 || row > m_rows.size())
        return;
    // Grid rows count from 1, the list from 0: row 1 is subdivision 0, labelled with the number 1.
    VCategorieStandardNomiTable::TCache &names = m_rows[row - 1];
    const int id = ColGet(data.GetCol()).id;
    if (data.GetKind() == VGridData::kindCanEdit) {
        data.result = id != ColSuddivisione;
        return;
    }
    if (data.IsSet()) {
        // The label column is refused here as well as in kindCanEdit, so a set request cannot
        // reach nomeBreve through the choice below.
        if (!data.IsChanged() || id == ColSuddivisione)
            return;
        (id == ColNome ? names.nome : names.nomeBreve) = data.value.toString().trimmed();
        data.flags |= VGridData::flagStored;
        return;
    }
    QString text;
    if (id == ColSuddivisione)
        text = VArchiviResource().LoadString(kLabel).arg(names.suddivisione + 1);
    else
        text = id == ColNome ? names.nome : names.nomeBreve;
    if (data.IsGet())
        data.value = text;
    else {
        data.value = text;
        data.text = text;
    }
}

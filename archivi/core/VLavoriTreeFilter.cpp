/*
 * Marks in the filter's table the live jobs outside data banks and the rows above them.
 */
#include "VLavoriTreeFilter.h"
#include "VArchiviTable.h"
#include "VdbRecordsetForEach.h"

VLavoriTreeFilter::VLavoriTreeFilter() = default;
VLavoriTreeFilter::~VLavoriTreeFilter() = default;

int VLavoriTreeFilter::OnLoadSelected()
{
    auto *table = dynamic_cast<VArchiviTable *>(GetRecordset());
    if (!table)
        return 1;
    table->ResetSelect();
    VdbRecordsetForEach it(*table);
    while (it.next()) {
        const VdbBookmark row = it.bookmark;
        const VArchiviTable::Item_t *item = table->Get(row);
        if (!item || !item->IsLavoro() || item->IsDeleted() || item->IsBancaDati())
            continue;
        // Marks start from a cleared selection and climb towards the root, so above a marked
        // ancestor everything is marked already and the climb can stop.
        table->SetSelected(row);
        // Up to the first ancestor already marked.
        for (VdbBookmark up = table->GetParent(row); !up.IsNull() && !table->IsSelected(up); up = table->GetParent(up))
            table->SetSelected(up);
    }
    return 1;
}

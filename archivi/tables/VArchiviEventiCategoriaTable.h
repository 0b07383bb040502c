#pragma once
#include "dedezov_export.h"
#include "VdbListRecordset.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTextColumn.h"

// A category row needs nothing beyond the list's own item data.
struct DEDEZOV_EXPORT VArchiviEventiCategoriaItem_t {
};

// The event categories of a job database (table EventiCategoria), listed by
// name. The job diary points to them; deleting a category clears those
// references instead of refusing, so no delete checks are registered.
class DEDEZOV_EXPORT VArchiviEventiCategoriaTable : public VdbListRecordset<VArchiviEventiCategoriaItem_t>, public VdbRecordsetDeleteCheck {
public:
    using Item_t = VdbListRecordset<VArchiviEventiCategoriaItem_t>::Item_t;

    explicit VArchiviEventiCategoriaTable(VdbDatabase *database = nullptr);

    using VdbListRecordset<VArchiviEventiCategoriaItem_t>::Open;
    // Every category, ordered by name.
    void Open() override;
    // Deletes the row; on success the diary entries of that category lose it.
    int OnDelete(Item_t *item, VProgress *progress) override;
    // Export and import rows: the name only.
    void OnExport(VArchive &ar, Item_t *item, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;

    VdbLongColumn m_Id;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Nome{80};
};

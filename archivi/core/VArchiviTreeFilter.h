#pragma once
#include "dedezov_export.h"
#include "VFilterDBTree.h"
#include <QStringList>

class VArchiviTable;

// The catalogue of archives of a database as a filter of the filter pane:
// folders, jobs and archives as a tree of choices with the image of each
// archive's type and a search field on the top node. The catalogue opens for
// the length of each operation; the item never changes the database.
class DEDEZOV_EXPORT VArchiviTreeFilter : public VFilterDBTree {
public:
    VArchiviTreeFilter();
    ~VArchiviTreeFilter() override;

    // Borrowed criteria and the database; never editable.
    void SetFilterData(VFilterTreeData *data, VdbDatabase *database);

    int GetImageCollapsed(qint32 id) override;
    int GetImageExpanded(qint32 id) override;
    int GetImageLeaf(qint32 id) override;
    int IsReadOnly() override;
    int OpenRecordset() override;
    void CloseRecordset() override;

private:
    QStringList m_images;
    VArchiviTable *m_pTable = nullptr;
};

#pragma once
#include "dedezov_export.h"
#include "VFilterTree.h"

#include <memory>

class VdbDatabase;
class VArchiviTipologieTable;

// The filter item of the types of archive: a tree of the entries of a database (and
// an entry for rows without one) whose criteria keep the chosen ids; entries
// are dragged in the clipboard format "VarnelCorpTipologiaLavoro".
class DEDEZOV_EXPORT VArchiviTipologieFilter : public VFilterTree {
public:
    VArchiviTipologieFilter();
    ~VArchiviTipologieFilter() override;

    void SetDatabase(VdbDatabase *database) { m_pDatabase = database; }
    VdbDatabase *GetDatabase() const { return m_pDatabase; }
    // Opens the table of the entries as the item's recordset; 0 (the failure
    // reported) when it cannot.
    int OpenRecordset();
    void CloseRecordset();
    VArchiviTipologieTable *GetRecordset() const { return m_pRecordset.get(); }

private:
    VdbDatabase *m_pDatabase = nullptr;
    std::unique_ptr<VArchiviTipologieTable> m_pRecordset;
};

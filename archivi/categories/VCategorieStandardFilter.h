#pragma once
#include "dedezov_export.h"

#include "VFilterDBTree.h"

#include <memory>

class VArchivi;
class VCategorieStandardTable;

// The filter item of the standard categories of one subdivision: a tree of
// its categories whose ticks choose categories, with the tree commands of
// the filter pane. Bound to an archive it shows only the categories
// pertinent to the archive, with the ancestors that place them, and a
// category added in it becomes pertinent at once. Items are dragged as
// "VarnelCorpCategorieStandard".
class DEDEZOV_EXPORT VCategorieStandardFilter : public VFilterDBTree {
public:
    VCategorieStandardFilter();
    ~VCategorieStandardFilter() override;

    // Bound to an archive: its categories, editable unless the archive is
    // read-only for the categories.
    void SetFilterData(VFilterTreeData *data, VArchivi *archive, unsigned char n);
    // Bound to a database: the whole subdivision, read-only.
    void SetFilterData(VFilterTreeData *data, VdbDatabase *database, unsigned char n);
    using VFilterDBTree::SetFilterData;

    long GetArchivio() const { return m_idArchivio; }
    unsigned char GetSuddivisione() const { return m_nSuddivisione; }

    int OpenRecordset() override;
    void CloseRecordset() override;
    int IsReadOnly() override;
    // Selects the archive's categories and their ancestors: 1 when the
    // tree then shows only those.
    int OnLoadSelected() override;
    qint32 OnDataItem(CommandType type, VFilterNode node) override;
    // The base's edit dialog; its rich-text editor takes the language marks.
    VFilterDBTreePropertyData *GetEditDialog(CommandType type, qint32 id) override;
    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;

private:
    long m_idArchivio = 0;
    unsigned char m_nSuddivisione = 0;
    std::unique_ptr<VCategorieStandardTable> m_pTable;
};

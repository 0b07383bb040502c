#pragma once
#include "dedezov_export.h"
#include "VArchiviTipologieTreeTable.h"

class VProgress;
class VdbTableMaps;

// The tree item of a type of work.
struct DEDEZOV_EXPORT VArchiviTipologieLavoroTableItem_t {
    QString m_strCodice;
    int m_nReserved = 0;
    QString m_strDescrizioneView;
};

// The types of work of a job database (table ArchiviTipologieLavoro),
// which job data point to; a type in use cannot be deleted. Copies from
// another database merge by code.
class DEDEZOV_EXPORT VArchiviTipologieLavoroTable : public VArchiviTipologieTreeTable<VArchiviTipologieLavoroTableItem_t> {
public:
    explicit VArchiviTipologieLavoroTable(VdbDatabase *database = nullptr);

    void OnItemGetData(Item_t *item) override;
    // Export and import rows: Id, Descrizione, Codice; imported rows get new
    // ids and their plain description from the rich text.
    void OnExport(VArchive &ar, Item_t *item, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;

    // Merges the entries of a table open on another database into this one:
    // an entry whose code is already under the same parent is taken as it
    // is, any other is added as the parent's last child. Every source id is
    // mapped to its entry under "TipologieLavoro". 0 when the user stopped
    // or a failure was reported.
    int Copy(VArchiviTipologieLavoroTable &source, VdbTableMaps *maps, int onlySelected, VProgress *progress);
};

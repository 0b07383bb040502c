#pragma once
#include "elenco_export.h"
#include "VElencoPrezziBase.h"

#include <QHash>

class VProgress;

// The prices of one price table of one archive, found by article id. The
// price-list archive keeps one per price table it was asked for.
class ELENCO_EXPORT VElencoPrezziTable : public VElencoPrezziBase {
public:
    explicit VElencoPrezziTable(VdbDatabase *database = nullptr);

    // Loads the prices of price table `idTipologia` (0: the archive's own).
    void Open(long idArchivio, long idTipologia, VProgress *progress = nullptr);
    void Close() override;
    long GetTipologia() const { return m_idTipologia; }

    // Whether the article has a row in this price table.
    int IsArticolo(long idArticolo) const { return m_byArticolo.contains(idArticolo); }
    // Makes the article's row current; 0 when it has none.
    int MoveArticolo(long idArticolo);

protected:
    // Indexes each row by its article as it is loaded.
    void OnNodeGetData(VdbBookmark bm) override;

private:
    using VdbRecordset::Open;
    long m_idTipologia = 0;
    QHash<long, long> m_byArticolo; // article id -> row id
};

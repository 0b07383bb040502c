#pragma once
#include "misure_export.h"
#include "VMisureValoreItem.h"

#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

// The values of one category (1-20) of a measurement archive: a tree of
// values with a code and a rich and a plain description (MisureCategorie).
class MISURE_EXPORT VMisureCategoriaTable : public VdbTreeRecordset<VMisureValoreItem> {
public:
    VMisureCategoriaTable(VdbDatabase *database, int categoria);

    int GetCategoria() const { return m_nCategoria; }
    // After the rich description was set: its plain text goes into the
    // plain column when that was left empty.
    void SetDescrizione();

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_Categoria;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Codice{50};
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};

protected:
    void OnItemGetData(Item_t *item) override;

private:
    int m_nCategoria;
};

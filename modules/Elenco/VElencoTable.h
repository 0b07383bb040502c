#pragma once
#include "elenco_export.h"
#include "VElencoItem.h"

#include "VdbGUIDColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

// The articles of one price list with the chapter rows above them (table
// Elenco): a tree per archive. Rows without prices group the articles.
class ELENCO_EXPORT VElencoTable : public VdbTreeRecordset<VElencoItem> {
public:
    explicit VElencoTable(VdbDatabase *database = nullptr);

    // Code of an item without moving to it.
    QString GetCode(const Item_t *item) const;
    // Loads the rich-text description of the current row.
    void GetText();
    // Plain text of a rich-text description.
    static QString AnalizeDescrizione(const QByteArray &descrizione);

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbLongColumn m_Numero;
    VdbTextColumn m_Codice{50};
    VdbTextColumn m_Sigla{50};
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};
    VdbTextColumn m_UnitaMisura{25};
    VdbLongColumn m_IdCapitolo;
    VdbLongColumn m_IdCapitoloStandard;
    VdbGUIDColumn m_CodeInternal;
};

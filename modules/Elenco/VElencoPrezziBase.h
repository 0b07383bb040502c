#pragma once
#include "elenco_export.h"
#include "VdbDoubleColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbTextColumn.h"

// Rows of the price table ElencoPrezzi: the price of an article in one price
// table, with the number format it is shown in.
class ELENCO_EXPORT VElencoPrezziBase : public VdbRecordset {
public:
    explicit VElencoPrezziBase(VdbDatabase *database = nullptr);

    // Price of the current row; 0 when it has none.
    double GetPrezzo() const { return m_Prezzo.GetValue(); }
    bool IsPrezzoNull() const { return m_Prezzo.IsNull(); }
    QString GetFormato() const { return m_Formato.GetValue(); }
    // The price written with its format; empty when the row has no price.
    QString GetPrezzoText() const;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdArticolo;
    VdbLongColumn m_IdTipologia;
    VdbDoubleColumn m_Prezzo;
    VdbTextColumn m_Formato{50};
};

#pragma once
#include "capitolati_export.h"
#include "VdbListRecordset.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

struct VCapitolatiArtsRevitRifItem {
};

// References that tie articles to the building model (CapitolatiArtsRevitRif).
class CAPITOLATI_EXPORT VCapitolatiArtsRevitRifTable : public VdbListRecordset<VCapitolatiArtsRevitRifItem> {
public:
    explicit VCapitolatiArtsRevitRifTable(VdbDatabase *database = nullptr);

    // The references of one article (0: of every article of the archive).
    int Open(long idArchivio, long idArticolo);
    using VdbRecordset::Open;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdArticolo;
    VdbTextColumn m_Riferimento{0, adLongVarWChar};
};

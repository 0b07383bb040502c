#pragma once
#include "sicurezza_export.h"
#include "VdbListRecordset.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

struct VSicurezzaFasiRevitRifItem {
};

// References that tie phases to the building model (SicurezzaFasiRevitRif).
class SICUREZZA_EXPORT VSicurezzaFasiRevitRifTable : public VdbListRecordset<VSicurezzaFasiRevitRifItem> {
public:
    explicit VSicurezzaFasiRevitRifTable(VdbDatabase *database = nullptr);

    // The references of one phase (0: of every phase of the archive).
    int Open(long idArchivio, long idFase);
    using VdbRecordset::Open;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdFase;
    VdbTextColumn m_Riferimento{0, adLongVarWChar};
};

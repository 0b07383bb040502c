#pragma once
#include "sicurezza_export.h"
#include "VdbListRecordset.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

struct VSicurezzaRischiTipiItem {
};

// The risk types of a database's safety plans (SicurezzaRischiTipi): code,
// name and rich description.
class SICUREZZA_EXPORT VSicurezzaRischiTipiTable : public VdbListRecordset<VSicurezzaRischiTipiItem> {
public:
    explicit VSicurezzaRischiTipiTable(VdbDatabase *database = nullptr);

    // The id of the first type with that code (without regard to case); 0 when none.
    long FindCodice(const QString &codice) const;
    // Loads the rich description of the current row.
    void GetText() { LoadColumn(m_Text); }
    // After the rich description was set.
    void SetText() {}

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbTextColumn m_Codice{50};
    VdbTextColumn m_Nome{250};
    VdbLongBinaryColumn m_Text;
};

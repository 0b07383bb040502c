#pragma once
#include "manutenzione_export.h"
#include "VManutenzioneUTRowsTable.h"

#include "VdbTextColumn.h"

// The units of one maintenance plan (ManutUT), one per unit node of the tree.
class MANUTENZIONE_EXPORT VManutenzioneUTTable : public VManutenzioneUTRowsTable {
public:
    explicit VManutenzioneUTTable(VdbDatabase *database = nullptr);

    VdbTextColumn m_Codice{50};
    VdbTextColumn m_Titolo{250};
};

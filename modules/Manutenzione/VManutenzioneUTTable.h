#pragma once
#include "VManutenzioneUTRowsTable.h"

#include <vdb/VdbTextColumn.h>

// The units of one maintenance plan (ManutUT), one per unit node of the tree.
class VManutenzioneUTTable : public VManutenzioneUTRowsTable {
public:
    explicit VManutenzioneUTTable(VdbDatabase *database = nullptr);

    VdbTextColumn m_Codice{50};
    VdbTextColumn m_Titolo{250};
};

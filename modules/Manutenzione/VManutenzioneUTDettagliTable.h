#pragma once
#include "manutenzione_export.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

struct MANUTENZIONE_EXPORT VManutenzioneUTDettagliItem {
};

// Rows of one detail node of the unit tree (requirements, anomalies,
// interventions): two short texts and a rich description each.
class MANUTENZIONE_EXPORT VManutenzioneUTDettagliTable : public VdbTreeRecordset<VManutenzioneUTDettagliItem> {
public:
    VManutenzioneUTDettagliTable(VdbDatabase *database, const char *table, const char *text1, const char *text2);

    // The rows of tree node idUTTree.
    int Open(long idUTTree, long idArchivio, VProgress *progress = nullptr);
    using VdbRecordset::Open;
    // Loads the description of the current row.
    void GetDescrizione() { LoadColumn(m_Descrizione); }

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdUTTree;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Testo1{250};
    VdbTextColumn m_Testo2{250};
    VdbLongBinaryColumn m_Descrizione;
};

#pragma once
#include "misure_export.h"
#include "VdbDoubleColumn.h"
#include "VdbListRecordset.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

class VProgress;

struct VMisureQuantitaItem {
};

// The quantity rows (formula rows) of a measurement archive
// (MisureQuantita): of one measurement row, or of all of them.
class MISURE_EXPORT VMisureQuantitaTable : public VdbListRecordset<VMisureQuantitaItem> {
public:
    static constexpr int kCategorie = 20;

    explicit VMisureQuantitaTable(VdbDatabase *database = nullptr);

    // The rows of measurement row idMisura (0: every row of the archive).
    int Open(long idArchivio, long idMisura, VProgress *progress = nullptr, int = 0);
    using VdbRecordset::Open;

    // After the rich description (drawing) was set: its plain text goes
    // into the view column.
    void SetDescrizione();
    void SetDisegno();

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdMisura;
    VdbLongColumn m_InsOrder;
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};
    VdbLongBinaryColumn m_Disegno;
    VdbTextColumn m_DisegnoView{250};
    VdbTextColumn m_PartiUguali{250};
    VdbTextColumn m_Lunghezza{250};
    VdbTextColumn m_Larghezza{250};
    VdbTextColumn m_Altezza{250};
    VdbTextColumn m_Formula{250};
    // Null while the module has not computed it.
    VdbDoubleColumn m_Valore;
    VdbLongColumn m_IdZona;
    VdbLongColumn m_IdCategoria[kCategorie];
};

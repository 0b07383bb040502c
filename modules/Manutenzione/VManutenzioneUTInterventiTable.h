#pragma once
#include "manutenzione_export.h"
#include "VManutenzioneUTDettagliTable.h"

// The interventions of the unit nodes (ManutUTInterventi).
class MANUTENZIONE_EXPORT VManutenzioneUTInterventiTable : public VManutenzioneUTDettagliTable {
public:
    explicit VManutenzioneUTInterventiTable(VdbDatabase *database = nullptr)
        : VManutenzioneUTDettagliTable(database, "ManutUTInterventi", "Operatore", "Intervento") {}

    // The text argument is not used by the stand-in.
    int Open(long idUTTree, long idArchivio, const QString *, VProgress *progress = nullptr)
    {
        return VManutenzioneUTDettagliTable::Open(idUTTree, idArchivio, progress);
    }
    using VManutenzioneUTDettagliTable::Open;
};

#pragma once
#include "lumolink_export.h"
#include "CFasiZoneInfo.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class CQrzDocLivInfos;
class SicurezzaTree;
class VSicurezza;
class VSicurezzaFasiZoneTable;

// The zones of a safety generation: zones made from the model's levels,
// the zones of each group phase brought in line with what the run wants,
// and each generated phase's zones passed down to its sub-phases.
class LUMOLINK_EXPORT CSicurezzaZone {
public:
    explicit CSicurezzaZone(VSicurezza *archive);
    ~CSicurezzaZone();

    // Every level becomes a zone of the archive (found by name without
    // regard to case, made when missing); `livelli` maps level id -> zone.
    void CreaZoneDaLivelli(const CQrzDocLivInfos &levels, QHash<QString, long> &livelli);
    // Reads every zone assignment of the archive (state 1).
    void CaricaAssegnazioni();
    // The zones of one phase become `zone`: missing ones added, unwanted
    // ones deleted.
    void AggiornaFase(long idFase, const QList<long> &zone);
    // The zones each generated phase got pass down to the phases below it.
    // Phases outside what the generator made keep theirs.
    void PropagaZone(const SicurezzaTree &tree);
    void Chiudi();

    CFasiZoneInfo &GetInfo() { return m_info; }

private:
    VSicurezza *m_pArchivio;
    std::unique_ptr<VSicurezzaFasiZoneTable> m_assegnazioni;
    CFasiZoneInfo m_info;
};

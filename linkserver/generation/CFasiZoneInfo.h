#pragma once
#include "lumolink_export.h"
#include <QHash>

#include <memory>

// The zone assignments of the phases during a safety generation: phase id
// -> zone id -> the assignment row (its id, 0 when it has none) and its
// state: 1 loaded from the archive, 2 added by this run, 3 loaded and still
// wanted. The row is kept by id rather than by bookmark, so that a row
// deleted meanwhile is never reached through a stale pointer.
class LUMOLINK_EXPORT CFasiZoneInfo {
public:
    struct ZonaFaseInfo {
        long idRiga = 0;
        int state = 0;
    };
    using ZoneMap = QHash<long, ZonaFaseInfo>;

    void RemoveAll() { m_fasi.clear(); }
    // The phase's map; made when missing with `create`, else null.
    ZoneMap *GetZoneMap(long idFase, bool create);
    void SetZone(long idFase, long idZona, const ZonaFaseInfo &info);

private:
    QHash<long, std::shared_ptr<ZoneMap>> m_fasi;
};

#pragma once
#include "capitolati_export.h"
#include "VCapitolatiArticoliTipiInfo.h"

#include "VdbListRecordset.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

#include <QHash>

struct VCapitolatiArticoliTipiItem {
};

// The element types of one specifications archive (CapitolatiTipiElem),
// with a cache of the types by name (without regard to case).
class CAPITOLATI_EXPORT VCapitolatiArticoliTipiTable : public VdbListRecordset<VCapitolatiArticoliTipiItem> {
public:
    explicit VCapitolatiArticoliTipiTable(VdbDatabase *database = nullptr);

    // Loads the types of the archive and fills the cache.
    int Open(long idArchivio, int = 0);
    using VdbRecordset::Open;

    // Non-zero when a type of that name is cached; info then receives it.
    int GetCachedItem(const QString &nome, VCapitolatiArticoliTipiInfo &info) const;
    void AddCachedItem(const VCapitolatiArticoliTipiInfo &info);

    // The recoding rules of the current row.
    void LoadRicodificaInfos(CapitolatiArtTipoCodInfoArray &infos) const;
    // Writes rules into the current row; without them, rewrites the row's
    // own rules in the stream form (dropping what cannot be read).
    void SetRicodificaInfos(const CapitolatiArtTipoCodInfoArray &infos);
    void SetRicodificaInfos();

    // Stream form (frozen): int32 version 1, int32 count, then per rule two strings.
    static QByteArray SaveRicodifica(const CapitolatiArtTipoCodInfoArray &infos);
    static CapitolatiArtTipoCodInfoArray LoadRicodifica(const QByteArray &bytes);

    VdbLongColumn m_IdTipoElem;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Nome{80};
    VdbLongColumn m_Colore;
    VdbLongBinaryColumn m_InfoRicodifica;

private:
    QHash<QString, VCapitolatiArticoliTipiInfo> m_cache;
};

#include "VSicurezza.h"
#include "VSicurezzaFasiTable.h"
#include "VSicurezzaRevitData.h"
#include "VSicurezzaZoneTable.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"

VSicurezza::VSicurezza() = default;
VSicurezza::~VSicurezza() = default;

int VSicurezza::Import(VArchive &, VdbTableMaps *, VProgress *)
{
    return 0; // the stand-in imports nothing
}

int VSicurezza::OnOpenArchive()
{
    auto table = std::make_unique<VSicurezzaFasiTable>(GetDatabase());
    if (!table->Open(GetId()))
        return 0;
    auto zone = std::make_unique<VSicurezzaZoneTable>(GetDatabase());
    zone->Open(GetId());
    m_fasi = std::move(table);
    m_zone = std::move(zone);
    return 1;
}

void VSicurezza::OnCloseArchive()
{
    m_zone.reset();
    m_fasi.reset();
}

int VSicurezza::LoadRevitData(VdbDatabase *database, long idArchivio, VSicurezzaRevitData &data)
{
    data.Azzera();
    QByteArray bytes;
    if (!database || !database->Lookup(bytes, QStringLiteral("[Data]"), QStringLiteral("[SicurezzaRevitData]"),
                                       QStringLiteral("[IdArchivio]=?"), {qlonglong(idArchivio)}))
        return 0;
    return data.Load(bytes) ? 1 : 0;
}

void VSicurezza::SaveRevitData(VdbDatabase *database, long idArchivio, const VSicurezzaRevitData &data)
{
    // The new record is in place before the old one goes, in one transaction.
    VdbTransaction trans(database);
    const QByteArray bytes = data.Save();
    if (!database->Update(bytes, QStringLiteral("[Data]"), QStringLiteral("[SicurezzaRevitData]"), QStringLiteral("[IdArchivio]=?"),
                          {qlonglong(idArchivio)}))
        database->Execute(QStringLiteral("INSERT INTO [SicurezzaRevitData] ([IdArchivio],[Data]) VALUES (?,?)"),
                          {qlonglong(idArchivio), bytes});
    trans.CommitTrans();
}

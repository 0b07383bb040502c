/*
 * Holds the working data of an open measurement archive: its measurement table, its category and
 * zone tables, and the price lists it uses. Open comes first; categories, zones and price lists
 * are then loaded on first request and kept. GetElenco leads to the internal list for the
 * archive's own id and to attached lists for others, with MisureElenchi as the record of what is
 * attached. Refresh drops the price lists only, so the next request opens them again.
 */
#include "VMisure.h"
#include "VModuleTables.h"
#include "VMisureCalcolate.h"
#include "VMisureCategoriaTable.h"
#include "VMisureCategorieNomiTable.h"
#include "VMisureRevitData.h"
#include "VMisureTable.h"
#include "VMisureZoneTable.h"

#include "VArchivi.h"
#include "VElenco.h"

#include "VdbDatabase.h"
#include "VdbTransaction.h"
#include "VResourceLanguage.h"

namespace {
enum { txtPrezzarioInterno = 120 };
const QString kFormatoPrezzo = QStringLiteral("€ #.##0,00");
const QString kFormatoQuantita = QStringLiteral("#.##0,00");
} // namespace

VMisure::VMisure(VArchivi *archivio)
    : m_pArchivio(archivio)
{
}

VMisure::~VMisure()
{
    for (auto &elenco : m_elenchi)
        elenco->Close();
    if (m_interno)
        m_interno->Close();
}

VdbDatabase *VMisure::GetDatabase() const
{
    return m_pArchivio->GetDatabase();
}

long VMisure::GetId() const
{
    return m_pArchivio->GetId();
}

int VMisure::Open()
{
    VdbDatabase *db = GetDatabase();
    auto table = std::make_unique<VMisureTable>(this, db);
    // A failure returns 0 before any member is set.
    if (!table->Open(GetId()))
        return 0;
    m_table = std::move(table);
    m_calcolate = std::make_unique<VMisureCalcolate>(this);
    m_nomi = std::make_unique<VMisureCategorieNomiTable>(db, GetId());
    // An archive without a MisureInfo row keeps the value 0.
    int sblocca = 0;
    db->Lookup(sblocca, QStringLiteral("[SbloccaVincoli]"), QStringLiteral("[MisureInfo]"), QStringLiteral("[IdArchivio]=?"),
               {qlonglong(GetId())});
    m_nSbloccaVincoli = sblocca;
    return 1;
}

VMisureCategoriaTable *VMisure::GetCategoriaTable(int n)
{
    if (n < 1 || n > kCategorie)
        return nullptr;
    // Categories count from 1 and slots from 0: n = 1 uses slot 0.
    auto &table = m_categorie[size_t(n - 1)];
    if (!table) {
        auto t = std::make_unique<VMisureCategoriaTable>(GetDatabase(), n);
        t->Open(GetId());
        table = std::move(t);
    }
    return table.get();
}

VMisureZoneTable *VMisure::GetZoneTable()
{
    if (!m_zone) {
        auto t = std::make_unique<VMisureZoneTable>(GetDatabase());
        t->Open(GetId());
        m_zone = std::move(t);
    }
    return m_zone.get();
}

VElenco *VMisure::GetElencoInterno()
{
    if (m_interno)
        return m_interno.get();
    VdbDatabase *db = GetDatabase();
    long present = 0;
    // The internal list is stored under the measurement archive's own id. Its ElencoInfo row is
    // added on first use, so this getter can write to the database.
    if (!db->Lookup(present, QStringLiteral("[IdArchivio]"), QStringLiteral("[ElencoInfo]"), QStringLiteral("[IdArchivio]=?"),
                    {qlonglong(GetId())})) {
        db->Execute(QStringLiteral("INSERT INTO [ElencoInfo] ([IdArchivio],[NomePrezzi],[IdTipologiaDefault],[FormatoPrezzo],"
                                   "[FormatoQuantita],[OpzioniCopia]) VALUES (?,?,0,?,?,?)"),
                    {qlonglong(GetId()), VResourceLanguage(QStringLiteral("Misure")).LoadString(txtPrezzarioInterno),
                     kFormatoPrezzo, kFormatoQuantita, VElenco::kCopiaDefault});
    }
    auto elenco = std::make_unique<VElenco>();
    // A list that fails to open isn't kept, so the next call tries again.
    if (!elenco->Open(db, GetId(), 1))
        return nullptr;
    m_interno = std::move(elenco);
    return m_interno.get();
}

bool VMisure::IsAttached(long idArchivio) const
{
    long id = 0;
    return GetDatabase()->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[MisureElenchi]"),
                                 QStringLiteral("[IdArchivio]=? AND [IdElenco]=?"), {qlonglong(GetId()), qlonglong(idArchivio)});
}

VElenco *VMisure::GetElenco(long idArchivio)
{
    if (idArchivio == 0)
        return nullptr;
    // In archive 12, id 12 gives the internal list, while id 30 needs a MisureElenchi row linking
    // 12 to 30.
    if (idArchivio == GetId())
        return GetElencoInterno();
    // A list already open is returned without looking up its link again.
    if (const auto it = m_elenchi.constFind(idArchivio); it != m_elenchi.cend())
        return it->get();
    if (!IsAttached(idArchivio))
        return nullptr;
    auto elenco = std::make_shared<VElenco>();
    if (!elenco->Open(GetDatabase(), idArchivio, 1))
        return nullptr;
    m_elenchi.insert(idArchivio, elenco);
    return elenco.get();
}

void VMisure::AddElenco(long idArchivio)
{
    if (idArchivio == 0 || idArchivio == GetId() || IsAttached(idArchivio))
        return;
    // Only an existing archive of type 0 is attached; an unknown id or another type ends here
    // without a change.
    int type = -1;
    if (!GetDatabase()->Lookup(type, QStringLiteral("[Type]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                               {qlonglong(idArchivio)})
        || type != 0)
        return;
    GetDatabase()->Execute(QStringLiteral("INSERT INTO [MisureElenchi] ([IdArchivio],[IdElenco]) VALUES (?,?)"),
                           {qlonglong(GetId()), qlonglong(idArchivio)});
}

void VMisure::Refresh()
{
    // Pointers handed out earlier by GetElenco or GetElencoInterno must not be used after this;
    // callers have to ask again.
    for (auto &elenco : m_elenchi)
        elenco->Close();
    m_elenchi.clear();
    if (m_interno) {
        m_interno->Close();
        m_interno.reset();
    }
}

void VMisure::SetSbloccaVincoli(int sblocca)
{
    VdbDatabase *db = GetDatabase();
    // A false result from Update is taken to mean there is no row yet, so one is inserted.
    if (!db->Update(sblocca, QStringLiteral("[SbloccaVincoli]"), QStringLiteral("[MisureInfo]"), QStringLiteral("[IdArchivio]=?"),
                    {qlonglong(GetId())}))
        db->Execute(QStringLiteral("INSERT INTO [MisureInfo] ([IdArchivio],[SbloccaVincoli]) VALUES (?,?)"), {qlonglong(GetId()), sblocca});
    m_nSbloccaVincoli = sblocca;
}

int VMisure::LoadRevitData(VdbDatabase *database, long idArchivio, VMisureRevitData &data)
{
    // Cleared first, so that no earlier content remains when the archive has no stored block. The
    // result is 1 only if a block was found and Load accepted it.
    data.Azzera();
    QByteArray bytes;
    return VModuleTables::LoadBlock(database, QStringLiteral("MisureRevitData"), idArchivio, bytes) && data.Load(bytes) ? 1 : 0;
}

void VMisure::SaveRevitData(VdbDatabase *database, long idArchivio, const VMisureRevitData &data)
{
    // The block name must be the one LoadRevitData asks for.
    VModuleTables::SaveBlock(database, QStringLiteral("MisureRevitData"), idArchivio, data.Save());
}

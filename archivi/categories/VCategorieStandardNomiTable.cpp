/*
 * Reads and writes the name rows of the subdivisions, either through a cache or directly on the
 * open table. With the cache, CacheReload opens the table, reads it, fills the gaps with default
 * names and closes it again, so later reads touch only m_cache. SetCategoriaName writes through a
 * second recordset of its own, then reloads the cache and tells s_Sink.
 */
#include "VCategorieStandardNomiTable.h"

#include "VArchiviResource.h"

#include "VArchive.h"
#include "VException.h"

namespace {
constexpr int kNomiMsgNome = 8020;
constexpr int kNomiMsgNomeBreve = 8021;
constexpr int kNomiCount = 20;
} // namespace

VSinkServer VCategorieStandardNomiTable::s_Sink;

VCategorieStandardNomiTable::VCategorieStandardNomiTable(VdbDatabase *database) : VdbRecordset(database)
{
    SetOpenTable(QStringLiteral("CategorieStandardNomi"), 1);
    AddColumn(m_IdNome, "IdNome");
    SetIdName(QStringLiteral("IdNome"));
    AddColumn(m_Suddivisione, "Suddivisione");
    AddColumn(m_Nome, "Nome");
    AddColumn(m_NomeBreve, "NomeBreve");
}

VCategorieStandardNomiTable::~VCategorieStandardNomiTable()
{
    Close();
}

QString VCategorieStandardNomiTable::GetDefaultCategoriaNome(unsigned char n)
{
    // The name shows n + 1, so subdivision 0 is numbered 1 and subdivision 19 is numbered 20.
    return n < kNomiCount ? VArchiviResource().LoadString(kNomiMsgNome).arg(n + 1) : QString();
}

QString VCategorieStandardNomiTable::GetDefaultCategoriaNomeBreve(unsigned char n)
{
    return n < kNomiCount ? VArchiviResource().LoadString(kNomiMsgNomeBreve).arg(n + 1) : QString();
}

void VCategorieStandardNomiTable::Open(int useCache)
{
    m_bUseCache = useCache;
    SetOpenFilter(QString());
    if (useCache) {
        CacheReload();
        return;
    }
    if (IsOpen())
        Close();
    VdbRecordset::Open();
}

void VCategorieStandardNomiTable::CacheReload()
{
    m_cache.clear();
    // Without the cache the map just stays empty, so SetCategoriaName can call this in both modes.
    if (!m_bUseCache)
        return;
    if (IsOpen())
        Close();
    VdbRecordset::Open();
    for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNext(bm)) {
        MoveBookmark(bm);
        m_cache.insert(m_Suddivisione.GetValue(),
                       {m_IdNome.GetValue(), m_Suddivisione.GetValue(), m_NomeBreve.GetValue(), m_Nome.GetValue()});
    }
    for (unsigned char n = 0; n < kNomiCount; ++n) {
        if (m_cache.contains(n))
            continue;
        // The id stays 0 unless Update succeeds. When the row cannot be written, the default names
        // still enter the cache, so readers find an entry for each of the twenty subdivisions.
        TCache entry{0, n, GetDefaultCategoriaNomeBreve(n), GetDefaultCategoriaNome(n)};
        try {
            AddNewLast(0);
            m_Suddivisione = n;
            m_Nome = entry.nome;
            m_NomeBreve = entry.nomeBreve;
            entry.id = Update();
        } catch (const VException &) {
            CancelUpdate();
        }
        m_cache.insert(n, entry);
        s_Sink.SinkAdvise(qintptr(n));
    }
    Close();
}

int VCategorieStandardNomiTable::GetCategoriaName(unsigned char n, TCache &out)
{
    // With the cache a missing n gives 0, for instance 20; without it the same n gives 1 with
    // empty default names.
    if (m_bUseCache) {
        const auto it = m_cache.constFind(n);
        if (it == m_cache.cend())
            return 0;
        out = it.value();
        return 1;
    }
    try {
        if (!IsOpen())
            VdbRecordset::Open();
        for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNext(bm)) {
            MoveBookmark(bm);
            if (m_Suddivisione.GetValue() == n) {
                out = {m_IdNome.GetValue(), n, m_NomeBreve.GetValue(), m_Nome.GetValue()};
                return 1;
            }
        }
        // No row was found: the defaults go out with id 0 and, unlike in CacheReload, no row is
        // created.
        out = {0, n, GetDefaultCategoriaNomeBreve(n), GetDefaultCategoriaNome(n)};
        return 1;
    } catch (const VException &) {
        return 0;
    }
}

int VCategorieStandardNomiTable::SetCategoriaName(unsigned char n, TCache &in)
{
    int result = 1;
    try {
        // A separate recordset leaves the position and open state of this one alone, which matters
        // in cache mode, where this table stays closed.
        VCategorieStandardNomiTable other(GetDatabase());
        other.Open(0);
        VdbBookmark found;
        for (VdbBookmark bm = other.GetFirst(); !bm.IsNull() && found.IsNull(); bm = other.GetNext(bm)) {
            other.MoveBookmark(bm);
            if (other.m_Suddivisione.GetValue() == n)
                found = bm;
        }
        // The row is edited when n has one and added otherwise, so saving the same subdivision
        // twice through here does not make a second row.
        if (found.IsNull()) {
            other.AddNewLast(0);
            other.m_Suddivisione = n;
        } else {
            other.MoveBookmark(found);
            other.Edit();
        }
        other.m_Nome = in.nome;
        other.m_NomeBreve = in.nomeBreve;
        in.id = other.Update();
        in.suddivisione = n;
    } catch (const VException &) {
        result = 0;
    }
    CacheReload();
    s_Sink.SinkAdvise(qintptr(n));
    return result;
}

void VCategorieStandardNomiTable::OnExport(VArchive &ar, void *)
{
    ar << quint8(m_Suddivisione.GetValue()) << m_Nome << m_NomeBreve;
}

void VCategorieStandardNomiTable::OnImport(unsigned, VArchive &ar, VdbTableMaps *)
{
    // Read into a quint8 first because the stream holds a raw byte, as OnExport wrote it; the
    // order of the fields must match there.
    quint8 n = 0;
    ar >> n >> m_Nome >> m_NomeBreve;
    m_Suddivisione = n;
    Update();
}

long VCategorieStandardNomiTable::OnCopy(VdbRecordset &source, VdbTableMaps *)
{
    auto &from = static_cast<VCategorieStandardNomiTable &>(source);
    // The id is not copied: Update returns the one the new row gets here.
    m_Suddivisione = from.m_Suddivisione;
    m_Nome = from.m_Nome.GetValue();
    m_NomeBreve = from.m_NomeBreve.GetValue();
    return Update();
}

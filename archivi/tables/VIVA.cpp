/*
 * Keeps the VAT rates of a database in memory for lookups and moves them between databases and
 * files. Load fills m_list in table order and m_index with each id's position in it, so the two
 * must change together. The file and copy work is done by shared templates that take the table
 * classes as parameters. After a successful import or copy s_Sink tells the listeners, and Import
 * first reloads its own list.
 */
#include "VIVA.h"
#include "VArchiviCopyMap.h"
#include "VArchiviReferenceFileList_p.h"
#include "VIVATable.h"
#include "VIVATableUpgrade.h"

#include "VdbDatabase.h"
#include "VdbTableMaps.h"
#include "VdbTransaction.h"
#include "VArchive.h"
#include "VByteBuffer.h"
#include "VException.h"

namespace {

const QString kIvaTable = QStringLiteral("Iva");
constexpr int kIvaMsgBadSign = 15425;
constexpr int kIvaMsgBadVersion = 15426;

} // namespace

const char *const VIVA::s_lpszFileSign = "Quarzel IVA";
VSinkServer VIVA::s_Sink;

VIVA::VIVA(VdbDatabase *database) : m_pDatabase(database) {}

VIVA::~VIVA() = default;

void VIVA::Load(VdbDatabase *database)
{
    m_pDatabase = database;
    // Cleared before the null test, so loading without a database leaves an empty list and no
    // rates of the previous one.
    RemoveAll();
    if (!m_pDatabase)
        return;
    VIVATable table(m_pDatabase);
    table.Open();
    for (auto *item = table.GetFirst(); item; item = item->GetNext()) {
        table.MoveItem(item);
        // The size before the append is the position the rate is about to take: the first rate
        // gets 0, the second 1.
        m_index.insert(item->GetId(), int(m_list.size()));
        m_list.append(IVA(item->GetId(), table.m_Codice.GetValue(), table.m_DescrizioneView.GetValue(),
                          table.m_Aliquota.GetValue()));
    }
}

void VIVA::Load()
{
    Load(m_pDatabase);
}

void VIVA::RemoveAll()
{
    m_list.clear();
    m_index.clear();
}

const VIVA::IVA &VIVA::Get(int index) const
{
    if (index < 0 || index >= m_list.size())
        VThrowGenericException(QStringLiteral("Indice non valido / Invalid index: %1").arg(index));
    return m_list.at(index);
}

int VIVA::Lookup(long id, IVA &out) const
{
    // The hash gives the position directly; the list is not searched.
    const auto it = m_index.constFind(id);
    if (it == m_index.cend())
        return 0;
    out = m_list.at(it.value());
    return 1;
}

long VIVA::FindByCode(const QString &code) const
{
    // Searches in list order and stops at the first match, so a code given as "iva22" finds
    // "IVA22".
    for (const IVA &iva : m_list)
        if (iva.Codice.compare(code, Qt::CaseInsensitive) == 0)
            return iva.Id;
    return 0;
}

void VIVA::GetDescrizione(long id, VByteBuffer &buffer) const
{
    // The list holds only the plain text of the description, so the rich text is fetched from the
    // database on each call.
    QByteArray bytes;
    if (m_pDatabase && m_pDatabase->Lookup(bytes, QStringLiteral("[Descrizione]"), QStringLiteral("[Iva]"),
                                           QStringLiteral("[Id]=?"), {qlonglong(id)}))
        buffer.Set(bytes);
}

int VIVA::Export(VArchive &ar, VProgress *progress, const QString &selection, long idArchivio)
{
    return VArchiviReferenceFile_p::ExportList<VIVATable>(m_pDatabase, ar, s_lpszFileSign, s_nFileVersion, progress,
                                                           selection, idArchivio);
}

int VIVA::Import(VArchive &ar, VProgress *progress, QHash<long, long> *ids)
{
    if (!VArchiviReferenceFile_p::ImportList<VIVATable, VIVATableUpgrade>(
            m_pDatabase, ar, s_lpszFileSign, s_nFileVersion, kIvaMsgBadSign, kIvaMsgBadVersion, progress, kIvaTable, ids))
        return 0;
    // The rows changed in the database, not in m_list. Reloading comes before the notice so that a
    // listener which reads this object sees the new rates.
    Load();
    s_Sink.SinkAdvise(reinterpret_cast<qintptr>(this));
    return 1;
}

int VIVA::ExportFile(const QString &path)
{
    return VArchiviReferenceFile_p::ExportFile(path, [this](VArchive &ar) { return Export(ar, nullptr); });
}

int VIVA::ImportFile(const QString &path)
{
    // Passes no progress object and no id map, so the caller learns only whether the import
    // worked.
    return VArchiviReferenceFile_p::ImportFile(path, [this](VArchive &ar) { return Import(ar, nullptr); });
}

int VIVA::Copy(VdbDatabase *target, long, VdbDatabase *source, long sourceArchive, const QString &selection,
               VArchiviCopyMap *map, VProgress *progress)
{
    const int copied = VArchiviReferenceFile_p::CopyList<VIVA, VIVATable>(target, source, sourceArchive, selection, map,
                                                                          progress, kIvaTable, QStringLiteral("IVA"));
    // There is no VIVA object in this static method, so the notice carries 0 instead of a pointer.
    // A VIVA already loaded from target keeps its old list until Load is called.
    if (copied)
        s_Sink.SinkAdvise(qintptr(0));
    return copied;
}

/*
 * Keeps one list of highlighters in memory and exchanges such lists through streams or between
 * archives. Load sets the database, archive and list type that Add later writes to, and fills
 * m_list together with m_index, which maps an id to its position in m_list. Positions stay right
 * because the list only grows at the end or is cleared whole. The static methods work on the
 * database directly and leave a loaded list untouched.
 */
#include "VEvidenziatori.h"
#include "VArchiviCopyMap.h"
#include "VArchiviReferenceFile_p.h"
#include "VEvidenziatoriTable.h"

#include "VdbDatabase.h"
#include "VArchive.h"
#include "VException.h"

namespace {
constexpr qint32 kEvzVersion = 100;
const QString kEvzTable = QStringLiteral("Evidenziatori");
} // namespace

VEvidenziatori::~VEvidenziatori() = default;

void VEvidenziatori::Load(VdbDatabase *database, long idArchivio, unsigned char listType)
{
    RemoveAll();
    m_pDatabase = database;
    m_idArchivio = idArchivio;
    m_listType = listType;
    if (!database)
        return;
    try {
        VEvidenziatoriTable table(database);
        table.Open(idArchivio, listType);
        for (VdbBookmark bm = table.GetFirst(); !bm.IsNull(); bm = table.GetNext(bm)) {
            table.MoveBookmark(bm);
            Evidenziatore e;
            table.GetEvidenziatore(e);
            // Entered before the append, when the size is the position the item is about to take:
            // the first row gets 0.
            m_index.insert(e.Id, int(m_list.size()));
            m_list.append(e);
        }
    } catch (const VException &) {
    }
}

void VEvidenziatori::RemoveAll()
{
    m_list.clear();
    m_index.clear();
}

// Needs an earlier Load for the database and list. The list in memory is touched only after the
// row is stored and read back, so an exception from the table leaves it unchanged.
int VEvidenziatori::Add(Evidenziatore &item)
{
    try {
        VEvidenziatoriTable table(m_pDatabase);
        table.Open(m_idArchivio, m_listType);
        table.AddNewLast(0);
        table.SetEvidenziatore(item);
        const long id = table.Update();
        // Reading the saved row back gives the caller the new id and the values as the table holds
        // them.
        table.Move(id);
        Evidenziatore stored;
        table.GetEvidenziatore(stored);
        item = stored;
        m_index.insert(stored.Id, int(m_list.size()));
        m_list.append(stored);
        return int(m_list.size()) - 1;
    } catch (const VException &) {
        return -1;
    }
}

int VEvidenziatori::Find(const QString &name) const
{
    for (int i = 0; i < m_list.size(); ++i)
        if (m_list.at(i).Nome.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int VEvidenziatori::Lookup(long id, Evidenziatore &out) const
{
    const auto it = m_index.constFind(id);
    if (it == m_index.cend())
        return 0;
    out = m_list.at(it.value());
    return 1;
}

int VEvidenziatori::IsVisible(long id) const
{
    const auto it = m_index.constFind(id);
    return it == m_index.cend() ? 1 : m_list.at(it.value()).Visible;
}

int VEvidenziatori::IsLock(long id) const
{
    const auto it = m_index.constFind(id);
    return it == m_index.cend() ? 1 : m_list.at(it.value()).Lock;
}

int VEvidenziatori::IsPrint(long id) const
{
    const auto it = m_index.constFind(id);
    return it == m_index.cend() ? 1 : m_list.at(it.value()).Print;
}

int VEvidenziatori::IsHidden() const
{
    for (const Evidenziatore &e : m_list)
        if (!e.Visible)
            return 1;
    return 0;
}

// Needs no Load: one row with Visible 0 is enough, and its id is not used. A failed query counts
// as nothing hidden.
int VEvidenziatori::IsHidden(VdbDatabase *database, long idArchivio, unsigned char listType)
{
    if (!database)
        return 0;
    try {
        long id = 0;
        return database->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Evidenziatori]"),
                                QStringLiteral("[IdArchivio]=? AND [ListType]=? AND [Visible]=0"),
                                {qlonglong(idArchivio), int(listType)})
                   ? 1
                   : 0;
    } catch (const VException &) {
        return 0;
    }
}

int VEvidenziatori::Export(VArchive &ar, VdbDatabase *database, long idArchivio, unsigned char listType)
{
    try {
        VEvidenziatoriTable table(database);
        table.Open(idArchivio, listType);
        ar << kEvzVersion;
        return table.Export(ar, 0, nullptr, nullptr, 0);
    } catch (const VException &) {
        return 0;
    }
}

// Reads the version number that Export puts before the rows and stops before the first row when it
// is not 100. The id pairs go to ids only after the table import succeeded, so a refused stream
// adds none.
int VEvidenziatori::Import(VArchive &ar, VdbDatabase *database, long idArchivio, unsigned char listType,
                           QHash<long, long> &ids)
{
    try {
        VEvidenziatoriTable table(database);
        table.Open(idArchivio, listType);
        qint32 version = 0;
        ar >> version;
        if (version != kEvzVersion)
            return 0;
        VdbTableMaps maps;
        if (!table.Import(unsigned(version), ar, &maps))
            return 0;
        VArchiviReferenceFile_p::CopyPairs(maps, kEvzTable, ids);
        return 1;
    } catch (const VException &) {
        return 0;
    }
}

int VEvidenziatori::Copy(VdbDatabase *target, long targetArchive, VdbDatabase *source, long sourceArchive,
                         unsigned char listType, VArchiviCopyMap *map)
{
    try {
        // Two recordsets are needed even within one database, as each is opened on its own
        // archive's list.
        VEvidenziatoriTable from(source), to(target);
        from.Open(sourceArchive, listType);
        to.Open(targetArchive, listType);
        to.Copy(from, map);
        return 1;
    } catch (const VException &) {
        return 0;
    }
}

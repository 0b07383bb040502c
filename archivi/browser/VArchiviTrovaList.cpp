/*
 * Finds archives by name pattern and type, lets an installed window pick one, and opens it. Search
 * fills the hit list from the live rows, Pick reads the chosen row again and sets the public
 * result fields, and VArchiviTrova opens the archive from those fields. The window function must
 * therefore report success only after a successful Pick. Search and Pick catch database errors
 * themselves: Search keeps the hits it has, Pick treats the error as no archive.
 */
#include "VArchiviTrovaList.h"
#include "VArchiviBrowserResource.h"

#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviNames.h"
#include "VArchiviOpenCommon.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"
#include "VArchiviValues.h"
#include "VDate.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"

#include <QSqlQuery>
#include <memory>

namespace {
enum { trovaUnknownType = 15250, trovaNotFound = 15259, trovaAllTypes = 15262, trovaFolder = 15266 };

VArchiviTrovaList::Runner &trovaRunner()
{
    static VArchiviTrovaList::Runner r;
    return r;
}
} // namespace

VArchiviTrovaList::VArchiviTrovaList(VdbDatabase *database) : m_pDatabase(database) {}

QList<VArchiviTrovaList::TypeEntry> VArchiviTrovaList::TypeEntries()
{
    QList<TypeEntry> entries{{255, VArchiviBrowserString(trovaAllTypes)}};
    // Numbers without a registered kind are skipped, so the entries may have gaps.
    for (int type = 0; type <= 16; ++type)
        if (VArchiviCreate *kind = VArchiviCreate::Find(type))
            entries.append({type, kind->GetName()});
    return entries;
}

void VArchiviTrovaList::Search(const QString &pattern, int type)
{
    // Cleared before the check, so a search without a database shows none of the former hits.
    m_hits.clear();
    if (!m_pDatabase)
        return;
    try {
        VArchiviTable table(m_pDatabase);
        // With one type chosen, the 250 and 251 rows are loaded as well, so folders can be hits
        // and the parents needed for the path are in the table.
        if (type == 255)
            table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        else
            table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo, QStringLiteral("([Type]=? OR [Type]=250 OR [Type]=251)"),
                       {type});
        // Turns the pattern into LIKE form: "rel*20?" becomes "rel%20_".
        QString like = pattern;
        like.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
        QSqlQuery q = m_pDatabase->Query(QStringLiteral("SELECT [Id] FROM [Dedezov] WHERE [Name] LIKE ? AND %1")
                                             .arg(VArchiviTable::FormatOpenFilterDelete(VArchiviTable::TOpenLive)),
                                         {like});
        while (q.next()) {
            const long id = long(q.value(0).toLongLong());
            VArchiviTable::Item_t *item = table.Get(id);
            // The query matches names of every type; a row outside the table's type filter is
            // dropped here.
            if (!item)
                continue;
            Hit hit;
            hit.id = id;
            const int t = int(item->m_nType);
            hit.folder = t == VArchiviTable::typeFolder;
            hit.name = hit.folder ? item->m_strName : item->m_strName + QLatin1Char('.') + VArchiviExtension(t);
            hit.image = hit.folder ? 0 : t + 3;
            // Walks upwards and prepends, so an archive in B inside A gets "A\B\".
            for (VArchiviTable::Item_t *p = item->GetParent(); p; p = p->GetParent())
                hit.path.prepend(p->m_strName + QLatin1Char('\\'));
            hit.shownName = item->m_strName;
            // Drops the last separator; an empty path has none to drop.
            hit.shownPath = VArchiviShownPath(hit.path.chopped(hit.path.isEmpty() ? 0 : 1));
            VArchiviCreate *kind = VArchiviCreate::Find(t);
            hit.typeText = kind ? kind->GetName() : VArchiviBrowserString(trovaUnknownType);
            // The row must be current before its creation date is read from the table's column.
            table.MoveItem(item);
            hit.date = VDate(table.m_Creation.GetValue(), VDateShort());
            m_hits.append(hit);
        }
    } catch (const VException &) {
        // The hits found so far stay.
    }
}

bool VArchiviTrovaList::Pick(int index)
{
    if (index < 0 || index >= m_hits.size())
        return false;
    // The row is read again because it may have changed since the search; only the path comes from
    // the hit. The result fields are set together on success and otherwise stay as they were.
    const Hit &hit = m_hits.at(index);
    long type = -1;
    QString name;
    try {
        VArchiviTable table(m_pDatabase);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
        if (VArchiviTable::Item_t *item = table.Get(hit.id)) {
            type = item->m_nType;
            name = item->m_strName;
            if (type != VArchiviTable::typeFolder) {
                m_lId = hit.id;
                m_lLavoro = VArchiviGetLavoro(&table, hit.id);
                m_lType = type;
                m_strName = name;
                m_strPath = hit.path;
                return true;
            }
        }
    } catch (const VException &) {
    }
    // A folder, a missing row and a database error all end in this message.
    VPrompt::Current().MessageBox(VArchiviBrowserString(trovaFolder), VPrompt::MB_ICONEXCLAMATION);
    return false;
}

bool VArchiviTrovaList::DoModal()
{
    return trovaRunner() && trovaRunner()(*this);
}

void VArchiviTrovaList::SetRunner(Runner runner)
{
    trovaRunner() = std::move(runner);
}

VArchivi *VArchiviTrova(VdbDatabase *database)
{
    if (!VArchiviHaveKinds(15200))
        return nullptr;
    // From here on the returned database counts, not the one passed in.
    database = VArchiviOpenDatabase(database);
    if (!database)
        return nullptr;
    VArchiviTrovaList find(database);
    if (!find.DoModal())
        return nullptr;
    if (VArchiviGetNoRif(*find.m_pDatabase, find.m_lId, int(find.m_lType))) {
        VPrompt::Current().MessageBox(VArchiviResource().LoadString(15003), VPrompt::MB_ICONEXCLAMATION);
        return nullptr;
    }
    VArchiviCreate *kind = VArchiviCreate::Find(int(find.m_lType));
    if (!kind || !kind->IsSupported(find.m_pDatabase))
        return nullptr;
    // Owned here until the release at the end, so a failure on the way frees the archive.
    std::unique_ptr<VArchivi> archive(kind->Create());
    if (!archive)
        return nullptr;
    try {
        archive->SetMainType(int(find.m_lType));
        if (!archive->SetOpen(find.m_pDatabase, find.m_lId, find.m_lLavoro, int(find.m_lType),
                              VArchiviMakePath(find.m_strPath, find.m_strName, VArchiviExtension(int(find.m_lType))), 0))
            return nullptr;
    } catch (const VException &e) {
        e.ReportError();
        return nullptr;
    }
    return archive.release();
}

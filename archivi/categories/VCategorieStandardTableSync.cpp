/*
 * Finds the counterpart of a source category, by code when the databases differ, and then passes
 * it through Exist, so a row that is there but not pertinent gives 0. Between calls it keeps two
 * lazily opened tables and one pertinence set per subdivision, so pertinence changed after a set
 * was read goes unnoticed by the same object.
 */
#include "VCategorieStandardTableSync.h"
#include "VCategorieStandardTable.h"

#include "VArchivi.h"

#include "VdbDatabase.h"

VCategorieStandardTableSync::VCategorieStandardTableSync(VdbDatabase *source, VArchivi *target)
    : m_pSourceDatabase(source), m_pTargetArchive(target),
      m_bSameDatabase(source && target && target->GetDatabase() && source->IsSame(*target->GetDatabase()))
{
}

VCategorieStandardTableSync::~VCategorieStandardTableSync() = default;

VCategorieStandardTable &VCategorieStandardTableSync::Source()
{
    if (!m_pSource) {
        m_pSource = std::make_unique<VCategorieStandardTable>(m_pSourceDatabase);
        m_pSource->Open();
    }
    return *m_pSource;
}

VCategorieStandardTable &VCategorieStandardTableSync::Target()
{
    if (!m_pTarget) {
        m_pTarget = std::make_unique<VCategorieStandardTable>(m_pTargetArchive->GetDatabase());
        m_pTarget->Open();
    }
    return *m_pTarget;
}

bool VCategorieStandardTableSync::Exist(long id, unsigned char n)
{
    // A subdivision of 20 or more ends here, before it can index either array.
    if (n >= m_exist.size() || !m_pTargetArchive)
        return false;
    if (!m_loaded[n]) {
        VCategorieStandardTable::LoadPertinenza(m_pTargetArchive->GetDatabase(), m_pTargetArchive->GetId(), m_exist[n]);
        m_loaded[n] = true;
    }
    return m_exist[n].IsExist(id);
}

long VCategorieStandardTableSync::Lookup(long id, unsigned char n)
{
    if (id == 0 || !m_pTargetArchive)
        return 0;
    if (m_bSameDatabase)
        return Exist(id, n) ? id : 0;
    VCategorieStandardTable &source = Source();
    const VdbBookmark there = source.GetBookmark(id);
    if (there.IsNull())
        return 0;
    VCategorieStandardTable &target = Target();
    // Target() is open on all subdivisions, where one code may occur several times, so n has to go
    // with it.
    const VdbBookmark here = target.FindCodice(source.GetBufferedCodice(there), n);
    if (here.IsNull())
        return 0;
    const long found = target.GetId(here);
    return Exist(found, n) ? found : 0;
}

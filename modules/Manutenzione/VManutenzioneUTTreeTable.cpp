#include "VManutenzioneUTTreeTable.h"

#include <vdb/VdbDatabase.h>

VManutenzioneUTTreeTable::VManutenzioneUTTreeTable(VdbDatabase *database)
    : VdbTreeRecordset<VManutenzioneUTTreeTableItem>(database)
{
    AddColumnId(m_IdUTTree, "IdUTTree");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Tipologia, "Tipologia");
    AddColumn(m_Titolo, "Titolo");
    AddColumn(m_Dotazione, "Dotazione");
    AddColumn(m_CodeInternal, "CodeInternal");
    AddColumn(m_CodeOrigin, "CodeOrigin");
    SetOpenTable(QStringLiteral("ManutUTTree"));
}

int VManutenzioneUTTreeTable::Open(long idArchivio, VProgress *progress, int)
{
    m_byCode.clear();
    return VdbTreeRecordset<VManutenzioneUTTreeTableItem>::Open(idArchivio, progress);
}

void VManutenzioneUTTreeTable::Close()
{
    m_byCode.clear();
    VdbTreeRecordset<VManutenzioneUTTreeTableItem>::Close();
}

void VManutenzioneUTTreeTable::OnItemGetData(Item_t *item)
{
    item->tipologia = m_Tipologia.GetValue();
    const QUuid code = m_CodeInternal.GetValue();
    if (!code.isNull())
        m_byCode.insert(code, m_IdUTTree.GetValue());
}

VdbBookmark VManutenzioneUTTreeTable::FindByCodiceInterno(const QUuid &code) const
{
    const long id = m_byCode.value(code, 0);
    return id ? GetBookmark(id) : VdbBookmark();
}

int VManutenzioneUTTreeTable::HasUTTreeRevitData(long id) const
{
    long found = 0;
    GetDatabase()->Lookup(found, QStringLiteral("[Id]"), QStringLiteral("[ManutUTTreeRvtRif]"), QStringLiteral("[IdUTTree]=?"), {id});
    return found != 0;
}

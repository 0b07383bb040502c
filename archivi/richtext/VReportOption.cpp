/*
 * Stores the user's three choices; the allow flags are left out, so reading does not touch them.
 */
#include "VReportOption.h"

#include "VArchive.h"

void VReportOption::Serialize(VArchive &archive)
{
    if (archive.IsStoring()) {
        archive << qint32(100) << quint8(m_bNewPage ? 1 : 0) << quint8(m_bInHead ? 1 : 0) << quint8(m_bBreve ? 1 : 0);
        return;
    }
    qint32 version = 0;
    archive >> version >> m_bNewPage >> m_bInHead >> m_bBreve;
}

/*
 * Carries the advanced settings from the stored options into plain fields and back; Save() checks
 * the interval before its first write.
 */
#include "COptionAdvancedModel.h"

#include "VArchiviAggiornaSuite.h"
#include "VArchiviFile.h"
#include "VArchiviResource.h"
#include "VArchiviSplitter.h"
#include "VDate.h"

namespace {
constexpr int kProposedInterval = 14;
}

void COptionAdvancedModel::Load()
{
    // The stored flag has the opposite sense, so it is inverted here and again in Save().
    frameOption = !SplitterGetDestroy();
    fileOriented = VArchiviGetFileOriented() != 0;
    const QDate last = GetLastAutoUpdateDate();
    lastRun = last.isValid() ? VDate(QDateTime(last, QTime(0, 0)), VDateShort()) : QString();
    interval = GetAutoUpdateCheckOn();
    updateOn = interval > 0;
}

void COptionAdvancedModel::SetUpdateOn(bool on)
{
    updateOn = on;
    interval = on ? kProposedInterval : 0;
}

QString COptionAdvancedModel::Save() const
{
    if (interval < 0 || interval > VArchiviMaxUpdateInterval)
        return VArchiviLoadString(15970).arg(0).arg(VArchiviMaxUpdateInterval);
    SplitterSetDestroy(frameOption ? 0 : 1);
    // Only the interval is stored: 0 means off, and Load() derives updateOn from it.
    SetAutoUpdateCheckOn(updateOn ? interval : 0);
    VArchiviSetFileOriented(fileOriented ? 1 : 0);
    return {};
}

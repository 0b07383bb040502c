/*
 * Caches two splitter flags over their stored settings. A getter's first call goes through the
 * matching setter, so the value read, or 0 when the setting is missing, is also written back.
 */
#include "VArchiviSplitter.h"

#include "VConfigRegistry.h"
#include "VRegistry.h"

namespace {

// -1 until the setting has been read, then 0 or 1.
int s_destroy = -1;
int s_lock = -1;

const QString kSplitterSection = QStringLiteral("Program");
const QString kDestroy = QStringLiteral("SplitterDestroy");
const QString kLock = QStringLiteral("SplitterLock");

} // namespace

void SplitterSetDestroy(int destroy)
{
    // Folding any non-zero value to 1 keeps -1 free as the unread mark.
    s_destroy = destroy ? 1 : 0;
    VConfigRegistry().WriteProfileInt(kSplitterSection, kDestroy, s_destroy);
}

bool SplitterGetDestroy()
{
    if (s_destroy == -1)
        SplitterSetDestroy(VConfigRegistry().GetProfileInt(kSplitterSection, kDestroy, 0));
    return s_destroy == 1;
}

void SplitterSetLock(int lock)
{
    s_lock = lock ? 1 : 0;
    VRegistry().WriteProfileInt(kSplitterSection, kLock, s_lock);
}

bool SplitterGetLock()
{
    if (s_lock == -1)
        SplitterSetLock(VRegistry().GetProfileInt(kSplitterSection, kLock, 0));
    return s_lock == 1;
}

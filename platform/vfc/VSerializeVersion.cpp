/*
 * Passes one version byte through the archive in either direction, so storing and loading share a
 * call.
 */
#include "VSerializeVersion.h"

#include "VArchive.h"
#include "VArchiveException.h"

quint8 VSerializeVersion(VArchive &archive, quint8 current, quint8 newest)
{
    if (archive.IsStoring()) {
        archive << current;
        return current;
    }
    quint8 version = 0;
    archive >> version;
    // With newest 3, a stored 2 is returned and a 4 throws.
    if (version > newest)
        throw VArchiveException(VArchiveException::BadFormat,
                                QStringLiteral("Record version %1 is newer than %2").arg(version).arg(newest));
    return version;
}

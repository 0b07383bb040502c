#pragma once
#include "VFilterArchive.h"
#include "VException.h"
#include <QDateTime>
#include <QList>
#include <QString>

// The stream forms the criteria use: little-endian int32, byte, double and
// int64 time; strings as Windows-1252 bytes after a length prefix (one byte
// below 255; else 0xFF and a uint16 below 0xFFFE; else 0xFF, 0xFFFF and a
// uint32); OLE dates as int32 status and double days since 1899-12-30 in
// local time. Reads that meet the end of the stream throw VException.

void VFilterWriteByte(VFilterArchive &ar, quint8 v);
void VFilterWriteInt(VFilterArchive &ar, qint32 v);
void VFilterWriteDouble(VFilterArchive &ar, double v);
void VFilterWriteTime(VFilterArchive &ar, qint64 v);
void VFilterWriteString(VFilterArchive &ar, const QString &v);

quint8 VFilterReadByte(VFilterArchive &ar);
qint32 VFilterReadInt(VFilterArchive &ar);
double VFilterReadDouble(VFilterArchive &ar);
qint64 VFilterReadTime(VFilterArchive &ar);
QString VFilterReadString(VFilterArchive &ar);

// An absent date is written with the null status (2) and 0 days; both the
// null and the invalid status (1) read back as absent.
void VFilterWriteOleDate(VFilterArchive &ar, const QDateTime &date);
QDateTime VFilterReadOleDate(VFilterArchive &ar);

// A set of ids: int32 count, then each id as int32, ascending.
void VFilterWriteIdSet(VFilterArchive &ar, const QList<qint32> &ids);
QList<qint32> VFilterReadIdSet(VFilterArchive &ar);

// Whether the stream reads (its device is not open for writing).
bool VFilterIsLoading(const VFilterArchive &ar);

// Shows a failure to the user.
void VFilterReportError(const VException &e);

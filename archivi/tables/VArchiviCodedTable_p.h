#pragma once
#include "dedezov_export.h"
#include "VdbBookmark.h"
#include "VdbRecordsetDeleteCheck.h"

#include <QString>

class VdbDatabase;
class VdbRecordset;

// What the tables of coded rows share (standard chapters, categories and
// their attributes): buffered values, the search by code, and the archive
// part of a refused deletion.
namespace VArchiviCodedTable_p {

DEDEZOV_EXPORT QString BufferedText(const VdbRecordset &recordset, VdbBookmark bm, int index);
DEDEZOV_EXPORT int BufferedInt(const VdbRecordset &recordset, VdbBookmark bm, int index);
// The first row in table order whose buffered code equals code (without
// regard to case) and, when n is not negative, whose buffered number at
// nIndex is n; a null bookmark when none.
DEDEZOV_EXPORT VdbBookmark FindCode(const VdbRecordset &recordset, int codeIndex, int nIndex, int n, const QString &code);
// " in the archive "path"" of the archive the referring row belongs to
// (the entry's archive column of that row); empty when none.
DEDEZOV_EXPORT QString ArchiveOfRow(VdbDatabase *database, const VdbRecordsetDeleteCheck::DeleteEntry &entry,
                                    long referringRowId);

} // namespace VArchiviCodedTable_p

#pragma once
#include "dedezov_export.h"
#include "VdbRecordsetDeleteCheck.h"

#include <QString>

class VdbDatabase;
class VdbLongBinaryColumn;
class VdbLongColumn;
class VdbRecordset;
class VdbTextColumn;

// What the small reference tables (VAT rates, payment terms, ...) share.
namespace VArchiviReferenceTable_p {

// How a refusal names the archive of the referring row.
enum PathForm {
    PathNone,      // the table's message alone
    PathOfArchive, // then "of the archive", the path with extension and '"'
                   // (the archive read from the referring row's IdArchivio)
    PathIsRow,     // then the path without extension and '"' (the referring
                   // row's id is the archive's)
};

// A referring table and the message that says where the row is used.
struct Reference {
    const char *table;
    int messageId;
    PathForm path;
};

// Binds the keys of a tree table: Id, IdParent and InsOrder, in that order.
DEDEZOV_EXPORT void BindTreeKeys(VdbRecordset &table, VdbLongColumn &id, VdbLongColumn &parent, VdbLongColumn &order);

// Loads a rich-text description that was not read with the row.
DEDEZOV_EXPORT void GetDescr(VdbLongBinaryColumn &descr);
// An empty description stores no value at all; any other is written with
// its plain text.
DEDEZOV_EXPORT void SetDescr(VdbLongBinaryColumn &descr, VdbTextColumn &view);

// Refuses (VdbException with the message formatted with the code) a code
// that another row of the table holds, compared without regard to case;
// selfId is the row being saved (0 for a new one).
DEDEZOV_EXPORT void CheckCodeUnique(VdbDatabase *database, const char *table, const char *column, const QString &code,
                                    long selfId, int messageId);

// "code - description", as the recycle bin lists a deleted entry.
DEDEZOV_EXPORT QString RecycledName(const QString &code, const QString &description);

// Refusal text: the row's name message with its code, then the message of the referring
// table (nothing for a table not listed) and the catalogue path of the
// referring row's archive when it has one.
DEDEZOV_EXPORT QString DeleteMessage(VdbDatabase *database, int nameMessageId, const QString &code,
                      const VdbRecordsetDeleteCheck::DeleteEntry &entry, long referringRowId, const Reference *references,
                      int count);

} // namespace VArchiviReferenceTable_p

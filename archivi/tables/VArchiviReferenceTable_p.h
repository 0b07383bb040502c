#pragma once
#include <vdb/VdbRecordsetDeleteCheck.h>

#include <QString>

class VdbDatabase;
class VdbLongBinaryColumn;
class VdbTextColumn;

// What the small reference tables (VAT rates, payment terms, ...) share.
namespace VArchiviReferenceTable_p {

// A referring table and the message that says where the row is used; with
// a path, the archive of the referring row is named after it.
struct Reference {
    const char *table;
    int messageId;
    bool withPath;
};

// Loads a rich-text description that was not read with the row.
void GetDescr(VdbLongBinaryColumn &descr);
// An empty description stores no value at all; any other is written with
// its plain text.
void SetDescr(VdbLongBinaryColumn &descr, VdbTextColumn &view);

// Refusal text: the row's name message with its code, then the message of the referring
// table (nothing for a table not listed) and the catalogue path of the
// referring row's archive when it has one.
QString DeleteMessage(VdbDatabase *database, int nameMessageId, const QString &code,
                      const VdbRecordsetDeleteCheck::DeleteEntry &entry, long referringRowId, const Reference *references,
                      int count);

} // namespace VArchiviReferenceTable_p

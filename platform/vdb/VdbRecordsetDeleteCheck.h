#pragma once
#include "vdb_export.h"
#include "VdbBookmark.h"
#include "VdbException.h"

#include <QString>
#include <vector>

#include "VdbValues.h"

class VdbDatabase;
class VdbRecordset;

// Refusal of a deletion: the row is still used elsewhere. The message names
// the row and where it is used.
class VDB_EXPORT VdbDeleteCheckException : public VdbException {
public:
    using VdbException::VdbException;
};

// Second base of a table recordset whose rows other tables refer to. Before
// a row (or any row of its subtree) is deleted, every reference added with
// AddDelete is tested; a row still referred to stops the whole deletion with
// a VdbDeleteCheckException worded by GetMessageName and GetMessageDetail.
class VDB_EXPORT VdbRecordsetDeleteCheck {
public:
    VdbRecordsetDeleteCheck() = default;
    virtual ~VdbRecordsetDeleteCheck();

    // One kind of row that refers to the checked rows.
    struct DeleteEntry {
        QString foreignColumn, from, idColumn, archiveColumn, condition;
        QString rowIdColumn; // id of the referring row, handed to the message
    };

    // Rows of `from` whose `foreignColumn` holds the row's `idColumn` value
    // (the recordset's id when null) refuse the deletion; with
    // `archiveColumn` only rows of the recordset's archive count, and
    // `condition` (a fixed SQL condition) narrows them further. `from` is a
    // table name or a fixed join of the program ("A INNER JOIN B ON ...");
    // column names may be qualified ("A.Col"). A table that the database does
    // not hold refers to nothing.
    void AddDelete(const char *foreignColumn, const char *from, const char *idColumn = nullptr,
                   const char *archiveColumn = nullptr, const char *condition = nullptr,
                   const char *rowIdColumn = nullptr);
    const std::vector<DeleteEntry> &GetDeleteEntries() const { return m_refs; }

    void BeginDeleteCheck() { ++m_depth; }
    void EndDeleteCheck() { --m_depth; }
    bool IsDeleteCheckRunning() const { return m_depth > 0; }
    // Throws VdbDeleteCheckException when the row may not go.
    void CheckDelete(VdbRecordset &recordset, VdbBookmark bm);
    // Checks a row and its whole subtree, parents first; the recordset's
    // deletion calls it before anything is deleted.
    virtual void DeleteCheck(VdbRecordset &recordset, VdbBookmark top);

    // What the rows are, e.g. "la categoria / the category".
    virtual QString GetMessageName() const;
    // Which row, e.g. its code; the id by default.
    virtual QString GetMessageDetail(VdbRecordset &recordset, VdbBookmark bm) const;

protected:
    // Lets a table narrow every check query (e.g. leave out rows deleted together).
    virtual void OnDeleteCheckQuery(QString &condition, VdbValues &values);
    // The text of a refusal: by default name, detail and the referring table.
    virtual QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                                     long referringRowId) const;

private:
    std::vector<const DeleteEntry *> PresentEntries(VdbDatabase *db) const;
    void CheckDelete(VdbRecordset &recordset, VdbBookmark bm, const std::vector<const DeleteEntry *> &entries);

    std::vector<DeleteEntry> m_refs;
    int m_depth = 0;
};

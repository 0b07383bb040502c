#pragma once
#include "VdbBookmark.h"
#include "VdbException.h"

#include <QString>
#include <vector>

class VdbRecordset;

// Refusal of a deletion: the row is still used elsewhere. The message names
// the row and where it is used.
class VdbDeleteCheckException : public VdbException {
public:
    using VdbException::VdbException;
};

// Second base of a table recordset whose rows other tables refer to. Before
// a row (or any row of its subtree) is deleted, every reference added with
// AddDelete is tested; a row still referred to stops the whole deletion with
// a VdbDeleteCheckException worded by GetMessageName and GetMessageDetail.
class VdbRecordsetDeleteCheck {
public:
    VdbRecordsetDeleteCheck() = default;
    virtual ~VdbRecordsetDeleteCheck();

    // Rows of `from` whose `foreignColumn` holds the row's `idColumn` value
    // (the recordset's id when null) refuse the deletion; with
    // `archiveColumn` only rows of the recordset's archive count, and
    // `condition` (a fixed SQL condition) narrows them further.
    void AddDelete(const char *foreignColumn, const char *from, const char *idColumn = nullptr,
                   const char *archiveColumn = nullptr, const char *condition = nullptr);

    void BeginDeleteCheck() { ++m_depth; }
    void EndDeleteCheck() { --m_depth; }
    // Throws VdbDeleteCheckException when the row may not go.
    void CheckDelete(VdbRecordset &recordset, VdbBookmark bm);

    // What the rows are, e.g. "la categoria / the category".
    virtual QString GetMessageName() const;
    // Which row, e.g. its code; the id by default.
    virtual QString GetMessageDetail(VdbRecordset &recordset, VdbBookmark bm) const;

private:
    struct Reference {
        QString foreignColumn, from, idColumn, archiveColumn, condition;
    };
    std::vector<Reference> m_refs;
    int m_depth = 0;
};

#pragma once
#include "vdb_export.h"
#include "VdbBookmark.h"

#include <QHash>
#include <QString>

class VArchive;
class VdbRecordset;
class VdbTableMaps;

// Reader of rows written by an older (or any) version of a table's row
// writer, handed to VdbRecordset::Import. For each row of the stream the
// layer calls Load; with key matching it then looks for an existing row whose
// GetSearchCode equals the row's GetCode (ImportSearch) and puts that row in
// edit, otherwise it adds a new row; Save then stores the values into the
// prepared row and calls Update. A Save that does not call Update skips the
// row.
class VDB_EXPORT VdbRecordsetUpgrade {
public:
    VdbRecordsetUpgrade();
    virtual ~VdbRecordsetUpgrade();
    VdbRecordsetUpgrade(const VdbRecordsetUpgrade &) = delete;
    VdbRecordsetUpgrade &operator=(const VdbRecordsetUpgrade &) = delete;

    // Reads one row of the stream (of the given version) into the reader's own columns.
    virtual void Load(unsigned version, VArchive &ar, VdbTableMaps *maps) = 0;
    // Key of the row read by Load; notTopLevel is non-zero when the row goes
    // below another row of a tree.
    virtual QString GetCode(int notTopLevel) = 0;
    // Stores the row read by Load into the recordset's current row.
    virtual void Save(unsigned version, VArchive &ar, VdbTableMaps *maps) = 0;
    // Key of an existing row.
    virtual QString GetSearchCode(VdbBookmark bm) = 0;
    // The first row, in table order, whose key equals code without regard to
    // case; a null bookmark when none, or when code is empty.
    virtual VdbBookmark ImportSearch(const QString &code);

    VdbRecordset *GetRecordset() const { return m_pRecordset; }
    // Rows stored through this reader in the last import.
    int GetCount() const { return m_nCount; }

protected:
    VdbRecordset *m_pRecordset = nullptr;
    int m_nCount = 0;

private:
    friend class VdbRecordset;
    // Called by the layer around an import.
    void BeginImport(VdbRecordset *recordset);
    // The row at bm was stored; `code` is the key it was found or added under.
    void RowSaved(VdbBookmark bm, const QString &code);

    QHash<QString, VdbBookmark> m_index;
    bool m_indexed = false;
};

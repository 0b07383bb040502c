#pragma once
#include "dedezov_export.h"
#include "VArchiviFormat.h"

#include "VGridCore.h"

#include <QList>
#include <QStringList>

// The grid of the display-formats dialog: one row per supported pattern
// type, in ascending order, with the type's name (column 101, read only)
// and its pattern (column 102, changed through the number or date picker).
// Apply hands the changed patterns to the archive's formats.
class DEDEZOV_EXPORT VArchiviFormatiSelectGrid : public VGridCore {
public:
    enum { colName = 101, colPattern = 102, txtName = 15113, txtPattern = 15114 };

    VArchiviFormatiSelectGrid(const VArchiviFormat &format, const VArchiviFormat::Supported &supported);
    ~VArchiviFormatiSelectGrid() override;

    int GetType(int row) const { return m_types.value(row - 1, -1); }
    QString GetPattern(int row) const { return m_patterns.value(row - 1); }
    // Whether the picker of a row edits a date pattern (else a number one).
    bool IsDateRow(int row) const { return !VArchiviFormat::IsFormatNumber(GetType(row)); }
    // A picker confirmed: a non-empty text becomes the row's pattern.
    bool SetPattern(int row, const QString &pattern);
    bool IsModified() const { return m_modified; }
    // Every type whose pattern differs (case counts) is set and the formats
    // marked modified; answers how many changed.
    int Apply(VArchiviFormat &format) const;

    void DataExchange(VGridData &data) override;

private:
    QList<int> m_types;
    QStringList m_patterns;
    bool m_modified = false;
};

#pragma once
#include "dedezov_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class VArchiviTable;
class VDataObject;
class VDataSource;
class VdbDatabase;

// The recycle bin of one database's catalogue: the rows flagged deleted,
// deleting some for good, emptying it, and the drag record that carries
// rows back to a browser folder (format "VarnelCorpRecycledArchivi": the
// database reference, (id, type) int32 pairs, a 0, 0 pair at the end).
class DEDEZOV_EXPORT VRecycledArcList {
public:
    struct Row {
        long id = 0;
        long type = 0;
        QString name;
        QString typeText;
        QString path; // where it was when deleted
        QDateTime date;
        QString dateText; // date and time in the user's locale
    };

    explicit VRecycledArcList(VdbDatabase *database = nullptr) : m_pDatabase(database) {}
    void SetDatabase(VdbDatabase *database) { m_pDatabase = database; }
    VdbDatabase *GetDatabase() const { return m_pDatabase; }
    bool IsReadOnly() const;

    // Reads the deleted rows; false (and the error reported) on failure.
    bool Fill();
    const QList<Row> &Rows() const { return m_rows; }
    long TypeOf(long id) const;

    // Deletes the rows for good, each alone: its deleted descendants stay
    // in the bin as rows of their own. All or nothing.
    bool DeleteForGood(const QList<long> &ids);
    // Deletes every row of the bin with its subtree. All or nothing.
    bool Empty();

    // The drag record of the rows, and reading one back (whole or refused:
    // false, nothing read).
    void WriteDragRecord(VDataSource &source, const QList<long> &ids) const;
    static bool ReadDragRecord(VDataObject &data, QString &database, QList<long> &ids);

private:
    // The bin's rows (deleted ones) in one transaction, then the list again.
    bool Delete(const std::function<void(VArchiviTable &)> &work);

    VdbDatabase *m_pDatabase;
    QList<Row> m_rows;
};

#pragma once
#include "VdbBookmark.h"
#include "VdbRecordset.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

class VArchive;
class VDataObject;
class VdbColumn;
class VdbDatabase;

// What the database tree and radio filters share about their records.

// The caption of a record: the pattern with the values of the columns named
// between "#" signs (a "#" without partner ends the scan).
QString VFilterDBCaption(VdbRecordset *recordset, VdbBookmark row, const QString &pattern);
// The rich description of a record; empty without column.
QByteArray VFilterDBRtf(VdbRecordset *recordset, VdbBookmark row, const QString &column);
// Read-only: the bound database's flag, else the recordset's database's;
// an item bound to neither is read-only.
int VFilterDBReadOnly(const VdbDatabase *database, const VdbRecordset *recordset);
// The record reference of a drag or a copy: the database reference of the
// layer (never a password), int32 archive, int32 count 1, int32
// record id.
void VFilterDBWriteReference(VArchive &ar, const VdbDatabase *database, const VdbRecordset *recordset, qint32 id);
// The database named by a reference or a recycled-items stream (its
// connection text); a reference that names no database throws.
QString VFilterDBReadDatabase(VArchive &ar);
int VFilterDBReadReference(VDataObject &data, unsigned format, QString &identity, qint32 &archive, qint32 &id);
// The database and recordset a reference names, from the item's recordset:
// that recordset when database and archive are its own; a new recordset
// (newRecordset 1, the caller frees it) over an open database or a
// configured data bank; 0 for any other database, which is not followed.
int VFilterDBSource(VdbRecordset *own, const QString &identity, qint32 archive, VdbDatabase *&database,
                    VdbRecordset *&recordset, int &newRecordset);
// The window of a pane (the first widget among the pane and its parents),
// for the dialogs that open beside it; null without one.
QObject *VFilterDBWindowOf(QObject *pane);
// A message box of the database filters.
void VFilterDBMessage(int stringId);

// A recordset over the same table and columns as another, in another
// database or for another archive.
class VFilterDBSourceRecordset : public VdbRecordset {
public:
    VFilterDBSourceRecordset(const VdbRecordset &model, VdbDatabase *database, qint32 archive);

private:
    std::vector<std::unique_ptr<VdbColumn>> m_columns;
};

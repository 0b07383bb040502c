/*
 * Record helpers shared by the database filters: captions, record references, source recordsets,
 * field copies, notifications and menu state. For a copy, the reference written by one item is
 * read back by another and resolved to a database and recordset, from which the field values are
 * taken and written into the target's new row. The functions keep no state of their own, but those
 * that take a row move the caller's recordset to it and leave it there.
 */
#include "VFilterDBRecords_p.h"
#include "VArchive.h"
#include "VDataObject.h"
#include "VFilterDatabaseFinder.h"
#include "VFilterStrings_p.h"
#include "VPrompt.h"
#include "VText.h"
#include "VCmdUI.h"
#include "VSinkClient.h"
#include "VdbColumn.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"

QString VFilterDBCaption(VdbRecordset *recordset, VdbBookmark row, const QString &pattern)
{
    if (pattern.isEmpty() || !recordset || row.IsNull())
        return {};
    recordset->MoveBookmark(row);
    QString caption = pattern;
    qsizetype a = caption.indexOf(QLatin1Char('#'));
    while (a >= 0) {
        const qsizetype b = caption.indexOf(QLatin1Char('#'), a + 1);
        if (b < 0)
            break;
        const QString value = recordset->GetFieldValue(caption.mid(a + 1, b - a - 1)).toString();
        caption.remove(a, b - a + 1);
        caption.insert(a, value);
        // The scan resumes behind the inserted value, so a "#" inside the data is not taken for a
        // column mark. With Nr = 7 and Name = "A#B", "#Nr# - #Name#" becomes "7 - #Name#", then "7
        // - A#B", and ends there.
        a = caption.indexOf(QLatin1Char('#'), a + value.size());
    }
    return VLimitString(caption);
}

QByteArray VFilterDBRtf(VdbRecordset *recordset, VdbBookmark row, const QString &column)
{
    if (column.isEmpty() || !recordset || row.IsNull())
        return {};
    recordset->MoveBookmark(row);
    return recordset->GetFieldValue(column).toByteArray();
}

int VFilterDBReadOnly(const VdbDatabase *database, const VdbRecordset *recordset)
{
    // The bound database decides alone, even when a recordset is given too.
    if (database)
        return database->IsReadOnly() ? 1 : 0;
    if (recordset)
        return !recordset->GetDatabase() || recordset->GetDatabase()->IsReadOnly() ? 1 : 0;
    return 1;
}

void VFilterDBWriteReference(VArchive &ar, const VdbDatabase *database, const VdbRecordset *recordset, qint32 id)
{
    const VdbDatabase *named = recordset ? recordset->GetDatabase() : database;
    if (named)
        ar << *named; // the layer's reference: never a password
    else
        ar << QString();
    // VFilterDBReadReference takes these three values in the same order, so both must change
    // together. Without a recordset the archive is written as 0.
    ar << qint32(recordset ? recordset->GetArchiveDefault() : 0) << qint32(1) << id;
}

QString VFilterDBReadDatabase(VArchive &ar)
{
    VdbDatabase named;
    ar >> named;
    return named.GetName();
}

int VFilterDBReadReference(VDataObject &data, unsigned format, QString &identity, qint32 &archive, qint32 &id)
{
    VArchive *ar = data.OpenData(format);
    // Data without this format leaves all three outputs untouched.
    if (!ar)
        return 0;
    identity = VFilterDBReadDatabase(*ar);
    // The count is read only to reach the id behind it.
    qint32 count = 0;
    *ar >> archive >> count >> id;
    return 1;
}

int VFilterDBSource(VdbRecordset *own, const QString &identity, qint32 archive, VdbDatabase *&database,
                    VdbRecordset *&recordset, int &newRecordset)
{
    database = nullptr;
    recordset = nullptr;
    newRecordset = 0;
    VdbDatabase *ownDatabase = own->GetDatabase();
    // Own database and same archive reuse the caller's recordset; own database with another
    // archive keeps the database but opens a second recordset. The caller's recordset must not be
    // null.
    if (ownDatabase && ownDatabase->HasIdentity(identity)) {
        database = ownDatabase;
        if (own->GetArchiveDefault() == archive)
            recordset = own;
    } else {
        database = VFilterFindDatabase(identity);
        if (!database)
            return 0;
    }
    if (!recordset) {
        // The unique_ptr keeps ownership until Open has succeeded, so an exception there frees the
        // recordset and newRecordset stays 0.
        auto source = std::make_unique<VFilterDBSourceRecordset>(*own, database, archive);
        source->Open();
        recordset = source.release();
        newRecordset = 1;
    }
    return 1;
}

void VFilterDBMessage(int stringId)
{
    VPrompt::Current().MessageBox(VFilterString(stringId), VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
}

VFilterDBSourceRecordset::VFilterDBSourceRecordset(const VdbRecordset &model, VdbDatabase *database, qint32 archive)
    : VdbRecordset(database)
{
    for (VdbColumn *column : model.Columns()) {
        // Each column gets its own object of the model's type, so loading a source row does not
        // overwrite the values in the model's columns. m_columns owns them for the life of the
        // recordset.
        m_columns.push_back(std::make_unique<VdbColumn>(column->GetType()));
        const QByteArray name = column->GetName().toUtf8();
        const QByteArray table = column->GetTableName().toUtf8();
        AddColumn(*m_columns.back(), name.constData(), table.isEmpty() ? nullptr : table.constData());
    }
    SetOpenTable(model.GetOpenTable());
    if (!model.GetOpenSQL().isEmpty())
        SetOpenSQL(model.GetOpenSQL(), model.GetOpenSQLValues());
    if (!model.GetOpenFilter().isEmpty())
        SetOpenFilter(model.GetOpenFilter(), model.GetOpenFilterValues());
    SetOpenOrder(model.GetOpenOrder());
    SetIdName(model.GetIdName());
    SetIdParentName(model.GetIdParentName());
    SetInsOrderName(model.GetInsOrderName());
    SetArchiveName(model.GetArchiveName());
    if (archive)
        SetArchiveDefault(archive);
}

QObject *VFilterDBWindowOf(QObject *pane)
{
    QObject *window = pane;
    while (window && !window->isWidgetType())
        window = window->parent();
    return window;
}

QList<QPair<QString, QVariant>> VFilterDBReadFields(VdbRecordset &source, VdbBookmark row)
{
    source.MoveBookmark(row);
    // These columns place a record within its own table, so their values must not travel with a
    // copy. Names are compared without regard to case.
    const QStringList structure{source.GetIdName(), source.GetIdParentName(), source.GetArchiveName(),
                                source.GetInsOrderName()};
    QList<QPair<QString, QVariant>> values;
    for (VdbColumn *column : source.Columns()) {
        if (structure.contains(column->GetName(), Qt::CaseInsensitive))
            continue;
        column->Load(1);
        values.append({column->GetName(), column->GetVariant()});
    }
    return values;
}

void VFilterDBWriteFields(VdbRecordset &target, const QList<QPair<QString, QVariant>> &values)
{
    for (const auto &value : values)
        target.SetFieldValue(value.first, value.second);
}

void VFilterDBAdvise(VSinkClient &sender, int event, qint32 id, const VdbRecordset *recordset)
{
    if (VSinkServer *server = sender.SinkGetServer())
        server->SinkAdvise(event, id, recordset, &sender);
}

void VFilterDBCommandState(VCmdUI *update, unsigned command, int available, const VdbRecordset *recordset)
{
    update->Enable(available != 0);
    // An unavailable command is only disabled, its check mark left alone.
    if (command == 49131 && available)
        update->SetCheck(recordset && recordset->IsRecycledDialogShow() ? 1 : 0);
}

#pragma once
#include "dedezov_export.h"
#include "VArchiviTableItem.h"

#include "VdbBoolColumn.h"
#include "VdbByteColumn.h"
#include "VdbDateColumn.h"
#include "VdbDoubleColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class VArchiviDiskJournal;
class VProgress;

// The catalogue of the archives of one database (table Dedezov): folders,
// jobs and archives as a tree through IdParent, all loaded into memory.
// Besides the rows it keeps the produced documents on disk in step: a
// type-250 row owns a folder below the database's Elaborati folder whose
// path follows the row's place in the tree, so renaming and moving rows
// renames and moves documents; the recycle bin has a folder per archive.
//
// Disk and rows stay consistent: when a document cannot be renamed or moved
// the row change is undone and a VException says why. Paths read from rows
// (documents, backups) are used only inside the database's own document,
// recycle and backup folders.
class DEDEZOV_EXPORT VArchiviTable : public VdbTreeRecordset<VArchiviTableItem>, public VdbRecordsetDeleteCheck {
public:
    // Which rows Open loads: by recycle-bin state and by unique archives.
    // Any other number loads all rows; the fixed underlying type makes every
    // int a valid value, so that such a number is no undefined behaviour.
    enum TOpen : int { TOpenLive = 0, TOpenDeleted = 1, TOpenAll = 2 };
    enum TUnici : int { TUniciNo = 0, TUniciOnly = 1, TUniciAll = 2 };

    static constexpr long typeFolder = 250;     // folder or job row
    static constexpr long typeFolderLike = 251; // folder-like row
    static constexpr long typeAny = 255;        // any type, in Find

    explicit VArchiviTable(VdbDatabase *database);
    ~VArchiviTable() override;

    using VdbTreeRecordset<VArchiviTableItem>::Open;
    // Opens (or reopens) with the rows chosen; `filter` is a further fixed
    // condition of the program, with "?" for `values`.
    void Open(TOpen deleted, TUnici unici, const QString &filter = QString(), const VdbValues &values = {});

    static QString FormatOpenOrder();
    static QString FormatOpenFilterUnici(TUnici unici);
    static QString FormatOpenFilterDelete(TOpen deleted);
    // "(Type IN (250,251,<codes of the kinds the database supports>))"; empty for null.
    static QString FormatOpenFilterType(VdbDatabase *database);
    static QString FormatOpenFilter(VdbDatabase *database, TOpen deleted, TUnici unici, const QString &filter);

    // Folder path of a row: ancestors and name joined by "\" (no leading
    // "\"), with "." and the kind's extension when asked, names cleaned of
    // characters invalid in file names when asked. A fixed text for a null
    // item and for the unique price list.
    QString GetPath(Item_t *item, int addExtension, int clean) const;
    // Display path of a loaded row (a mark in front of a row in the recycle
    // bin); a fixed text when not loaded. Never throws.
    QString VArchiviPathName(long id, int addExtension) const;
    // The child of parent (the roots when null) with that name, compared
    // without regard to case, and type (typeAny: any type); null when none.
    Item_t *Find(const QString &name, Item_t *parent, long type) const;

    // Stores the current row; a job row that gets another name takes its
    // document folder with it.
    long Update() override;
    // Moves row id to the end of parent's children (0: the top), documents
    // included. 0 when the row is not loaded or the move is refused; throws
    // (and changes nothing) when documents cannot follow.
    int ReParent(long id, long parent);
    using VdbRecordset::ReParent;

    // Deletes row id and its subtree for good: documents, backups, dependent
    // rows and the kind's own data. With `progress` non-zero a progress
    // (from the installed factory; headless without one) follows the rows.
    // Throws a VdbDeleteCheckException when another archive still uses one.
    int Delete(long id, int progress);
    using ProgressFactory = std::function<std::unique_ptr<VProgress>()>;
    static void SetProgressFactory(ProgressFactory factory);
    using VdbTreeRecordset<VArchiviTableItem>::Delete;
    // The final deletion work of one row without deleting the row itself.
    void DeleteData(long id);
    using VdbRecordset::DeleteData;
    // Final deletion work of the current row.
    void ExecuteDelete();
    // Throws when the subtree of id may not be deleted; references from
    // rows of the same subtree do not count.
    void DeleteCheck(long id);

    // Into the recycle bin (to the top, descendants marked) and back.
    void MarkAsDelete(Item_t *item);
    // Throws, changing nothing, when parent already holds an archive of the
    // same type and name.
    void MarkAsUndelete(Item_t *item, long parent);

    // The columns Type, Name or Lavoro of the catalogue added to another
    // recordset (a query joined with Dedezov); the column stays the caller's.
    static VdbLongColumn &AddColumnType(VdbRecordset &recordset, VdbLongColumn &column);
    static VdbTextColumn &AddColumnName(VdbRecordset &recordset, VdbTextColumn &column);
    static VdbBoolColumn &AddColumnLavoro(VdbRecordset &recordset, VdbBoolColumn &column);

    // The information blocks of a row, read and written directly.
    static bool GetFieldInformation(VdbDatabase *database, long id, QByteArray &buffer);
    static void SetFieldInformation(VdbDatabase *database, long id, const QByteArray &buffer);
    static void SetFieldInformation(VdbDatabase *database, long id, const QString &file);
    static bool GetRevitFieldInformation(VdbDatabase *database, long id, QByteArray &buffer);
    static void SetRevitFieldInformation(VdbDatabase *database, long id, const QByteArray &buffer);
    static void SetRevitFieldInformation(VdbDatabase *database, long id, const QString &file);

    // Columns of the current row.
    VdbLongColumn m_Id;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_Type;
    VdbTextColumn m_Name{255};
    VdbDateColumn m_Creation;
    VdbLongBinaryColumn m_Information;
    VdbDoubleColumn m_Importo;
    VdbByteColumn m_Delete;
    VdbDateColumn m_DeleteDate;
    VdbTextColumn m_DeletePath;
    VdbTextColumn m_Note;
    VdbByteColumn m_IsUnico;
    VdbBoolColumn m_BancaDati;
    VdbBoolColumn m_HideStruct;
    VdbLongColumn m_LastView;
    VdbLongColumn m_IdTipologia;
    VdbBoolColumn m_Lavoro;
    VdbTextColumn m_Modello;
    VdbBoolColumn m_IncludiInGantt;

protected:
    // Sets Delete to 2 (flag non-zero) or 0 on the item and every descendant.
    void MarkAsSubDelete(Item_t *item, int flag);

    int Compare(Item_t *a, Item_t *b) override;
    void OnItemGetData(Item_t *item) override;
    int OnDelete(Item_t *item, VProgress *progress) override;

    void DeleteCheck(VdbRecordset &recordset, VdbBookmark top) override;
    void OnDeleteCheckQuery(QString &condition, VdbValues &values) override;
    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override;
    // Message 15279 with the path of the archive being deleted.
    QString GetMessageName(long id) const;
    // Which archive holds the referring row.
    QString GetMessageDetail(VdbDatabase *database, long rowId, const DeleteEntry &entry) const;
    using VdbRecordsetDeleteCheck::GetMessageDetail;
    using VdbRecordsetDeleteCheck::GetMessageName;

private:
    QList<long> SubtreeIds(long id) const;
    QStringList Documents(long id) const;
    // The archive as a message names it: folders joined by "/", no extension.
    QString ArchivePath(long id) const;
    long LastChildId(long parent, const Item_t *except) const;
    // Moves the documents of rows (old folder -> new folder per row).
    void MoveDocuments(VArchiviDiskJournal &journal, const QList<long> &rows, const QHash<long, QString> &from,
                       const QHash<long, QString> &to) const;

    // Ids of the subtree being checked, "1,2,3"; empty while no check runs.
    QString m_strDeleteCheckIds;
};

// Id of the live archive that a catalogue path (folder\...\name.ext) names;
// 0 when none. The extension is the text after the last "." (as
// VArchiviSplitPath reads it), so names holding dots are found; an
// extension of the price list also finds measurement archives (types 1, 2)
// of that name. The data-bank number is not used.
DEDEZOV_EXPORT long VArchiviId(VdbDatabase *database, const QString &path, unsigned char bancaDati = 0);

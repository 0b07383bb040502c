#pragma once
#include "dedezov_export.h"
#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTableMaps.h"
#include "VdbTextColumn.h"
#include "VSinkServer.h"

#include <memory>

class VArchive;
class VArchiviCopyMap;
class VEditorDocument;
class VProgress;

// The standard chapters of a job database (table CapitoliStandard): a tree
// whose nine top chapters, one per main type 1..9, always exist; every
// chapter has the type of its top chapter. Rows of the price list, the site
// reports, the budget and the subjects point to a chapter and keep it from
// being deleted. The table also owns the export, import and copy of the
// chapters.
class DEDEZOV_EXPORT VCapitoliStandardTable : public VdbRecordset, public VdbRecordsetDeleteCheck {
public:
    // The id maps of an import: built on the caller's maps (or its own), with
    // the map of "CapitoliStandard" made ready.
    struct DEDEZOV_EXPORT IEData_t {
        explicit IEData_t(VdbTableMaps *shared = nullptr);
        VdbTableMaps &Maps() { return *m_pMaps; }
        VdbTableMaps::Map *Chapters() { return m_pChapters; }

    private:
        std::unique_ptr<VdbTableMaps> m_pOwn;
        VdbTableMaps *m_pMaps;
        VdbTableMaps::Map *m_pChapters;
    };

    static const char *const s_lpszTableName;  // "CapitoliStandard"
    static const char *const s_lpszFileSign;   // frozen: files keep it
    static constexpr qint32 s_nFileVersion = 101;
    static VSinkServer s_Sink;

    explicit VCapitoliStandardTable(VdbDatabase *database = nullptr);
    ~VCapitoliStandardTable() override;

    // All rows as a tree; with addMissing the missing top chapters are
    // created first (types 1..9, codes "1".."9").
    void Open(int addMissing);
    using VdbRecordset::Open;

    // Refuses a second top chapter of a type (message 15299) and gives a
    // chapter the type of its parent.
    long Update() override;
    // Refuses to delete a top chapter (message 15300).
    int Delete() override;

    // Id of the first top chapter of the type; 0 when none.
    long GetMainType(int type) const;
    // The top chapter of the main type of an index 0..4 (0, 2, 3, 4, 1); 0
    // for another index.
    long GetMainTypeFromCapIncMan(int index) const;
    // The index whose main type is that of the row's top chapter; 0 when
    // that type has no index.
    int GetCapIncManFromType(VdbBookmark bm) const;
    int GetCapIncManFromType() const { return GetCapIncManFromType(GetBookmark()); }
    // Id of the top chapter of the type in a database, kept for the life of
    // the process per database.
    static long GetID(VdbDatabase *database, int type);

    // The first row in tree order of that code (without regard to case).
    VdbBookmark FindCodice(const QString &code) const;
    QString GetBufferedCodice(VdbBookmark bm) const;
    int GetBufferedTipo(VdbBookmark bm) const;
    // The id here of the chapter with the code of chapter id of other: 0 when
    // other is null, id is 0 or the code is not found; id itself when either
    // table is closed or both are on one database.
    long Lookup(VCapitoliStandardTable *other, long id) const;

    QString ToString() const;
    static QString AnalizeDescrizione(VEditorDocument &document);
    static QString AnalizeDescrizione(const QByteArray &rtf);
    void GetText();
    void SetText();

    // Export file: head, version 101 (ExportLT: 100), the rows (those a
    // selection names when it is not null).
    using VdbRecordset::Export;
    using VdbRecordset::Import;
    static int Export(VdbDatabase *database, VArchive &ar, const QString &selection, long idArchivio, VProgress *progress);
    static int ExportLT(VdbDatabase *database, VArchive &ar, const QString &selection, long idArchivio, VProgress *progress);
    // Reads a file: all or nothing. Top chapters meet the existing ones by
    // type, the others by type and code.
    static int Import(VdbDatabase *database, VArchive &ar, IEData_t *data, VProgress *progress);
    static int ExportFile(VdbDatabase *database, const QString &path);
    static int ImportFile(VdbDatabase *database, const QString &path);
    // Records every source id -> target id under "CapitoliStandard"; within
    // one database every id maps to itself.
    static int Copy(VdbDatabase *target, VdbDatabase *source, long sourceArchive, const QString &selection,
                    VArchiviCopyMap *map, VProgress *progress);

    VdbLongColumn m_Id;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbByteColumn m_Tipo;
    VdbTextColumn m_Codice{25};
    VdbLongBinaryColumn m_Text;
    VdbTextColumn m_ViewText{255};

protected:
    // A top chapter of the type, unless one exists.
    void AddStandard(int type, const QString &code, const QString &text);

    void OnExport(VArchive &ar, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    long OnCopy(VdbRecordset &source, VdbTableMaps *maps) override;
    QString GetRecycledName(VdbBookmark bm) override;
    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override;

private:
    static int ExportVersion(VdbDatabase *database, VArchive &ar, const QString &selection, long idArchivio,
                             VProgress *progress, qint32 version);
    int m_nCodice = -1;
    int m_nTipo = -1;
};

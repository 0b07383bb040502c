#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardCodedTable.h"
#include "VCategorieStandardAttributiTable.h"

#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTableMaps.h"
#include "VdbTextColumn.h"
#include "VExist.h"
#include "VSinkServer.h"

#include <QList>
#include <memory>

class VArchive;
class VArchivi;
class VArchiviCopyMap;
class VdbRecordsetBase;
class VEditorDocument;
class VProgress;

// The standard categories of a job database (table CategorieStandard): up to
// twenty independent trees, one per subdivision 0..19, of coded categories
// with a rich-text description. Archives use a category through a
// pertinence row that carries its amount; measurement rows refer to
// categories and keep them from being deleted.
//
// The table is open either on all subdivisions or on one, whose number new
// rows then get.
class DEDEZOV_EXPORT VCategorieStandardTable : public VCategorieStandardCodedTable {
public:
    // The id maps of an import: categories ("CategorieStandard") and, nested,
    // attributes, on the caller's maps or on maps of its own.
    struct DEDEZOV_EXPORT IEData_t {
        explicit IEData_t(VdbTableMaps *shared = nullptr);
        VdbTableMaps &Maps() { return *m_pMaps; }
        VdbTableMaps::Map *Categories() { return m_pCategories; }
        VCategorieStandardAttributiTable::IEData_t &Attributes() { return *m_pAttributes; }

    private:
        std::unique_ptr<VdbTableMaps> m_pOwn;
        VdbTableMaps *m_pMaps;
        VdbTableMaps::Map *m_pCategories;
        std::unique_ptr<VCategorieStandardAttributiTable::IEData_t> m_pAttributes;
    };

    // One column of the outside query bound to an attribute.
    struct SyncAttribInfo {
        unsigned char tipoDato = 0;
        int column = -1;
        long idAttributo = 0;
        VCategorieStandardAttributiTable::DataExtra extra;
    };

    static constexpr int s_nSuddivisioni = 20;
    static const char *const s_lpszTableName; // "CategorieStandard"
    static const char *const s_lpszCategorieStandardImportExportFileSign; // frozen: files keep it
    static constexpr qint32 s_nFileVersion = 104;
    static VSinkServer s_Sink;
    static VSinkServer s_SinkPertinenza;

    explicit VCategorieStandardTable(VdbDatabase *database = nullptr);
    ~VCategorieStandardTable() override;

    void Open() override;
    // The tree of subdivision n, with its recycle bin ("RecycledCategorieStd"
    // for 0, "RecycledCategorieStd2".."20" for 1..19; none from 20 on).
    void Open(unsigned char n);

    // The category here that source's row id stands for (same subdivision
    // and code across databases, the same id within one), provided it is
    // pertinent to the archive in subdivision n; else 0. With either table
    // closed the id comes back unchanged.
    long Lookup(VCategorieStandardTable *source, long id, long idArchivio, unsigned char n) const;
    static long Lookup(VdbDatabase *sourceDb, long id, VdbDatabase *targetDb, long targetArchive, unsigned char n);
    static long Lookup(VdbDatabase *sourceDb, long id, VArchivi *target, unsigned char n);

    // Pertinence of categories to archives.
    static bool Exist(VdbDatabase *database, long idArchivio, long id, unsigned char n);
    static bool Exist(VArchivi *archive, long id, unsigned char n);
    // 1, or 0 when the database refused (no message).
    static int AddPertinenza(VdbDatabase *database, long idArchivio, long id, unsigned char n, double importo);
    int AddPertinenza(long idArchivio, long id, unsigned char n, double importo);
    int AddPertinenza(long idArchivio, double importo);
    static int DeletePertinenza(VdbDatabase *database, long idArchivio, long id, unsigned char n);
    int DeletePertinenza(long idArchivio, long id, unsigned char n);
    int DeletePertinenza(long idArchivio);
    static void LoadPertinenza(VdbDatabase *database, long idArchivio, VExist &set);
    static void LoadPertinenza(VdbDatabase *database, long idArchivio, unsigned char n, VExist &set);
    void LoadPertinenza(long idArchivio, VExist &set) const;
    // Selects the rows of the categories pertinent to the archive and the
    // ancestors that place them in the tree (the selection reset first).
    void SelectPertinenza(long idArchivio);

    // The categories one archive uses travel in one stream: identification,
    // int32 version 104, the categories (those a selection names, plus the
    // archive's own, when selection is not null) with their amounts, the
    // attribute section and the archive's values.
    using VdbRecordset::Export;
    using VdbRecordset::Import;
    static int Export(VdbDatabase *database, VArchive &ar, const QString &selection, long idArchivio, VProgress *progress);
    // Reads such a stream into the database, all or nothing: categories of
    // the same subdivision and code are updated, every category becomes
    // pertinent to the archive, the values are attached to it.
    static int Import(VdbDatabase *database, VArchive &ar, IEData_t *data, long idArchivio, VProgress *progress);
    // The stream of one archive in a file of its own (written whole or not
    // at all), and read back into an archive; failures are shown, 0.
    static int ExportFile(VdbDatabase *database, const QString &path, long idArchivio);
    static int ImportFile(VdbDatabase *database, const QString &path, long idArchivio);
    // The categories of one archive into another; within one database only
    // pertinence and values are added.
    static int Copy(VdbDatabase *target, long targetArchive, VdbDatabase *source, long sourceArchive,
                    const QString &selection, VArchiviCopyMap &map, VProgress *progress);

    // Brings the rows of the outside database's query (settings in
    // "Kelmo.ini") into the open subdivision; with withAttributes also the
    // values of the categories pertinent to the archive.
    void Sync(long idArchivio, bool onlyPertinent, bool withAttributes, VProgress *progress = nullptr);
    // The values of the given categories (or the current one) from the query
    // row of each category's code, whatever their pertinence.
    void SyncAttrib(long idArchivio, const QList<long> &ids, VProgress *progress = nullptr);
    void SyncAttrib(long idArchivio, VProgress *progress = nullptr);

    VdbLongColumn m_IdParent;

protected:
    // Opens the query of the settings (restricted to a code when given):
    // false when a setting is missing. code and description are the
    // indexes of the code and description columns.
    bool SyncOpenQuery(VdbRecordsetBase &rs, const QString &codeValue, int &code, int &description,
                       QList<int> *types = nullptr);
    void SyncMapAttrib(VdbRecordsetBase &rs, const QList<int> &types, QList<SyncAttribInfo> &infos);
    void SyncAttrib(long idArchivio, long idCategoria, VdbRecordsetBase &rs, const QList<SyncAttribInfo> &infos);

    // Stream row: Id, raw subdivision byte, Codice, Text and, when the
    // context is the archive's pertinence table, the amount (8-byte double).
    void OnExport(VArchive &ar, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    long OnCopy(VdbRecordset &source, VdbTableMaps *maps) override;
    // The category's pertinence and values in every archive go with it.
    int OnDelete(VdbBookmark bm) override;
    QString GetRecycledName(VdbBookmark bm) override;
    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override;
};

#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardCodedTable.h"
#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTableMaps.h"
#include "VdbTextColumn.h"
#include "VSinkServer.h"

#include <QList>
#include <memory>

class VArchive;
class VArchiviCopyMap;
class VByteBuffer;
class VCategorieStandardAttributiValueTable;
class VEditorDocument;
class VProgress;

// The attributes of the standard categories (table
// CategorieStandardAttributi): per subdivision a flat list of typed
// attributes (text, integer, decimal, date, choice from a list), each with
// an optional calculated value (a formula over the category's amount and
// the attribute's value). Values live in CategorieStandardAttributiValore.
class DEDEZOV_EXPORT VCategorieStandardAttributiTable : public VCategorieStandardCodedTable {
public:
    enum TipoDato { Testo = 0, Intero = 1, Decimale = 2, Data = 3, Lista = 4 };

    // One choice of a list attribute; its id is what a value stores.
    struct DataExtraListItem {
        qint32 id = 0;
        QString code;
        QString text;
        double value = 0;
    };
    // The number or date format and the choices of an attribute.
    struct DataExtra {
        QString format;
        QList<DataExtraListItem> items;
    };

    // The id maps of an import, on the caller's maps or its own.
    struct DEDEZOV_EXPORT IEData_t {
        explicit IEData_t(VdbTableMaps *shared = nullptr);
        VdbTableMaps &Maps() { return *m_pMaps; }
        VdbTableMaps::Map *Attributes() { return m_pAttributes; }

    private:
        std::unique_ptr<VdbTableMaps> m_pOwn;
        VdbTableMaps *m_pMaps;
        VdbTableMaps::Map *m_pAttributes;
    };

    static const char *const s_lpszTableName; // "CategorieStandardAttributi"
    static const char *const s_lpszCategorieStandardAttributiImportExportFileSign; // frozen: files keep it
    static constexpr qint32 s_nFileVersion = 104;
    static VSinkServer s_Sink;

    explicit VCategorieStandardAttributiTable(VdbDatabase *database = nullptr);
    ~VCategorieStandardAttributiTable() override;

    // The attributes of subdivision n (new ones get n), or of all.
    void Open(unsigned char n);
    void Open() override;

    // Integer, decimal and list attributes are numeric.
    int IsNumeric() const;
    static bool Exist(VdbDatabase *database, long id, unsigned char n);
    // The attribute here with the code of source's attribute id; id itself
    // when a table is closed or both are on one database; 0 when not found.
    long Lookup(VCategorieStandardAttributiTable *source, long id, unsigned char n) const;
    static long Lookup(VdbDatabase *sourceDb, long id, VdbDatabase *targetDb, unsigned char n);

    // The extra-data blob (frozen: stored values keep it): int32 version
    // 101, the format string, int32 count, then per choice int32 id, code,
    // text and a double. A blob that ends early throws.
    static void SaveDataExtra(VByteBuffer &buffer, const DataExtra &extra);
    static void LoadDataExtra(const VByteBuffer &buffer, DataExtra &extra);
    void GetDataExtra(DataExtra &extra);
    void SetDataExtra(const DataExtra &extra);

    // A new row after row `after` (0: first) with the definition of
    // source's row bm: code, unit, description, type with its extra data,
    // formula with its format and what the category views show; the
    // subdivision is this table's. source may be this very table. The new
    // row's id.
    long AddNewCopy(VCategorieStandardAttributiTable &source, VdbBookmark bm, long after);

    // The current attribute's value in a value table opened on one archive
    // and category: as a number (0 unless numeric and present; a list value
    // gives its choice's value) or as text (by the attribute's format).
    double GetNumericValue(VCategorieStandardAttributiValueTable &values);
    double GetNumericValue(long idArchivio, long idCategoria);
    QString GetTextValue(VCategorieStandardAttributiValueTable &values);
    QString GetTextValue(long idArchivio, long idCategoria);

    // The attribute section of a category file: identification, int32
    // version 104, the rows (those a selection names when not null).
    using VdbRecordset::Export;
    using VdbRecordset::Import;
    static int Export(VdbDatabase *database, VArchive &ar, const QString &selection, long idArchivio, VProgress *progress);
    // Reads a section, all or nothing; attributes of the same subdivision
    // and code are updated.
    static int Import(VdbDatabase *database, VArchive &ar, IEData_t *data, long idArchivio, VProgress *progress);
    static int ExportFile(VdbDatabase *database, const QString &path, VProgress *progress = nullptr);
    static int ImportFile(VdbDatabase *database, const QString &path);
    // The file forms: the import/export file dialog asks for the file
    // (attribute files by default), then every attribute is written with a
    // progress window, or the file is read without id maps. 0 when the user
    // cancelled or the file failed (shown).
    static int Export(VdbDatabase *database);
    static int Import(VdbDatabase *database);
    static int Copy(VdbDatabase *target, long targetArchive, VdbDatabase *source, long sourceArchive,
                    const QString &selection, VArchiviCopyMap &map, VProgress *progress);

    VdbByteColumn m_TipoDato;
    VdbLongBinaryColumn m_ExtraDato;
    VdbTextColumn m_FormatoCalcolo{0, adLongVarWChar};
    VdbTextColumn m_FormulaCalcolo{0, adLongVarWChar};
    VdbTextColumn m_UMisura{0, adLongVarWChar};
    VdbByteColumn m_VisCatStd;

protected:
    void OnExport(VArchive &ar, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    long OnCopy(VdbRecordset &source, VdbTableMaps *maps) override;
    int OnDelete(VdbBookmark bm) override;
    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override;
};

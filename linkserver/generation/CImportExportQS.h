#pragma once
#include "lumolink_export.h"
#include "CQrzDocFasiInfos.h"
#include "CQrzDocLivInfos.h"
#include "CQrzElemInfo.h"

#include <QList>
#include <QMap>
#include <QString>

class CLumoServerApp;
class VArchiviImportExport;

// The quick sets of the automation methods ExportQS and ImportQS without
// their dialog: reading the export input or a quick-set file into element
// types (each with a sample element), and writing the chosen types as a
// quick-set file (export) or as the import result for the add-in (import).
//
// Quick-set file: "Lumolink QuickSet File", "100", the levels and phases of
// the exporting model, one type record per chosen type, "0". Import result:
// per chosen type "1", type number, type key, type name, family and the
// assignment texts of the chosen kinds joined; then "0".
class LUMOLINK_EXPORT CImportExportQS {
public:
    static constexpr int kKinds = 4; // articles, specifications, safety, maintenance

    // A chosen row: the sample element's position and the kinds to carry.
    struct Riga {
        int elemento = 0;
        bool kinds[kKinds] = {true, true, true, true};
    };
    using TypeMap = QMap<QString, CQrzElemInfo>;

    // path: the exchange file the add-in passed; esporta: 1 export, 0 import.
    CImportExportQS(CLumoServerApp *app, QString path, int esporta);

    // Import: the quick-set file the user chose.
    void SetQuickSetPath(const QString &path) { m_strQuickSet = path; }
    bool IsExport() const { return m_bExport; }
    // The automation method this serves, as the log names it.
    QString MethodName() const { return m_bExport ? QStringLiteral("ExportQS") : QStringLiteral("ImportQS"); }

    // Reads the export input (export) or the quick-set file (import). 1
    // after reading or without a path; 0, with nothing kept and the user
    // told why, when the file cannot be opened, is no quick set (import) or
    // is damaged: it ends inside a record or its list does not end with "0"
    // (for a quick set: with "0" as its last line).
    int LoadInfos();
    // Export: the path the caller asked for; import: the exchange file.
    QString GetTargetPath() const;
    // Writes the chosen rows to `target` (whole or not at all); 1 and the
    // result set to 1 when written, else 0 with the error shown. An empty
    // target writes nothing.
    int Save(const QString &target, const QList<Riga> &righe);
    int OnSave(const QList<Riga> &righe) { return Save(GetTargetPath(), righe); }

    int GetResult() const { return m_nResult; }
    const CQrzDocLivInfos &GetLivelli() const { return m_livelli; }
    const CQrzDocFasiInfos &GetFasi() const { return m_fasi; }
    const QList<CQrzElemInfo> &GetElementi() const { return m_elementi; }
    const TypeMap &GetTipi() const { return m_tipi; }
    // For the dialog's pickers, which take the records by reference.
    QList<CQrzElemInfo> &Elementi() { return m_elementi; }
    TypeMap &Tipi() { return m_tipi; }

    static QString Header() { return QStringLiteral("Lumolink QuickSet File"); }
    // The quick-set entry of the file dialog (id 1).
    static void AddFileType(VArchiviImportExport &dialog);
    static constexpr int kVersion = 100;

private:
    CLumoServerApp *m_pApp;
    QString m_strPath;
    QString m_strQuickSet;
    bool m_bExport;
    int m_nResult = 0;
    CQrzDocLivInfos m_livelli;
    CQrzDocFasiInfos m_fasi;
    QList<CQrzElemInfo> m_elementi;
    TypeMap m_tipi;
};

#pragma once
#include "dedezov_export.h"
#include <QString>
#include <memory>

class QSettings;
class VdbDatabase;

// The settings of the category sync from an outside database: the file
// "Kelmo.ini" beside the program, section "Categorie Standard":
//   Connect         connection text of the outside database, without its
//                   password (which the system keyring keeps, never the file)
//   AskConnection   non-zero: ask for the connection before every sync
//                   (configurator mode only)
//   Query           the query whose rows are the categories
//   ColCodice, ColDescrizione  its code and description columns
//   <column>        code of the attribute another column fills (default:
//                   the column's own name)
class DEDEZOV_EXPORT VCategorieStandardImportRegistry {
public:
    VCategorieStandardImportRegistry();
    ~VCategorieStandardImportRegistry();
    VCategorieStandardImportRegistry(const VCategorieStandardImportRegistry &) = delete;
    VCategorieStandardImportRegistry &operator=(const VCategorieStandardImportRegistry &) = delete;

    // The settings file: "Kelmo.ini" in the program's folder unless another
    // is named (empty: back to the default).
    static QString GetFileName();
    static void SetFileName(const QString &path);

    // The connection text, with its password from the keyring when one is
    // kept there; empty when none is set.
    QString GetConnect() const;
    // Stores the connection text: the password goes to the keyring, the rest
    // to the file. False, and nothing written, when the keyring refuses it.
    bool SetConnect(const QString &text);
    bool GetAskConnection() const;
    void SetAskConnection(bool ask);
    QString GetQuery() const;
    QString GetColCodice() const;
    QString GetColDescrizione() const;
    QString GetAttributo(const QString &column) const;

    // Opens the outside database into database: 1 when it is open. A
    // missing settings file does nothing, silently; see the messages
    // 15343..15345 for the other refusals. In configurator mode the
    // connection may be asked (through the database option dialog) and is
    // then stored.
    int OpenConnection(VdbDatabase &database);

private:
    QString Value(const QString &key, const QString &def = QString()) const;
    QString SecretKey() const;

    std::unique_ptr<QSettings> m_settings;
    QString m_fileName;
};

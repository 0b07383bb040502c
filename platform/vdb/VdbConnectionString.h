#pragma once
#include "vdb_export.h"
#include <QString>
#include <QList>
#include <QPair>

class VdbDatabase;

// The connection text of a database: "Key=Value" pairs separated by ";"
// ("Provider=SQLite;Data Source=/path/file.db"). A value that holds ";" or
// '"' (or begins or ends with a blank) is written in double quotes with each
// quote inside doubled, and read back the same way. A bare path is read as
// the data source of the embedded file engine. Keys compare without regard
// to case; of a key given twice the last value holds.
//
// A server database: "Provider=PostgreSQL;Data Source=host;Port=5432;
// Initial Catalog=database;User ID=login" (a Data Source that begins with
// "/" is the folder of the server's Unix socket; "SSL Mode" is optional).
// Its password is never part of the text: VdbCredentials keeps it in the
// system keyring.
class VDB_EXPORT VdbConnectionString {
public:
    VdbConnectionString() = default;
    explicit VdbConnectionString(const QString &text);
    explicit VdbConnectionString(const VdbDatabase &database);

    // Provider of the embedded file engine; the historical name is kept for callers.
    static const char *const s_lpszMSJetExtension;        // file extension, no dot
    static const char *const s_lpszMSJetFileDialogFilter; // file dialog filter
    static const char *const s_lpszFileProvider;          // "SQLite"
    static const char *const s_lpszServerProvider;        // "PostgreSQL"

    QString GetText() const;
    void SetText(const QString &text);

    // What a person sees: the file path, or "server - catalogue".
    QString GetShowText() const;
    // Its short name, where the whole text goes into a tip: the file's name
    // without folder and extension, or the catalogue (the server without one).
    QString GetShowName() const;

    // The database as its user knows it, in a message: the file path, or the
    // catalogue in quotes with the server's host ("cantiere" (db.example.org)),
    // "server locale" / "local server" for the server of a Unix socket, whose
    // folder says nothing to him. `english` for the English half of a text.
    QString GetUserText(bool english = false) const;

    bool IsProviderMSJet() const;
    void SetProviderMSJet();
    bool IsProviderPostgreSQL() const;
    QString GetProvider() const { return Value(QStringLiteral("Provider")); }
    QString GetDataSource() const { return Value(QStringLiteral("Data Source")); }
    QString GetInitialCatalog() const { return Value(QStringLiteral("Initial Catalog")); }
    void SetDataSource(const QString &path) { SetValue(QStringLiteral("Data Source"), path); }
    void SetInitialCatalog(const QString &name) { SetValue(QStringLiteral("Initial Catalog"), name); }
    // Access mode bits: 1 read, 2 write, 12 exclusive (13 = read, exclusive).
    void SetMode(int mode) { SetValue(QStringLiteral("Mode"), QString::number(mode)); }
    int GetMode() const { return Value(QStringLiteral("Mode")).toInt(); }
    bool IsModeReadOnly() const;
    void SetSecurity(const QString &value) { SetValue(QStringLiteral("Persist Security Info"), value); }
    int GetPort() const { return Value(QStringLiteral("Port")).toInt(); }
    QString GetUserId() const;
    // Removes a password written into the text ("Password", "Pwd") and
    // returns it (empty when there was none).
    QString TakePassword();

    QString Value(const QString &key) const;
    void SetValue(const QString &key, const QString &value);
    void RemoveValue(const QString &key);

    // Settings of the layer: the text is kept under "ConnectionString" of the section.
    bool ReadFromRegistry(const QString &section);
    void WriteToRegistry(const QString &section) const;

    bool IsEmpty() const { return m_items.isEmpty(); }
    // Same database: the same file, or the same catalogue of the same
    // server reached by the same login (another login is another user, with
    // other rights and other open archives).
    bool operator==(const VdbConnectionString &other) const;
    bool operator!=(const VdbConnectionString &other) const { return !(*this == other); }

private:
    static qsizetype ReadValue(const QString &text, qsizetype at, QString &value);
    static QString QuoteValue(const QString &value);

    QList<QPair<QString, QString>> m_items;
};

#pragma once
#include "vdb_export.h"
#include <QString>
#include <vector>

class VdbDatabase;

// Column data types of a definition (the codes of the classic data-access
// type list, so that definitions keep their familiar numbers).
enum VdbDataType {
    adSmallInt = 2,
    adInteger = 3,
    adSingle = 4,
    adDouble = 5,
    adCurrency = 6,
    adDate = 7,
    adBoolean = 11,
    adTinyInt = 16,
    adUnsignedTinyInt = 17,
    adBigInt = 20,
    adGUID = 72,
    adNumeric = 131,
    adVarChar = 200,
    adLongVarChar = 201,
    adVarWChar = 202,
    adLongVarWChar = 203,
    adVarBinary = 204,
    adLongVarBinary = 205,
};

// Column attributes of a definition.
enum VdbFieldAttrib {
    vdbFieldAutoKey = 0x02,  // automatic counter, primary key of the table
    vdbFieldNullable = 0x04, // ordinary column, may be empty
};

// One column; a list of columns ends with an entry whose name is null.
// A reference whose second integer is 1 deletes the referring rows together
// with the referenced row; with 2 (vdbRefCascadeAsOwner) it does so with the
// rights of the referring table's owner, for a table that those who delete
// the referenced rows may not write (a server's foreign key: a referring
// row then names an existing row or none).
enum VdbRefCascade {
    vdbRefCascade = 1,
    vdbRefCascadeAsOwner = 2,
};
struct VDB_EXPORT VdbFieldDef {
    const char *name = nullptr;
    int type = adInteger;
    int size = 0; // characters for text columns
    int attrib = vdbFieldNullable;
    const char *refTable = nullptr;
    const char *refColumn = nullptr;
    int refEnforce = 0;
    int refCascade = 0;
};

struct VDB_EXPORT VdbIndexColumn {
    const char *column = nullptr;
    int order = 0; // 0 ascending, else descending
};

// Index kinds: 0 the primary key, -1 an ordinary index, 9 an index in the
// server dialect (first column entry is the key text, the second the
// included columns; built on database servers only).
enum VdbIndexKind {
    vdbIndexPrimary = 0,
    vdbIndexPlain = -1,
    vdbIndexServerSql = 9,
};

// One index; a list of indexes ends with an entry whose name is null.
// A unique index treats two empty values as equal, as a server does.
struct VDB_EXPORT VdbIndexDef {
    int kind = vdbIndexPlain;
    const char *name = nullptr;
    int primary = 0;
    int unique = 0;
    int reserved1 = 0;
    int reserved2 = 0;
    VdbIndexColumn columns[11] = {};
};

struct VDB_EXPORT VdbTableDef {
    const char *name = nullptr;
    const VdbFieldDef *fields = nullptr;
    const VdbIndexDef *indexes = nullptr;
};

// Callback of an upgrade step; runs inside the step's transaction with a
// non-zero phase, and returns false (or throws) to fail the upgrade.
using VdbExecuteCallback = bool (*)(VdbDatabase *database, int phase);

// One upgrade step: run on a database whose recorded version is below `version`.
struct VDB_EXPORT VdbExecuteDef {
    int version = 0;
    const char *sql = nullptr;
    VdbExecuteCallback callback = nullptr;
    int flag = 0;
};

// Procedure kinds: 24 a trigger in the server dialect ("ON t FOR INSERT,
// UPDATE AS ... IF EXISTS (...) ... RAISERROR(...)"), built on a database
// server, where the layer makes the server's own triggers from it; 25 a
// trigger statement of the embedded file engine ("CREATE TRIGGER ..."),
// run as is on that engine only. A rule that both kinds of database keep
// is given in both forms.
enum VdbProcedureKind {
    vdbProcServerTrigger = 24,
    vdbProcTrigger = 25,
};

struct VDB_EXPORT VdbProcedureDef {
    int kind = vdbProcServerTrigger;
    const char *name = nullptr;
    const char *text = nullptr;
};

// A schema definition: name, version, tables, sub-definitions (each recorded
// with its own name and version), upgrade steps and procedures. Definitions
// of the process form a list whose head is s_pFirstArchiveDef; a definition
// joins it with Link() and leaves it when destroyed.
class VDB_EXPORT VdbArchiveDef {
public:
    VdbArchiveDef() = default;
    VdbArchiveDef(const char *name, int version);
    ~VdbArchiveDef();
    VdbArchiveDef(const VdbArchiveDef &) = delete;
    VdbArchiveDef &operator=(const VdbArchiveDef &) = delete;

    static VdbArchiveDef *s_pFirstArchiveDef;
    static VdbArchiveDef *Find(const QString &name);

    // Puts the definition at the head of the list (next = the old head).
    void Link();
    // Takes it out of the list wherever it is; nothing when it is not in it.
    void Unlink();
    // Frees the arrays.
    void Clear();

    void SetName(const char *name) { m_lpszName = name; }
    void SetVersion(int version) { m_nVersion = version; }
    QString GetName() const { return QString::fromUtf8(m_lpszName ? m_lpszName : ""); }
    int GetVersion() const { return m_nVersion; }
    // The oldest stored version that a connection which may not change the
    // schema reads as it is: the steps after it add nothing a reader needs
    // (a key, the removal of rows no reader looks at). The version itself
    // unless set.
    void SetReadableFrom(int version) { m_nReadableFrom = version; }
    int GetReadableFrom() const { return m_nReadableFrom > 0 ? m_nReadableFrom : m_nVersion; }
    VdbArchiveDef *GetNext() const { return m_pNext; }

    void AddTable(const char *name, const VdbFieldDef *fields, const VdbIndexDef *indexes);
    void AddSubDef(VdbArchiveDef *def) { m_aSubDefs.push_back(def); }
    void AddExecute(int version, const char *sql, VdbExecuteCallback callback = nullptr, int flag = 0);
    void AddProcedure(int kind, const char *name, const char *text);

    const VdbTableDef *FindTable(const QString &name) const;

    const char *m_lpszName = nullptr;
    int m_nVersion = 0;
    int m_nReadableFrom = 0;
    VdbArchiveDef *m_pNext = nullptr;
    std::vector<VdbTableDef> m_aTables;
    std::vector<VdbArchiveDef *> m_aSubDefs;
    std::vector<VdbExecuteDef> m_aExecute;
    std::vector<VdbProcedureDef> m_aProcedures;
    std::vector<VdbProcedureDef> m_aProcedures2;
};

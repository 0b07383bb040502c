#pragma once
#include "dedezov_export.h"
#include "VdbByteColumn.h"
#include "VdbGUIDColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QSqlQuery;
class VArchivi;
class VCmdUI;
class VDataObject;
class VdbDatabase;

// The references that one owner record of an archive holds towards items of
// the reference data banks (specification articles, safety phases or
// maintenance units), as a tree of lines: each line is a row of the
// module's references table, shown with the text and picture of the item it
// names. The module that uses it sets archive, table, owner column, type and
// tree mode, then shows an owner's key. The window over it only mirrors the
// lines and forwards the commands.
class DEDEZOV_EXPORT VRiferimenti {
public:
    enum Command {
        cmdDelete = 49104,
        cmdLeft = 49105,
        cmdRight = 49100,
        cmdUp = 49107,
        cmdDown = 49106,
        cmdCopy = 57634,
        cmdPaste = 57637,
        cmdExpand = 32771,
    };
    enum { typeCapitolati = 4, typeSicurezza = 5, typeManutenzione = 7 };

    struct Line {
        long id = 0;
        long parent = 0; // line of the parent row, 0 at the top
        QString text;
        int image = 0; // 0: the item was not found
        QString guid;
        bool expanded = false;
    };

    // What the host's main window gets to open the archive of an item.
    struct OpenRequest {
        VArchivi *archive = nullptr; // the archive whose references are shown
        unsigned char bancaDati = 0;
        long idArchivio = 0;
    };
    // Answers the opened archive of the item, or null.
    using Host = std::function<VArchivi *(const OpenRequest &)>;
    static void SetHost(Host host);

    VRiferimenti();
    virtual ~VRiferimenti();
    VRiferimenti(const VRiferimenti &) = delete;
    VRiferimenti &operator=(const VRiferimenti &) = delete;

    // Set by the using module before the first Show.
    int m_nType = typeSicurezza;
    VArchivi *m_pArchivio = nullptr;
    QString m_strTableName;
    QString m_strOwnerName;
    int m_nTreeMode = 1;

    // Remembers the key; unless locked, opens the table on the key's rows
    // (none for key 0) and loads the lines.
    void Show(long key);
    // Lock: no lines; unlock: Show with the remembered key.
    void LockLoad(bool lock);
    bool IsLocked() const { return m_bLocked; }
    bool IsTableOpen() const { return m_table.IsOpen(); }
    // Whether references can be changed: the table open, the archive writable.
    bool IsWritable() const;

    // --- lines ---
    const Line *GetLine(long id) const;
    QList<long> Children(long parent) const { return m_children.value(parent); }
    long PrevSibling(long id) const;
    long NextSibling(long id) const;
    // Sets a line's expanded state and updates its picture.
    void SetExpanded(long id, bool expanded);
    // Title text of the type (tab caption).
    QString TypeTitle() const;

    // --- commands on the selected line (0: none) ---
    // With update: only its state. False when not a command of the view.
    bool OnCmdMsg(int id, long selected, VCmdUI *update);
    // The line the last command made current (the moved or pasted one).
    long GetCurrentAfterCommand() const { return m_lCurrent; }

    // Reads the items of a clipboard or drop record into rows in the place
    // of the target row (0: at the end of the top level); 1 when the source
    // was a reference data bank.
    int CopyData(VDataObject &data, long target, int format = 0);
    // Whether a drop of the data may land on the line (0: none under the cursor).
    bool CanDrop(VDataObject &data, long target, bool overItem) const;
    // Adds the sub-items of a reference's item below it; with deep, safety
    // phases that carry sub-phases are expanded in turn.
    void ModificaItem(long id, int deep);
    // Double click: opens the item's archive through the host and shows the
    // item there. False when nothing was opened.
    bool OpenItem(long id);

    // Safety order of a phase kind; -1 for a kind outside 0..28.
    static int GetSicurezzaOrder(int type);
    // Kinds whose sub-phases come along when pasted or expanded.
    static bool IsSicurezzaFaseAttivita(int type);
    // The reference data bank that is the same database as db (n its
    // number), or null.
    static VdbDatabase *GetBancaDatiDatabase(const VdbDatabase &db, unsigned char &n);
    // Clipboard format of maintenance items of level n (0..5).
    static unsigned ManutenzioneFormat(int n);
    // The format number of the data for this view (-1: none there).
    int AvailableFormat(VDataObject &data) const;

protected:
    // Reloads every line; expanded lines stay expanded.
    void Load();

private:
    // The line `step` places after id among its parent's lines; 0 past either end.
    long Sibling(long id, int step) const;
    void OpenTable(long key);
    void InsertRow(VdbBookmark bm);
    void InsertItem(QSqlQuery *result, long id, long parent, const QString &guid, bool hasChildren);
    void ChangeImage(Line &line);
    bool MoveItem(long id, int command);
    bool CanMove(long id, int command) const;
    void DeleteItem(long id);
    void CopyItem(long id);
    void AskExpand(long id);
    // The type 7 rule: an item of level `level` may go beside the target.
    bool LevelAllowed(long target, int level) const;
    long AddRow(long place, long parent, const QString &guid, unsigned char bank);
    unsigned Format(int number) const;

    VdbRecordset m_table;
    VdbLongColumn m_id;
    VdbLongColumn m_archivio;
    VdbLongColumn m_parent;
    VdbLongColumn m_order;
    VdbGUIDColumn m_code;
    VdbLongColumn m_owner;
    VdbByteColumn m_typeColumn;
    VdbByteColumn m_bank;
    bool m_bDefined = false;
    bool m_bLocked = true;
    long m_lKey = 0;
    long m_lCurrent = 0;
    QHash<long, Line> m_lines;
    QHash<long, QList<long>> m_children;
    QList<long> m_pendingExpand; // pasted safety phases whose sub-phases follow
};

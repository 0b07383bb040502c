#pragma once
#include "dedezov_export.h"
#include "VFilterTree.h"
#include "VSinkClient.h"
#include "VdbBookmark.h"
#include <QHash>
#include <QPoint>

class VDataObject;
class VdbDatabase;
class VdbRecordset;
class VFilterDBTreeCopyWizard;
class VFilterDBTreePropertyData;

// The tree-of-choices filter whose choices are the records of a tree
// recordset: every record a node under the node of its parent record, in the
// recordset's order, with the record id as item data. It keeps its nodes in
// step with the database through a notification server (other windows that
// edit the table advise it; it advises them of its own changes) and offers
// the record commands of its node menu: add, delete, move, properties, the
// recycle bin, copy and paste, drag and drop, and copies between databases
// through the record copy wizard.
//
// Record commands are virtual operations whose last argument chooses: 0
// only tests whether the command is available on the node, non-zero runs it.
class DEDEZOV_EXPORT VFilterDBTree : public VFilterTree, public VSinkClient {
public:
    enum CommandType { AddAt = 0, AddAfter = 1, AddLast = 2, Edit = 3 };
    enum MoveType { MoveOut = 0, MoveIn = 1, MoveUp = 2, MoveDown = 3 };
    // Node menu and commands.
    static constexpr unsigned MenuId = 32118;
    enum Command : unsigned {
        CmdAdd = 49101, CmdAddAfter = 49103, CmdAddChild = 49102, CmdDelete = 49104,
        CmdMoveOut = 49105, CmdMoveIn = 49100, CmdMoveUp = 49107, CmdMoveDown = 49106,
        CmdRecycled = 49131, CmdRecode = 49134, CmdProperty = 49137, CmdBreve = 49140,
        CmdRtfFormat = 49245, CmdCopy = 57634, CmdPaste = 57637,
    };

    VFilterDBTree();
    ~VFilterDBTree() override;

    // --- set-up, before the pane shows the item ---
    // Borrowed criteria and a caller's recordset (the recycled format of its
    // recycle store is taken); editable lets the item change the database.
    void SetFilterData(VFilterTreeData *data, VdbRecordset *recordset, int editable);
    // Borrowed criteria and a database; the subclass opens its recordset.
    void SetFilterData(VFilterTreeData *data, VdbDatabase *database, int editable);
    using VFilterTree::SetFilterData;
    // Columns of the code, the description text and the rich description;
    // the caption pattern becomes "#code# - #text#" (or the one given).
    void SetRecordsetColumns(const QString &code, const QString &text, const QString &rtf);
    // Captions: column names between "#" signs.
    void SetTextItem(const QString &pattern) { m_strTextItem = pattern; }
    const QString &GetTextItem() const { return m_strTextItem; }
    void SetNullItem(const QString &caption) { m_strNullItem = caption; }
    void SetDefaultNullItem();
    void SetRecycled(unsigned format) { m_nRecycledFormat = quint16(format); }
    void SetLabelProperty(int labelProperty);
    // Joins the notification server (leaving the one before).
    void SinkSetServer(VSinkServer *server);

    VdbRecordset *GetRecordset() const { return m_pRecordset; }
    VdbDatabase *GetDatabase() const { return m_pDatabase; }
    const QString &GetCodeColumn() const { return m_strCode; }
    const QString &GetTextColumn() const { return m_strText; }
    const QString &GetRtfColumn() const { return m_strRtf; }
    bool IsEditable() const { return m_nFlags & FlagEditable; }
    bool IsDataTree() const { return m_nFlags & FlagDataTree; }
    bool IsLabelProperty() const { return m_nFlags & FlagLabelProperty; }
    bool IsRecycledSupported() const { return m_nRecycledFormat != 0; }
    unsigned GetRecycledFormat() const { return m_nRecycledFormat; }
    VFilterNode GetNullNode() const { return m_hNullItem; }
    // The node of a record shown; 0 when none.
    VFilterNode GetRecordNode(qint32 id) const { return m_idMap.value(id, 0); }

    // --- the pane ---
    void OnCreate() override;
    int OnDragOver(VDataObject &data, VFilterNode node) override;
    int OnDropEx(VDataObject &data, int effect, int dropList, VFilterNode node) override;
    int OnBeginLabelEdit(VFilterNode node) override;
    int OnEndLabelEdit(VFilterNode node, const QString &text) override;
    int OnItemCommand(VFilterNode node, unsigned command) override;
    int OnItemCommandMenu(VFilterNode node, VMenuResource &menu, QPoint &point) override;
    int OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update) override;
    // The record reference: database identity, archive, count 1, record id.
    void SerializeItem(VDataSource &source, qint32 id) override;

    // --- the tree ---
    // Fills the tree from the recordset, breadth-first.
    virtual void Load();
    // The caption of a record from the pattern.
    virtual QString TextItem(VdbRecordset *recordset, VdbBookmark bookmark);
    // The rich description of a record (RTF bytes; empty without column).
    virtual QByteArray RtfItem(VdbRecordset *recordset, VdbBookmark bookmark);
    virtual int IsBreveSupported();

    // --- record commands ---
    virtual int AddItem(VFilterNode node, CommandType type, int run);
    virtual int DeleteItem(VFilterNode node, int run);
    virtual int MoveItem(VFilterNode node, MoveType type, int run);
    virtual int PropertyItem(VFilterNode node, int run);
    virtual int CopyItem(VFilterNode node, int run);
    virtual int PasteItem(VFilterNode node, int run);
    virtual int RecycledItem(VFilterNode node, int run);
    virtual int RtfFormatAllFont(VFilterNode node, int run);
    virtual int Recode(VFilterNode node, int run);
    virtual int Breve(VFilterNode node, int run);
    virtual int OnRtfFormatAllFont(qint32 id);
    virtual int OnRecode(qint32 id, int run);
    // Adds (types 0 to 2) or edits (3) the record of the node through the
    // property dialog; the id of the record written, 0 when cancelled.
    virtual qint32 OnDataItem(CommandType type, VFilterNode node);
    // The values the property dialog starts with, and writing them back.
    virtual VFilterDBTreePropertyData *GetEditDialog(CommandType type, qint32 id);
    virtual void WriteEditDialog(VFilterDBTreePropertyData *dialog);
    // May refuse the dialog's values before it closes.
    virtual int CheckEditDialog(VFilterDBTreePropertyData *dialog, CommandType type, qint32 id);
    // Writes a label typed in place into the record being edited; 0 refuses.
    virtual int WriteTextItem(const QString &text);
    // The node menu of a record (0 for the no-value node): none unless editable.
    virtual unsigned CommandItem(qint32 id);
    // Reads a record reference: the database identity, archive and record.
    virtual int DeserializeItem(VDataObject &data, QString &identity, qint32 &archiveId, qint32 &id);
    virtual int IsReadOnly();
    // Resolves a record reference to a database and a recordset; the flags
    // tell which of them were made for the call (the caller frees them).
    virtual int GetSourceRecordset(VDataObject &data, VdbDatabase *&database, int &newDatabase,
                                   VdbRecordset *&recordset, int &newRecordset, qint32 &id);
    // Moves or copies the referenced record to the target node; the id of
    // the record placed, 0 when none. handled: a move inside this recordset.
    virtual qint32 CopyData(VDataObject &data, VFilterNode node, int move, int &handled);
    virtual VFilterDBTreeCopyWizard *GetCopyWizard();
    virtual void OnDataChange();
    // 1: only the records the recordset has selected are shown.
    virtual int OnLoadSelected();
    virtual int OpenRecordset();
    virtual void CloseRecordset();
    virtual void OnSinkItemAdd(qint32 id);
    virtual void OnSinkItemRemove(qint32 id);
    virtual void OnSinkItemEdit(qint32 id);
    virtual void OnSinkItemReparent(qint32 id);
    virtual void OnItemSetAttrib(VFilterNode node);

    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;

    // Inserts a record (single) or the children of a record (all of them
    // for id 0), breadth-first; the first node inserted, or the record's
    // node when it is shown already.
    VFilterNode AddTreeItem(qint32 id, bool single);
    void DeleteTreeItem(qint32 id);
    void ReparentTreeItem(qint32 id);
    VFilterNode GetItemOf(qint32 id, VFilterNode fallback) const;
    VFilterNode GetItemOf(VdbRecordset *recordset, VdbBookmark bookmark, VFilterNode fallback) const;

    void SinkAdviseItemAdd(qint32 id);
    void SinkAdviseItemRemove(qint32 id);
    void SinkAdviseItemRemoveEnd();
    void SinkAdviseItemEdit(qint32 id);
    void SinkAdviseItemReparent(qint32 id);

protected:
    enum Flags : quint8 { FlagEditable = 1, FlagDataTree = 2, FlagLabelProperty = 4 };
    // Where records go at a target node: after which record and under which
    // parent (0 no record); false after message 15405 (nowhere).
    bool PlaceAt(VFilterNode target, VdbBookmark &targetBookmark, qint32 &after, qint32 &parent);
    // Removes the record's id and those of its subtree from the criteria.
    void RemoveSubtreeIds(qint32 id);
    int RestoreRecycled(VDataObject &data, int dropList, VFilterNode node);
    bool IsTopOrNull(VFilterNode node) const { return !node || node == GetRootItem() || node == m_hNullItem; }
    void SetRecordset(VdbRecordset *recordset) { m_pRecordset = recordset; }
    // A record whose rich description a bulk command rewrote: its new
    // caption here, an advice to the other windows.
    void OnRichTextWritten(qint32 id);

private:
    friend class VFilterDBTreeOpenRecordset;
    VFilterNode m_hNullItem = 0;
    QHash<qint32, VFilterNode> m_idMap;
    VdbRecordset *m_pRecordset = nullptr;
    VdbDatabase *m_pDatabase = nullptr;
    QString m_strNullItem;
    QString m_strTextItem;
    QString m_strCode;
    QString m_strText;
    QString m_strRtf;
    quint16 m_nRecycledFormat = 0;
    quint8 m_nFlags = 0;
};

// Brackets an operation on the records: opens the recordset of an item
// bound to a database for the length of the operation, and closes it again.
class DEDEZOV_EXPORT VFilterDBTreeOpenRecordset {
public:
    explicit VFilterDBTreeOpenRecordset(VFilterDBTree *item) : m_item(item) {}
    ~VFilterDBTreeOpenRecordset() { Close(); }
    VFilterDBTreeOpenRecordset(const VFilterDBTreeOpenRecordset &) = delete;
    VFilterDBTreeOpenRecordset &operator=(const VFilterDBTreeOpenRecordset &) = delete;
    int Open();
    void Close();

private:
    bool m_opened = false;
    VFilterDBTree *m_item;
};

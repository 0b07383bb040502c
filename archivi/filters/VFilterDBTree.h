#pragma once
#include "dedezov_export.h"
#include "VFilterDBItem.h"
#include "VFilterTree.h"
#include <QPoint>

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
// The binding, captions, notifications and the commands both shapes share
// are VFilterDBItem's.
class DEDEZOV_EXPORT VFilterDBTree : public VFilterDBItem<VFilterTree> {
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
    void SetNullItem(const QString &caption) { m_strNullItem = caption; }
    void SetDefaultNullItem();
    bool IsDataTree() const { return m_nFlags & FlagDataTree; }
    VFilterNode GetNullNode() const { return m_hNullItem; }

    // --- the pane ---
    void OnCreate() override;
    int OnItemCommandMenu(VFilterNode node, VMenuResource &menu, QPoint &point) override;

    // --- the tree ---
    // Fills the tree from the recordset, breadth-first.
    virtual void Load();
    virtual int IsBreveSupported();

    // --- record commands ---
    virtual int AddItem(VFilterNode node, CommandType type, int run);
    virtual int DeleteItem(VFilterNode node, int run);
    virtual int MoveItem(VFilterNode node, MoveType type, int run);
    virtual int PropertyItem(VFilterNode node, int run);
    virtual int Recode(VFilterNode node, int run);
    virtual int Breve(VFilterNode node, int run);
    virtual int OnRecode(qint32 id, int run);
    // Adds (types 0 to 2) or edits (3) the record of the node through the
    // property dialog; the id of the record written, 0 when cancelled.
    virtual qint32 OnDataItem(CommandType type, VFilterNode node);
    // The values the property dialog starts with, and writing them back.
    virtual VFilterDBTreePropertyData *GetEditDialog(CommandType type, qint32 id);
    virtual void WriteEditDialog(VFilterDBTreePropertyData *dialog);
    // May refuse the dialog's values before it closes.
    virtual int CheckEditDialog(VFilterDBTreePropertyData *dialog, CommandType type, qint32 id);
    // The node menu of a record (0 for the no-value node): none unless editable.
    virtual unsigned CommandItem(qint32 id);
    qint32 CopyData(VDataObject &data, VFilterNode node, int move, int &handled) override;
    virtual VFilterDBTreeCopyWizard *GetCopyWizard();
    virtual void OnSinkItemAdd(qint32 id);
    virtual void OnSinkItemRemove(qint32 id);
    virtual void OnSinkItemReparent(qint32 id);

    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;

    // Inserts a record (single) or the children of a record (all of them
    // for id 0), breadth-first; the first node inserted, or the record's
    // node when it is shown already.
    VFilterNode AddTreeItem(qint32 id, bool single);
    void DeleteTreeItem(qint32 id);
    void ReparentTreeItem(qint32 id);
    VFilterNode GetItemOf(qint32 id, VFilterNode fallback) const;
    VFilterNode GetItemOf(VdbRecordset *recordset, VdbBookmark bookmark, VFilterNode fallback) const;

protected:
    // Where records go at a target node: after which record and under which
    // parent (0 no record); false after message 15405 (nowhere).
    bool PlaceAt(VFilterNode target, VdbBookmark &targetBookmark, qint32 &after, qint32 &parent);
    // Removes the record's id and those of its subtree from the criteria.
    void RemoveSubtreeIds(qint32 id);
    bool IsTopOrNull(VFilterNode node) const { return !node || node == GetRootItem() || node == m_hNullItem; }
    int RunCommand(VFilterNode node, unsigned command, int run, bool &known) override;
    bool IsRecordNode(VFilterNode node) const override { return !IsTopOrNull(node); }
    unsigned RecordClipFormat() const override { return GetClipFormat(); }
    bool PlaceRecords(VFilterNode target, qint32 &after, qint32 &parent) override;
    void ShowRecord(qint32 id) override { AddTreeItem(id, true); }
    QString RichTextListName() override { return GetTitle(); }

private:
    VFilterNode m_hNullItem = 0;
    QString m_strNullItem;
};

// Brackets an operation on the records (see VFilterDBItem).
using VFilterDBTreeOpenRecordset = VFilterDBItem<VFilterTree>::OpenRecordsetGuard;

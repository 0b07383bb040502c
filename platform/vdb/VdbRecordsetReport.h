#pragma once
#include "vdb_export.h"
#include "VdbRecordsetReportGroup.h"
#include "VdbRecordsetReportNode.h"
#include <QHash>
#include <vector>
#include <QList>
#include <memory>

class VdbRecordset;

// A report over the rows of a recordset, grouped in levels: each level is a
// group (VdbRecordsetReportGroup) that turns a row's key into a node of the
// report's tree. Build reads the rows; Print walks the tree: for every node
// its group prints the node's head and heading line, then the child nodes
// or the rows, then its closing line.
//
// Print types handed to the groups:
//   1  heading line of a group before its rows (with its index entry)
//   2  a group's fixed title line, for callers that print one
//   3  heading line of a group in a summary (no rows follow)
//   4  closing line of a group after its rows or children
//   5  heading repeated where a group goes on, for callers that print one
// Notification stages around a group's line: 0 first, 1 middle and 2 last
// before it, 3 after it.
class VDB_EXPORT VdbRecordsetReport {
public:
    enum PrintType { PrintLine = 1, PrintTitle = 2, PrintSummary = 3, PrintClose = 4, PrintContinued = 5 };
    enum Stage { StageFirst = 0, StageMiddle = 1, StageLast = 2, StageAfter = 3 };

    VdbRecordsetReport();
    virtual ~VdbRecordsetReport();
    VdbRecordsetReport(const VdbRecordsetReport &) = delete;
    VdbRecordsetReport &operator=(const VdbRecordsetReport &) = delete;

    // The next level (not owned).
    void AddGroup(VdbRecordsetReportGroup *group);
    int GetGroupCount() const { return int(m_groups.size()); }
    VdbRecordsetReportGroup *GetGroup(int level) const { return m_groups.value(level); }

    // Builds the tree from the rows of the recordset in their order.
    void Build(VdbRecordset &recordset);
    void Clear();
    const QList<VdbRecordsetReportNode *> &GetNodes() const { return m_root.children; }

    // Nodes the groups make. A node with the same id under the same parent
    // is found again; new ones take their place among their siblings:
    // by the order value given, by the row's place in its table, by id, or
    // by the group's own comparison; the node without value comes last.
    VdbRecordsetReportNode *GetNodeLevelNull(int level, VdbRecordsetReportNode *parent,
                                             VdbRecordset *recordset = nullptr);
    VdbRecordsetReportNode *GetNodeLevelLongOrder(int level, long id, VdbRecordsetReportNode *parent, qint64 order,
                                                  VdbRecordset *recordset = nullptr);
    VdbRecordsetReportNode *GetNodeRecordsetInsOrder(int level, VdbRecordset *table, long id,
                                                     VdbRecordsetReportNode *parent);
    VdbRecordsetReportNode *GetNodeLevelIdOrder(int level, long id, VdbRecordsetReportNode *parent);
    VdbRecordsetReportNode *GetNodeLevelOrder(int level, long id, VdbRecordsetReportNode *parent,
                                              VdbRecordset *recordset = nullptr);

    // Walks the tree; a summary prints the group lines without rows.
    void Print(bool summary = false);
    // Asks the node's group; a new page is started (OnPagePrint) when it
    // says so.
    bool IsPrintNewPage(const VdbRecordsetReportNode *node, int type);
    // The node's depth in the tree (0 at the top).
    int GetLevelPrintable(const VdbRecordsetReportNode *node) const;
    int GetIndexPrintLevel(const VdbRecordsetReportNode *node) const;
    // The node being printed at that level (the one a page head shows).
    const VdbRecordsetReportNode *GetPrintHead(int level) const;
    QString GetCode(const VdbRecordsetReportNode *node) const;
    bool IsSummary() const { return m_bSummary; }

    // Hooks of the owner. OnGetKey fills the key of the row at the level;
    // false leaves the row without value there.
    virtual bool OnGetKey(int level, VdbRecordset &recordset, VdbBookmark row, VdbRecordsetReportGroup::KeyBase &key) = 0;
    virtual void OnPrintRow(VdbRecordset &recordset, VdbBookmark row);
    virtual void OnPrintNotify(const VdbRecordsetReportNode *node, int type, int stage);
    virtual void OnPagePrint();

private:
    VdbRecordsetReportNode *findOrAdd(int level, long id, VdbRecordsetReportNode *parent, int kind, qint64 order,
                                      VdbRecordset *recordset);
    bool before(const VdbRecordsetReportNode *a, const VdbRecordsetReportNode *b) const;
    void printNode(const VdbRecordsetReportNode *node);

    QList<VdbRecordsetReportGroup *> m_groups;
    VdbRecordsetReportNode m_root;
    VdbRecordset *m_pRecordset = nullptr;
    QList<const VdbRecordsetReportNode *> m_heads;
    QHash<VdbRecordset *, QHash<long, qint64>> m_tableOrder;
    bool m_bSummary = false;
};

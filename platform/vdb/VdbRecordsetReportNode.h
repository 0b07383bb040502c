#pragma once
#include "vdb_export.h"
#include "VdbBookmark.h"
#include <QList>

class VdbRecordset;

// A node of a report's tree: one value of a group at its level (id 0 for
// rows without a value), its child nodes in order and, at the last level,
// the rows under it. The tree owns its nodes.
struct VDB_EXPORT VdbRecordsetReportNode {
    enum Order { ByValue, ByGroup, Last };

    int level = 0;
    long id = 0;
    VdbRecordsetReportNode *parent = nullptr;
    VdbRecordset *recordset = nullptr; // the table the node's value comes from, if any
    int orderKind = ByValue;
    qint64 order = 0;
    QList<VdbRecordsetReportNode *> children;
    QList<VdbBookmark> rows;

    VdbRecordsetReportNode() = default;
    ~VdbRecordsetReportNode() { qDeleteAll(children); }
    VdbRecordsetReportNode(const VdbRecordsetReportNode &) = delete;
    VdbRecordsetReportNode &operator=(const VdbRecordsetReportNode &) = delete;
};

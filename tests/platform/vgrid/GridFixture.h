#pragma once
// Tables and grids shared by the grid tests: a tree of nodes and a list of
// entries in a database file of a temporary folder.
#include "VdbDatabase.h"
#include "VdbListRecordset.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"
#include "VPromptScript.h"
#include "VGridDataObject.h"
#include "VGridDbList.h"
#include "VGridDbTextColumn.h"
#include "VGridDbTree.h"

#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

namespace gridtest {

struct NodeItem {
    QString code;
};

// Table Nodo: Id, IdParent, InsOrder, Codice, Nome (NOT NULL). Rows whose
// code is listed in `refuse` cannot be deleted.
class NodeTable : public VdbTreeRecordset<NodeItem> {
public:
    explicit NodeTable(VdbDatabase *db) : VdbTreeRecordset<NodeItem>(db)
    {
        AddColumnId(m_id, "Id");
        AddColumnIdParent(m_parent, "IdParent");
        AddColumnOrder(m_order, "InsOrder");
        AddColumn(m_code, "Codice");
        AddColumn(m_name, "Nome");
        SetOpenTable(QStringLiteral("Nodo"));
    }
    void OnItemGetData(Item_t *item) override { item->code = m_code.GetValue(); }
    int OnDelete(Item_t *item, VProgress *progress) override
    {
        if (refuse.contains(item->code))
            return 0;
        return VdbTreeRecordset<NodeItem>::OnDelete(item, progress);
    }
    static void Create(VdbDatabase &db)
    {
        db.Execute(QStringLiteral("CREATE TABLE [Nodo] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [IdParent] INTEGER, "
                                  "[InsOrder] INTEGER, [Codice] TEXT, [Nome] TEXT NOT NULL DEFAULT '')"));
    }
    // Adds a row as the last child of parent (0 = top); returns its id.
    long Put(long parent, const QString &code)
    {
        AddNewLast(parent);
        m_code.SetValue(code);
        m_name.SetValue(QStringLiteral("Nome ") + code);
        return Update();
    }
    long IdOf(const QString &code)
    {
        for (VdbBookmark bm = VdbRecordset::GetFirst(); !bm.IsNull(); bm = GetNextInOrder(bm))
            if (Get(bm)->code == code)
                return GetId(bm);
        return 0;
    }
    // Codes in table order, children in brackets after their parent.
    QString Shape(VdbBookmark parent = VdbBookmark())
    {
        QStringList parts;
        for (VdbBookmark c = GetFirstChild(parent); !c.IsNull(); c = VdbRecordset::GetNext(c)) {
            QString s = Get(c)->code;
            if (CountChildren(c))
                s += QLatin1Char('(') + Shape(c) + QLatin1Char(')');
            parts << s;
        }
        return parts.join(QLatin1Char(' '));
    }
    QSet<QString> refuse;
    VdbLongColumn m_id, m_parent, m_order;
    VdbTextColumn m_code{20};
    VdbTextColumn m_name{40};
};

class NodeGrid : public VGridDbTree<NodeItem> {
public:
    explicit NodeGrid(NodeTable &table)
        : m_codeCol(table.m_code)
        , m_nameCol(table.m_name)
    {
        ColAdd(1, &m_codeCol, QStringLiteral("Codice"), 80, 0);
        ColAdd(2, &m_nameCol, QStringLiteral("Nome"), 120, 0);
    }
    int OnTreeLoadFilter(Item_t *item) override { return !hidden.contains(item->code); }
    // Codes of the rows in grid order ("-" for a row without record).
    QString Rows() const
    {
        QStringList out;
        for (int r = 1; r <= RowGetTotal(); ++r) {
            Item_t *i = RowGetItem(r);
            out << (i ? i->code : QStringLiteral("-"));
        }
        return out.join(QLatin1Char(' '));
    }
    int RowOf(const QString &code) const
    {
        for (int r = 1; r <= RowGetTotal(); ++r)
            if (RowGetItem(r) && RowGetItem(r)->code == code)
                return r;
        return rowNone;
    }
    QSet<QString> hidden;
    VGridDbTextColumn m_codeCol, m_nameCol;
};

} // namespace gridtest

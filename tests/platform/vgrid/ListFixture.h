#pragma once
// A list of entries (table Voce) for the list-grid tests, and a grid over it
// that copies rows between databases.
#include "VdbDatabase.h"
#include "VdbListRecordset.h"
#include "VdbTableMaps.h"
#include "VdbTextColumn.h"
#include "VGridDbList.h"
#include "VGridDbTextColumn.h"

#include <QSet>
#include <QStringList>
#include <memory>

namespace gridtest {

struct EntryItem {
    QString name;
};

// Table Voce: Id, InsOrder, Nome (NOT NULL), IdCapitolo. Rows whose name is
// in `refuse` cannot be deleted.
class EntryTable : public VdbListRecordset<EntryItem> {
public:
    explicit EntryTable(VdbDatabase *db) : VdbListRecordset<EntryItem>(db)
    {
        AddColumnId(m_id, "Id");
        AddColumnOrder(m_order, "InsOrder");
        AddColumn(m_name, "Nome");
        AddColumn(m_chapter, "IdCapitolo");
        SetOpenTable(QStringLiteral("Voce"));
    }
    void OnItemGetData(Item_t *item) override { item->name = m_name.GetValue(); }
    int OnDelete(Item_t *item, VProgress *progress) override
    {
        if (refuse.contains(item->name))
            return 0;
        return VdbListRecordset<EntryItem>::OnDelete(item, progress);
    }
    static void Create(VdbDatabase &db)
    {
        db.Execute(QStringLiteral("CREATE TABLE [Voce] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [InsOrder] INTEGER, "
                                  "[Nome] TEXT NOT NULL DEFAULT '', [IdCapitolo] INTEGER)"));
    }
    long Put(const QString &name, long chapter = 0)
    {
        AddNewLast(0);
        m_name.SetValue(name);
        if (chapter)
            m_chapter.SetValue(chapter);
        return Update();
    }
    // Names in list order.
    QString Names()
    {
        QStringList out;
        for (Item_t *i = GetFirst(); i; i = i->GetNext())
            out << i->name;
        return out.join(QLatin1Char(' '));
    }
    QSet<QString> refuse;
    VdbLongColumn m_id, m_order, m_chapter;
    VdbTextColumn m_name{40};
};

// A list grid whose transfer copies entries (from any database, recording
// old -> new ids under "Voce") and moves them inside its own list.
class EntryGrid : public VGridDbList<EntryItem> {
public:
    explicit EntryGrid(EntryTable &table)
        : m_nameCol(table.m_name)
    {
        ColDbAdd(1, &m_nameCol, QStringLiteral("Nome"), 120, 0);
    }
    Recordset *DataOpenSource(VArchive &, VdbDatabase *source, int sameArchive, long, qint32 &context) override
    {
        ++opened;
        if (sameArchive)
            return GetListRecordset();
        m_source = std::make_unique<EntryTable>(source);
        m_source->Open(0);
        context = 7;
        return m_source.get();
    }
    void DataCloseSource(qint32 context) override
    {
        closedWith = context;
        m_source.reset();
    }
    long DataCopyItem(qint32, Item_t *source, long afterId, int &cancel) override
    {
        if (cancelAt == source->name) {
            cancel = 1;
            return 0;
        }
        EntryTable *target = static_cast<EntryTable *>(GetListRecordset());
        target->AddNew(afterId);
        target->m_name.SetValue(source->name);
        const long id = target->Update();
        maps.Set(QStringLiteral("Voce"), source->GetId(), id);
        return id;
    }
    QString Rows() const
    {
        QStringList out;
        for (int r = 1; r <= RowGetTotal(); ++r)
            out << (RowGetItem(r) ? RowGetItem(r)->name : QStringLiteral("-"));
        return out.join(QLatin1Char(' '));
    }
    VdbTableMaps maps;
    QString cancelAt;
    int opened = 0;
    qint32 closedWith = -1;
    VGridDbTextColumn m_nameCol;

private:
    std::unique_ptr<EntryTable> m_source;
};

} // namespace gridtest

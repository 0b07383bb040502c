/*
 * Builds a small category tree in a real SQLite file and shows it through a database filter in a
 * pane without a window. The data goes from the tables through the recordset into the filter,
 * which loads its nodes into the pane; the two Outline methods write the recordset's and the
 * pane's side in a like form, so that tests can compare them with plain lists. A test either uses
 * the recordset and ShowWithRtf separately or takes a Client, which bundles connection, recordset,
 * filter and pane. The tables must exist before the recordset is opened, and the filter needs its
 * data source and columns before it is loaded.
 */
#pragma once
#include "PaneFixture.h"
#include "VFilterDBTree.h"
#include "VFilterDatabaseFinder.h"
#include "VdbDatabase.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbTextColumn.h"
#include <QTemporaryDir>
#include <memory>

// A table of categories in a tree (code, description, rich description) in
// an SQLite file, with a recycle store.
namespace dbfixture {

// Puts the finder of outside databases back as it was.
struct FinderScope {
    // The former finder is saved in the initialiser, before the body replaces it; the destructor
    // can then restore it even when a test returns early on a failed check.
    explicit FinderScope(VFilterDatabaseFinder finder)
        : previous(VFilterGetDatabaseFinder())
    {
        VFilterSetDatabaseFinder(std::move(finder));
    }
    ~FinderScope() { VFilterSetDatabaseFinder(previous); }
    VFilterDatabaseFinder previous;
};

// Run once on a new database: the statements have no IF NOT EXISTS. The names must match those the
// Categorie constructor registers.
inline void CreateTables(VdbDatabase &db)
{
    db.Execute(QStringLiteral("CREATE TABLE [Categoria] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [IdParent] INTEGER, "
                              "[IdArchivio] INTEGER, [InsOrder] INTEGER, [Codice] TEXT, [Descrizione] TEXT, "
                              "[DescrizioneRtf] BLOB)"));
    db.Execute(QStringLiteral("CREATE TABLE [RecycledCategoria] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "[IdArchive] INTEGER, [Name] TEXT, [Position] TEXT, [Deleted] TEXT, [Value] BLOB, "
                              "[Restore] BLOB)"));
}

class Categorie : public VdbRecordset {
public:
    // With tree false neither the parent column nor its name is registered, so the same table is
    // read as a flat list.
    explicit Categorie(VdbDatabase *db, bool tree = true)
        : VdbRecordset(db)
    {
        AddColumn(m_id, "Id");
        if (tree)
            AddColumn(m_parent, "IdParent");
        AddColumn(m_archive, "IdArchivio");
        AddColumn(m_order, "InsOrder");
        AddColumn(m_code, "Codice");
        AddColumn(m_text, "Descrizione");
        AddColumn(m_rtf, "DescrizioneRtf");
        SetOpenTable(QStringLiteral("Categoria"));
        SetIdName(QStringLiteral("Id"));
        if (tree)
            SetIdParentName(QStringLiteral("IdParent"));
        SetArchiveName(QStringLiteral("IdArchivio"));
        SetInsOrderName(QStringLiteral("InsOrder"));
        DefineRecycled(QStringLiteral("RecycledCategoria"));
    }
    // Appends a record as the last child of parent, 0 meaning the top level, and returns the id
    // from Update, which Fill passes on as the parent of later records.
    long Add(long parent, const QString &code, const QString &text)
    {
        AddNewLast(parent);
        m_code.SetValue(code);
        m_text.SetValue(text);
        return Update();
    }
    // Stores a record's rich description.
    void SetRtf(long id, const QByteArray &rtf)
    {
        // Edit works on the current record, so Move has to come first; the recordset stays on this
        // record afterwards.
        Move(id);
        Edit();
        SetFieldValue(QStringLiteral("DescrizioneRtf"), rtf);
        Update();
    }
    // code(parent code) lines of the tree in table order, with depth as dots.
    QStringList Outline()
    {
        QStringList lines;
        // A std::function, because the lambda calls itself. For the sample the lines are 01,
        // .01.01, .01.02, ..01.02.01, 02, .02.01.
        std::function<void(VdbBookmark, int)> walk = [&](VdbBookmark first, int depth) {
            for (VdbBookmark b = first; !b.IsNull(); b = GetNext(b)) {
                // Reading a column needs the record to be current. The recursion moves the
                // recordset elsewhere, but the loop goes on from its own bookmark b and is not
                // disturbed.
                MoveBookmark(b);
                lines << QString(depth, QLatin1Char('.')) + m_code.GetValue();
                walk(GetFirstChild(b), depth + 1);
            }
        };
        walk(GetFirst(), 0);
        return lines;
    }
    VdbLongColumn m_id, m_parent, m_archive, m_order;
    VdbTextColumn m_code{20};
    VdbTextColumn m_text{60};
    VdbLongBinaryColumn m_rtf;
};

// 01 Opere edili (01.01 Scavi, 01.02 Murature (01.02.01 Mattoni)), 02 Impianti (02.01 Elettrici)
struct Sample {
    // The record ids, named after the descriptions, so that tests need not assume any numbers.
    long edili, impianti, scavi, murature, elettrici, mattoni;
};

// Parents are added before their children because the child needs the parent's id. Both top
// records go in first, so insertion order (edili, impianti, scavi, ...) differs from tree order
// (edili, scavi, murature, mattoni, impianti, elettrici).
inline Sample Fill(Categorie &rs)
{
    Sample s;
    s.edili = rs.Add(0, QStringLiteral("01"), QStringLiteral("Opere edili"));
    s.impianti = rs.Add(0, QStringLiteral("02"), QStringLiteral("Impianti"));
    s.scavi = rs.Add(s.edili, QStringLiteral("01.01"), QStringLiteral("Scavi"));
    s.murature = rs.Add(s.edili, QStringLiteral("01.02"), QStringLiteral("Murature"));
    s.elettrici = rs.Add(s.impianti, QStringLiteral("02.01"), QStringLiteral("Elettrici"));
    s.mattoni = rs.Add(s.murature, QStringLiteral("01.02.01"), QStringLiteral("Mattoni"));
    return s;
}

// A database tree filter that records the order in which it inserts records.
class TracingTree : public VFilterDBTree {
public:
    // Notes the data of the node, here the record's id, and does not call the base method.
    void OnItemSetAttrib(VFilterNode node) override { inserted << GetView()->GetItemData(node); }
    QList<qint32> inserted;
};

// Shows a database filter (tree or list) over the categories with all three
// columns in a pane, editable.
template<typename Item, typename Criteria>
void ShowWithRtf(Item &item, Criteria &criteria, VdbRecordset &rs, TestPane &pane, unsigned id, const QString &title)
{
    item.SetFilterData(&criteria, &rs, 1);
    item.SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("DescrizioneRtf"));
    pane.Add(id, &item, title);
    item.Load();
}

// One client: a database connection, its recordset, a pane and the filter.
struct Client {
    explicit Client(const QString &path, bool create = false)
    {
        // The first client creates the file and its tables; a further client opens the same path
        // and works on the same records through its own connection.
        if (create) {
            db.Create(path);
            CreateTables(db);
        } else {
            db.Open(path);
        }
        rs = std::make_unique<Categorie>(&db);
        rs->Open();
    }
    void Show(VSinkServer *server = nullptr, int editable = 1, bool nullItem = true)
    {
        item.SetFilterData(&criteria, rs.get(), editable);
        item.SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("DescrizioneRtf"));
        // Set before Load, like the columns and the clipboard format.
        if (nullItem)
            item.SetDefaultNullItem();
        item.SetClipFormat(QStringLiteral("VarnelCorpTestCategorie"));
        pane.Add(7, &item, QStringLiteral("Categorie"));
        // Clients given the same server can hear of each other's changes; with null the filter has
        // none.
        item.SinkSetServer(server);
        item.Load();
    }
    VFilterNode Node(qint32 id) const { return item.GetRecordNode(id); }
    // The tree under the top node as "caption" lines, depth as dots.
    QStringList Outline() const
    {
        QStringList lines;
        // Starts below the root, so first-level nodes get no dots. A node handle of 0 ends a row
        // of siblings.
        std::function<void(VFilterNode, int)> walk = [&](VFilterNode parent, int depth) {
            for (VFilterNode n = pane.GetChildItem(parent); n; n = pane.GetNextSiblingItem(n)) {
                lines << QString(depth, QLatin1Char('.')) + pane.GetItemText(n);
                walk(n, depth + 1);
            }
        };
        walk(item.GetRootItem(), 0);
        return lines;
    }
    // The order matters on destruction, which runs backwards: pane and filter go before the
    // criteria and recordset they point to, and the connection goes last.
    VdbDatabase db;
    std::unique_ptr<Categorie> rs;
    VFilterTreeData criteria;
    TracingTree item;
    TestPane pane;
};

} // namespace dbfixture

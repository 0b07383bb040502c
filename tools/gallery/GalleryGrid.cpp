// Windows of the grid layer and the dialogs built on it: a tree grid and a
// list grid over sample tables, who has an archive open, the display
// formats, the database choice and the recycle bin of a table.
#include "Gallery.h"

#include "VArchiviApertiDlg.h"
#include "VArchiviFormat.h"
#include "VArchiviFormatiSelectDlg.h"
#include "VArchiviFormatiSelectGrid.h"
#include "VGridDbBoolColumn.h"
#include "VGridDbDateColumn.h"
#include "VGridDbDoubleColumn.h"
#include "VGridDbList.h"
#include "VGridDbListColumn.h"
#include "VGridDbReferenceColumn3.h"
#include "VGridDbTextColumn.h"
#include "VGridDbTree.h"
#include "VGridView.h"
#include "VdbBoolColumn.h"
#include "VdbDatabase.h"
#include "VdbDateColumn.h"
#include "VdbDoubleColumn.h"
#include "VdbOptionChoice.h"
#include "VdbOptionDlg.h"
#include "VdbRecycledDlg.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

#include "DemoData.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// Frees what a window works on after the window's own parts (it is the
// window's last child, so the view goes first).
class Keeper : public QObject {
public:
    // The Keeper must be made after the window's other children: Qt deletes children in the order
    // they were added, so an earlier Keeper would free the data under a view that is still alive.
    Keeper(QObject *window, std::function<void()> release) : QObject(window), m_release(std::move(release)) {}
    ~Keeper() override { m_release(); }

private:
    std::function<void()> m_release;
};

// A sample database in the gallery's demo folder: a price list in chapters
// (E, with its recycle store R), a list of works (L) and their categories (C).
std::unique_ptr<VdbDatabase> sampleDatabase(GalleryContext &context)
{
    // The file is shared by the tree, list and recycle bin entries of one demo folder: the first
    // to run creates it and the later ones open it as they find it. Only its presence is tested,
    // so a change to the tables or rows below shows up only in a folder that has no such file yet.
    const QString path = QDir(context.DemoFolder()).filePath(QStringLiteral("grid-gallery.db"));
    auto db = std::make_unique<VdbDatabase>();
    if (QFile::exists(path)) {
        db->Open(path);
        return db;
    }
    db->Create(path);
    db->Execute(QStringLiteral("CREATE TABLE [E] ([Id] INTEGER PRIMARY KEY, [IdParent] INTEGER, [InsOrder] INTEGER, "
                               "[Codice] TEXT, [Descrizione] TEXT, [Unita] TEXT, [Prezzo] REAL)"));
    db->Execute(QStringLiteral("CREATE TABLE [R] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [IdArchive] INTEGER, [Name] TEXT, "
                               "[Position] TEXT, [Deleted] TEXT, [Value] BLOB, [Restore] BLOB)"));
    // A NULL IdParent marks a chapter at the top, and InsOrder counts from 1 within each parent.
    // Row 1 holds 2, 3 and 6, and row 3 holds 4 and 5, which gives three levels. Rows with
    // children have no unit or price, and the negative price of row 6 exercises the second half of
    // the price format in ArticleGrid.
    db->Execute(QStringLiteral(
        "INSERT INTO [E] VALUES (1,NULL,1,'01','Scavi e movimenti di terra',NULL,NULL),"
        "(2,1,1,'01.01','Scavo di sbancamento con mezzi meccanici','m³',6.85),"
        "(3,1,2,'01.02','Scavo a sezione obbligata',NULL,NULL),"
        "(4,3,1,'01.02.a','fino a 2 m di profondità','m³',14.2),"
        "(5,3,2,'01.02.b','oltre 2 m di profondità','m³',18.75),"
        "(6,1,3,'01.03','Rinterro con materiale di scavo','m³',-4.1),"
        "(7,NULL,2,'02','Murature',NULL,NULL),"
        "(8,7,1,'02.01','Muratura in mattoni pieni a una testa','m²',58.4),"
        "(9,7,2,'02.02','Muratura in blocchi di calcestruzzo','m²',42.9),"
        "(10,NULL,3,'03','Intonaci',NULL,NULL),"
        "(11,10,1,'03.01','Intonaco civile per interni','m²',21.3)"));
    db->Execute(QStringLiteral("INSERT INTO [R] ([IdArchive],[Name],[Position],[Deleted]) VALUES "
                               "(NULL,'04 - Pavimenti','','2026-01-12 09:41:00'),"
                               "(NULL,'01.04 - Trasporto a discarica','1','2026-01-14 16:05:00')"));
    db->Execute(QStringLiteral("CREATE TABLE [C] ([Id] INTEGER PRIMARY KEY, [Codice] TEXT, [Testo] TEXT)"));
    db->Execute(QStringLiteral("INSERT INTO [C] VALUES (1,'OG1','Edifici civili e industriali'),(2,'OG3','Strade e ponti'),"
                               "(3,'OS6','Finiture in legno e materiali plastici')"));
    db->Execute(QStringLiteral("CREATE TABLE [L] ([Id] INTEGER PRIMARY KEY, [InsOrder] INTEGER, [Nome] TEXT, [Importo] REAL, "
                               "[Inizio] TEXT, [Chiuso] INTEGER, [Stato] INTEGER, [IdCategoria] INTEGER)"));
    // Stato should be one of the keys given to m_state in WorkGrid, and IdCategoria an Id of C or
    // NULL. Work 2 has 3 and 2, so it stands for Concluso and OG3; work 3 has no category and work
    // 4 a negative amount, so that those cases occur too.
    db->Execute(QStringLiteral(
        "INSERT INTO [L] VALUES (1,1,'Scuola media di via Roma',1250400.5,'2025-03-01 00:00:00',0,1,1),"
        "(2,2,'Ponte sul torrente Serio',830000,'2024-09-15 00:00:00',1,3,2),"
        "(3,3,'Palestra comunale',412750.25,'2025-11-20 00:00:00',0,2,NULL),"
        "(4,4,'Manutenzione strade provinciali',-15200,'2026-01-08 00:00:00',0,1,2)"));
    return db;
}

// Carries no data: it is the template argument that Articles and ArticleGrid must share.
struct Article {
};

class Articles : public VdbTreeRecordset<Article> {
public:
    // Each member is bound to a column of table E by name, so these strings and the CREATE TABLE
    // in sampleDatabase have to change together. The id, parent and order columns go through calls
    // of their own, because the tree is built from them.
    explicit Articles(VdbDatabase *db) : VdbTreeRecordset<Article>(db)
    {
        AddColumnId(id, "Id");
        AddColumnIdParent(parent, "IdParent");
        AddColumnOrder(order, "InsOrder");
        AddColumn(code, "Codice");
        AddColumn(text, "Descrizione");
        AddColumn(unit, "Unita");
        AddColumn(price, "Prezzo");
        SetOpenTable(QStringLiteral("E"));
        // Names R as the store of deleted rows, which the recycle bin entry at the end relies on.
        DefineRecycled(QStringLiteral("R"));
    }
    VdbLongColumn id, parent, order;
    VdbTextColumn code{25}, text{255}, unit{10};
    VdbDoubleColumn price;
};

class ArticleGrid : public VGridDbTree<Article> {
public:
    // The format has two parts split by a semicolon, the first for positive amounts and the
    // second, in red, for negative ones. With the Italian separators 14.2 reads € 14,20 and -4.1
    // reads € -4,10.
    explicit ArticleGrid(Articles &a)
        : m_code(a.code), m_text(a.text), m_unit(a.unit), m_price(a.price, QStringLiteral("€ #.##0,00;[Rosso]€ -#.##0,00"))
    {
        ColAdd(1, &m_code, QStringLiteral("Codice"), 110, 0);
        ColAdd(2, &m_text, QStringLiteral("Descrizione"), 330, VGridColumn::flagAutoSize);
        ColAdd(3, &m_unit, QStringLiteral("U.m."), 50, 0);
        ColAdd(4, &m_price, QStringLiteral("Prezzo"), 100, 0);
    }
    // ColAdd is given the addresses of these members, so they have to live inside the grid and
    // cannot be locals of the constructor.
    VGridDbTextColumn m_code, m_text, m_unit;
    VGridDbDoubleColumn m_price;
};

struct Work {
};

// A flat list: unlike Articles it binds no parent column and names no recycle store. The strings
// are again column names, here those of table L.
class Works : public VdbListRecordset<Work> {
public:
    explicit Works(VdbDatabase *db) : VdbListRecordset<Work>(db)
    {
        AddColumnId(id, "Id");
        AddColumnOrder(order, "InsOrder");
        AddColumn(name, "Nome");
        AddColumn(amount, "Importo");
        AddColumn(start, "Inizio");
        AddColumn(closed, "Chiuso");
        AddColumn(state, "Stato");
        AddColumn(category, "IdCategoria");
        SetOpenTable(QStringLiteral("L"));
    }
    VdbLongColumn id, order, state, category;
    VdbTextColumn name{80};
    VdbDoubleColumn amount;
    VdbDateColumn start;
    VdbBoolColumn closed;
};

// The categories of works as a reference column.
class CategoryColumn : public VGridDbReferenceColumn3 {
public:
    using VGridDbReferenceColumn3::VGridDbReferenceColumn3;
    void OnLoad(VdbDatabase *db, long) override
    {
        // Clearing first keeps a second load from listing each category twice, and a null database
        // leaves the list empty. The Id is the key that IdCategoria refers to, so work 1 with the
        // value 1 belongs to OG1.
        Reset();
        if (!db)
            return;
        QSqlQuery q = db->Query(QStringLiteral("SELECT [Id],[Codice],[Testo] FROM [C] ORDER BY [Codice]"));
        while (q.next())
            Add(long(q.value(0).toLongLong()), q.value(1).toString(), q.value(2).toString());
    }
};

class WorkGrid : public VGridDbList<Work> {
public:
    explicit WorkGrid(Works &w)
        : m_name(w.name), m_amount(w.amount, QStringLiteral("€ #.##0,00;[Rosso]€ -#.##0,00")), m_start(w.start), m_closed(w.closed),
          m_state(w.state), m_category(w.category)
    {
        ColDbAdd(1, &m_name, QStringLiteral("Lavoro"), 200, VGridColumn::flagAutoSize);
        ColDbAdd(2, &m_amount, QStringLiteral("Importo"), 120, 0);
        ColDbAdd(3, &m_start, QStringLiteral("Inizio"), 80, 0);
        ColDbAdd(4, &m_closed, QStringLiteral("Chiuso"), 50, 0);
        ColDbAdd(5, &m_state, QStringLiteral("Stato"), 90, 0);
        ColDbAdd(6, &m_category, QStringLiteral("Categoria"), 200, VGridColumn::flagAutoSize);
        // The keys are the numbers stored in Stato, so a new state in the data needs its choice
        // here as well.
        m_state.AddChoice(1, QStringLiteral("In corso"));
        m_state.AddChoice(2, QStringLiteral("Sospeso"));
        m_state.AddChoice(3, QStringLiteral("Concluso"));
        // Concerns works whose IdCategoria is NULL, such as work 3 of the sample.
        m_category.SetNullStyleAsNonAppartenenti();
    }
    VGridDbTextColumn m_name;
    VGridDbDoubleColumn m_amount;
    VGridDbDateColumn m_start;
    VGridDbBoolColumn m_closed;
    VGridDbListColumn m_state;
    CategoryColumn m_category;
};

// A grid view in a plain window, with what it shows kept alive by it.
template <typename Grid, typename Table>
QWidget *gridWindow(GalleryContext &context, std::function<void(Grid &, Table &)> load)
{
    // Everything is built from the bottom up: the database, the recordset on it, the grid on the
    // recordset, the view on the grid. The unique_ptrs cover these objects if a step throws before
    // the Keeper takes them over.
    auto *window = new QWidget;
    auto db = sampleDatabase(context);
    auto table = std::make_unique<Table>(db.get());
    table->Open(0);
    auto grid = std::make_unique<Grid>(*table);
    // Runs before the view exists, so the view starts on a filled grid.
    load(*grid, *table);
    auto *view = new VGridView(grid.get(), window);
    view->setObjectName(QStringLiteral("grid"));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    // std::function needs a copyable lambda, and a unique_ptr capture would make it move-only, so
    // ownership passes as raw pointers. They are deleted in the reverse order of building, as the
    // grid uses the recordset and the recordset the database.
    new Keeper(window, [db = db.release(), table = table.release(), grid = grid.release()] {
        delete grid;
        delete table;
        delete db;
    });
    return window;
}

GalleryRegistrar tree({QStringLiteral("vgrid-tree"), QSize(640, 300), {"grid"}, [](GalleryContext &context) -> QWidget * {
                           return gridWindow<ArticleGrid, Articles>(context, [](ArticleGrid &g, Articles &a) {
                               // Loading comes first: rows can be expanded and take the focus only
                               // once they are in the grid.
                               g.TreeLoad(&a, 15);
                               g.RowExpandAll(0);
                               g.MoveFocus(2, 1);
                           });
                       }});

GalleryRegistrar list({QStringLiteral("vgrid-list"), QSize(760, 200), {"grid"}, [](GalleryContext &context) -> QWidget * {
                           return gridWindow<WorkGrid, Works>(context, [](WorkGrid &g, Works &w) {
                               g.SetRecordset(&w, 15);
                               // The rows bring only the category ids, so the column also needs
                               // its own list of codes and texts.
                               g.m_category.LoadEvent(0);
                           });
                       }});

GalleryRegistrar aperti({QStringLiteral("dedezov-archivi-aperti"), QSize(380, 260), {"grid", "clear"},
                         [](GalleryContext &context) -> QWidget * {
                             auto db = std::make_unique<VdbDatabase>();
                             // This is the demo job itself and not a copy. The two rows are filed
                             // under archive -1, the id also given to the dialog and to the
                             // DELETE, so the cleanup leaves the rows of other archives alone.
                             db->Open(DemoData::JobFile(context.DemoFolder()));
                             db->Execute(QStringLiteral("INSERT INTO [ArchiviAperti] ([IdArchivio],[Data],[Nome]) VALUES "
                                                        "(-1,'2026-01-12 08:05:00','rossi'),(-1,'2026-01-12 10:47:00','bianchi')"));
                             // Has to be built between the INSERT and the DELETE: earlier or later
                             // it would find no rows to read.
                             auto *dlg = new VArchiviApertiDlg(db.get(), -1);
                             // The rows were read: the demo database keeps none of them.
                             db->Execute(QStringLiteral("DELETE FROM [ArchiviAperti] WHERE [IdArchivio]=-1"));
                             new Keeper(dlg, [db = db.release()] { delete db; });
                             return dlg;
                         }});

GalleryRegistrar formats({QStringLiteral("dedezov-formati"), QSize(560, 520), {"grid"}, [](GalleryContext &) -> QWidget * {
                              auto format = std::make_unique<VArchiviFormat>();
                              VArchiviFormat::Supported all;
                              // Takes in each code from 0 to formatCount - 1, so that no format is
                              // held back from the grid.
                              for (int t = 0; t < VArchiviFormat::formatCount; ++t)
                                  all.insert(t);
                              auto grid = std::make_unique<VArchiviFormatiSelectGrid>(*format, all);
                              auto *dlg = new VArchiviFormatiSelectDlg(*grid);
                              // The dialog is built on the grid and the grid on the format, so the
                              // grid is deleted before the format.
                              new Keeper(dlg, [format = format.release(), grid = grid.release()] {
                                  delete grid;
                                  delete format;
                              });
                              return dlg;
                          }});

GalleryRegistrar option({QStringLiteral("vdb-option"), QSize(), {"file", "browse", "create", "ask"},
                         [](GalleryContext &) -> QWidget * {
                             auto db = std::make_unique<VdbDatabase>();
                             // A path of its own: the demo folder's name changes
                             // from run to run, and so would the picture.
                             db->SetName(QStringLiteral("/home/utente/Lavori/lavoro.db"));
                             // The database has only been given a name and is not opened here. The
                             // choice is built on it and the dialog on the choice, which sets the
                             // order of deletion below.
                             auto choice = std::make_unique<VdbOptionChoice>(db.get(), 1, nullptr, 1, 1);
                             auto *dlg = new VdbOptionDlg(*choice);
                             new Keeper(dlg, [db = db.release(), choice = choice.release()] {
                                 delete choice;
                                 delete db;
                             });
                             return dlg;
                         }});

GalleryRegistrar recycled({QStringLiteral("vdb-recycled"), QSize(), {"list", "restore", "remove"},
                           [](GalleryContext &context) -> QWidget * {
                               auto db = sampleDatabase(context);
                               auto table = std::make_unique<Articles>(db.get());
                               // No grid is needed, as the dialog works on the recordset, which
                               // knows its store R. The recordset must therefore stay alive until
                               // the dialog is gone, which the Keeper sees to.
                               table->Open(0);
                               auto *dlg = new VdbRecycledDlg(*table);
                               new Keeper(dlg, [db = db.release(), table = table.release()] {
                                   delete table;
                                   delete db;
                               });
                               return dlg;
                           }});

} // namespace

// Windows of the filter framework: the filter pane of an owner with every
// kind of filter, the show/hide dialog.
#include "Gallery.h"

#include "FilterDemoOwner.h"
#include "VFilterDBRadio.h"
#include "VFilterDBTree.h"
#include "VFilterDBTreeCopyWizard.h"
#include "VFilterDBTreePropertyData.h"
#include "VFilterDBTreePropertyDlg.h"
#include "VFilterDialogNumberRange.h"
#include "VFilterDialogTree.h"
#include "VFilterShowHideFiltersDlg.h"
#include "VFilterView.h"
#include "VFilterViewDialog.h"
#include "VdbCopyWizardDlg.h"
#include "VdbDatabase.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbTextColumn.h"

#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QWidgetAction>

namespace {

// A table of categories in a tree and one of units, in a file of its own.
class DemoTable : public VdbRecordset {
public:
    // Binds the columns to the members under the names that DBFiltersDemo gives them in its CREATE
    // TABLE, so a change of name must be made in both places. Without tree the parent column stays
    // unbound, although the table has it.
    DemoTable(VdbDatabase *db, const QString &table, bool tree)
        : VdbRecordset(db)
    {
        AddColumn(m_id, "Id");
        if (tree)
            AddColumn(m_parent, "IdParent");
        AddColumn(m_order, "InsOrder");
        AddColumn(m_code, "Codice");
        AddColumn(m_text, "Descrizione");
        AddColumn(m_rtf, "DescrizioneRtf");
        SetOpenTable(table);
        SetIdName(QStringLiteral("Id"));
        if (tree)
            SetIdParentName(QStringLiteral("IdParent"));
        SetInsOrderName(QStringLiteral("InsOrder"));
    }
    // Appends a record as the last one under parent, where 0 stands for the top level, and returns
    // the new id, which the caller can pass as the parent of further records. The texts enter the
    // rich description unescaped, so they must hold no braces or backslashes.
    long Add(long parent, const QString &code, const QString &text)
    {
        AddNewLast(parent);
        m_code.SetValue(code);
        m_text.SetValue(text);
        // A rich description, so that previews of a record show something.
        m_rtf.SetValue("{\\rtf1\\ansi\\pard\\b " + code.toUtf8() + "\\b0  " + text.toUtf8() + "\\par}");
        // With "01" and "Opere edili" the description stored is {\rtf1\ansi\pard\b 01\b0  Opere
        // edili\par}. The first space after \b0 ends the control word, the second one is the gap
        // that shows.
        return Update();
    }
    VdbLongColumn m_id, m_parent, m_order;
    VdbTextColumn m_code{20};
    VdbTextColumn m_text{80};
    VdbLongBinaryColumn m_rtf;
};

// The database filters over a small file: a tree of categories with the
// no-value node and a radio list of units.
class DBFiltersDemo : public QWidget {
public:
    // Works in a fixed order: the tables and their rows, then the filters bound to them, then the
    // pane, and last the loading and the state of the nodes.
    DBFiltersDemo()
    {
        setObjectName(QStringLiteral("dbFiltersDemo"));
        m_db.Create(m_dir.filePath(QStringLiteral("categorie.db")));
        for (const char *table : {"Categoria", "Unita"})
            m_db.Execute(QStringLiteral("CREATE TABLE [%1] ([Id] INTEGER PRIMARY KEY AUTOINCREMENT, [IdParent] INTEGER, "
                                        "[InsOrder] INTEGER, [Codice] TEXT, [Descrizione] TEXT, [DescrizioneRtf] BLOB)")
                             .arg(QLatin1String(table)));
        // The table has to exist before it is opened, and it has to be open before Add() can write
        // to it.
        m_tree.Open();
        const long edili = m_tree.Add(0, QStringLiteral("01"), QStringLiteral("Opere edili"));
        m_tree.Add(edili, QStringLiteral("01.01"), QStringLiteral("Scavi e movimenti di terra"));
        // The id is kept both as the parent of the two records below and as the value the filter
        // is set to further down. The tree gets three levels this way: 01, 01.02, 01.02.01.
        const long murature = m_tree.Add(edili, QStringLiteral("01.02"), QStringLiteral("Murature"));
        m_tree.Add(murature, QStringLiteral("01.02.01"), QStringLiteral("Mattoni pieni"));
        m_tree.Add(murature, QStringLiteral("01.02.02"), QStringLiteral("Blocchi forati"));
        const long impianti = m_tree.Add(0, QStringLiteral("02"), QStringLiteral("Impianti"));
        m_tree.Add(impianti, QStringLiteral("02.01"), QStringLiteral("Impianti elettrici"));
        m_tree.Add(0, QStringLiteral("03"), QStringLiteral("Finiture"));
        m_units.Open();
        // Only the first entry names its type; the others are converted to the pair of character
        // pointers deduced from it.
        for (const auto &[code, text] : {std::pair{"m", "metro"}, {"m2", "metro quadrato"}, {"m3", "metro cubo"}})
            m_units.Add(0, QLatin1String(code), QString::fromUtf8(text));
        m_categories.SetFilterData(&m_categoryCriteria, &m_tree, 1);
        m_categories.SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                         QStringLiteral("DescrizioneRtf"));
        m_categories.SetDefaultNullItem();
        m_unit.SetFilterData(&m_unitCriteria, &m_units, 1);
        m_unit.SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("Descrizione"), QString());
        m_pane = new VFilterView(this);
        m_pane->Add(1, &m_categories, QStringLiteral("Categoria"));
        m_pane->Add(2, &m_unit, QStringLiteral("Unità di misura"));
        // The filters are loaded once they belong to the pane, whose model is then asked for their
        // nodes.
        m_categories.Load();
        m_unit.Load();
        // The criterion is set first and LoadData() then brings it into the filter. The cast gives
        // the id the same 32-bit type on platforms where long is wider.
        m_categoryCriteria.Set(qint32(murature));
        m_categories.LoadData();
        VFilterViewModel *model = m_pane->GetModel();
        model->Expand(m_categories.GetRootItem(), true, true);
        model->Expand(m_unit.GetRootItem(), true);
        // A fixed sample text, not a count of the records. The node is looked up by record id, so
        // this must come after Load().
        model->SetItemExtraText(m_categories.GetRecordNode(qint32(murature)), QStringLiteral("12"));
        model->SelectItem(m_categories.GetRecordNode(qint32(murature)));
        model->SetHotNode(m_categories.GetRecordNode(qint32(murature)));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->addWidget(m_pane);
    }
    // The pane is a child of this widget and would otherwise be deleted by the QWidget destructor,
    // after the filter members it points to are gone. Deleting it here takes it away while they
    // still exist.
    ~DBFiltersDemo() override { delete m_pane; }

    // The order of the members matters, since they are destroyed from the last to the first: the
    // filters go before their criteria and tables, the tables before the database, and the
    // database before the folder that holds its file.
    QTemporaryDir m_dir;
    VdbDatabase m_db;
    DemoTable m_tree{&m_db, QStringLiteral("Categoria"), true};
    DemoTable m_units{&m_db, QStringLiteral("Unita"), false};
    VFilterTreeData m_categoryCriteria;
    VFilterDBRadioData m_unitCriteria;
    VFilterDBTree m_categories;
    VFilterDBRadio m_unit;
    VFilterView *m_pane = nullptr;
};

// A window that keeps a demo alive as long as it lives.
template <typename Demo> QWidget *keep(QWidget *window, Demo *demo)
{
    // As a child the demo is deleted with the window, and only after the window's own destructor
    // has run, so a dialog can point to the demo's filters all its life.
    demo->setParent(window);
    // Children appear together with their parent unless they are hidden explicitly; without this
    // the demo would be drawn inside the dialog.
    demo->hide();
    return window;
}

GalleryRegistrar owner({QStringLiteral("filters-demo-owner"), QSize(900, 540), {"filterView", "rows"},
                        [](GalleryContext &) -> QWidget * {
                            auto *demo = new FilterDemoOwner;
                            demo->ApplySample();
                            return demo;
                        }});

GalleryRegistrar showHide({QStringLiteral("filters-show-hide"), QSize(340, 320), {"tree9014", "button9013", "okButton"},
                           [](GalleryContext &) -> QWidget * {
                               // The demo can be a local object here, as the dialog is given only
                               // a list of records and no pointer to a filter.
                               FilterDemoOwner demo;
                               auto *dialog = new VFilterShowHideFiltersDlg;
                               QList<VFilterStatusInfo> records = demo.GetPane()->GetModel()->GetStatusInfo();
                               // Switches off the fourth entry so that the dialog shows a hidden
                               // filter too. This changes the local list alone, and it needs an
                               // owner with at least four filters.
                               records[3].visible = false;
                               dialog->SetRecords(records);
                               return dialog;
                           }});

GalleryRegistrar dbFilters({QStringLiteral("filters-db-tree"), QSize(360, 420), {"filterView"},
                            [](GalleryContext &) -> QWidget * { return new DBFiltersDemo; }});

GalleryRegistrar property({QStringLiteral("filters-db-property"), QSize(), {"edit30107", "edit30115", "okButton"},
                           [](GalleryContext &) -> QWidget * {
                               // This demo is never shown itself: it supplies the filter that the
                               // dialog's data point to, and keep() ties it to the dialog.
                               auto *demo = new DBFiltersDemo;
                               auto *data = new VFilterDBTreePropertyData(&demo->m_categories, VFilterDBTree::Edit, 3);
                               // The values are filled in by hand to match the record 01.02 of the
                               // demo; they are not read from the table.
                               data->m_strCode = QStringLiteral("01.02");
                               data->m_strText = QStringLiteral("Murature");
                               // The same 80 that m_text of DemoTable is built with; the two
                               // should change together.
                               data->m_nTextLimit = 80;
                               // A rich description: the text field shows its plain form.
                               data->m_bRtf = 1;
                               data->m_rtf = "{\\rtf1\\ansi\\pard Murature\\par}";
                               auto *dialog = new VFilterDBTreePropertyDlg(*data);
                               // The dialog is built on this object, so it is freed only with the
                               // dialog. The signal comes before Qt deletes the children, so the
                               // demo still exists at that moment.
                               QObject::connect(dialog, &QObject::destroyed, [data] { delete data; });
                               return keep(dialog, demo);
                           }});

GalleryRegistrar wizard({QStringLiteral("filters-copy-wizard"), QSize(520, 440), {"tree12114", "preview", "button1109"},
                         [](GalleryContext &) -> QWidget * {
                             auto *demo = new DBFiltersDemo;
                             // The selection is made on the table itself before the wizard loads
                             // it: cleared, set to the first record, then analysed. The same table
                             // is both the source of the copy and the one behind the target
                             // filter.
                             demo->m_tree.ResetSelect();
                             demo->m_tree.SetSelected(demo->m_tree.GetFirst());
                             demo->m_tree.AnalizeSelect(2);
                             auto *copy = new VFilterDBTreeCopyWizard(&demo->m_categories);
                             copy->LoadData(&demo->m_tree);
                             auto *dialog = new VdbCopyWizardDlg(*copy);
                             QObject::connect(dialog, &QObject::destroyed, [copy] { delete copy; });
                             return keep(dialog, demo);
                         }});

GalleryRegistrar viewDialog({QStringLiteral("filters-view-dialog"), QSize(380, 420), {"pane12114", "button10010", "button1"},
                             [](GalleryContext &) -> QWidget * {
                                 auto *dialog = new VFilterViewDialog;
                                 // The pane takes pointers to the filters, so they are made on the
                                 // heap to outlast this function.
                                 auto *text = new VFilterText;
                                 auto *yesNo = new VFilterBool;
                                 dialog->GetPane()->Add(1, text, QStringLiteral("Descrizione"));
                                 dialog->GetPane()->Add(2, yesNo, QStringLiteral("Soggetto a IVA"));
                                 QObject::connect(dialog, &QObject::destroyed, [text, yesNo] {
                                     delete text;
                                     delete yesNo;
                                 });
                                 return dialog;
                             }});

GalleryRegistrar rangeDialog({QStringLiteral("filters-value-range"), QSize(), {"check10011", "combo10023", "combo12016"},
                              [](GalleryContext &) -> QWidget * {
                                  // The dialog edits a filter that is a member of the demo, so the
                                  // demo cannot be a local object as in the show/hide window. The
                                  // sample is applied before the dialog is made, so that the
                                  // filter is already set when the dialog gets it.
                                  auto *demo = new FilterDemoOwner;
                                  demo->ApplySample();
                                  auto *dialog = new VFilterDialogNumberRange(&demo->m_price);
                                  dialog->Exchange(false);
                                  return keep(dialog, demo);
                              }});

GalleryRegistrar treeDialog({QStringLiteral("filters-value-tree"), QSize(), {"tree12114", "button10010"},
                             [](GalleryContext &) -> QWidget * {
                                 // Made like the range dialog above: the demo owns the category
                                 // filter and stays, hidden, as long as the dialog.
                                 auto *demo = new FilterDemoOwner;
                                 demo->ApplySample();
                                 auto *dialog = new VFilterDialogTree(&demo->m_category);
                                 return keep(dialog, demo);
                             }});

} // namespace

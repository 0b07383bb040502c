// The reference tables in the filter pane: the highlighters of a list of
// the demo job (one hidden, drawn red) and the property window of one; the
// standard chapters' menu of their top node and the file it exports to.
#include "Gallery.h"

#include "DemoData.h"
#include "GalleryImportExport.h"
#include "VArchiviImportExport.h"
#include "VArchiviResource.h"
#include "VCapitoliStandardFilter.h"
#include "VCmdTarget.h"
#include "VCmdUI.h"
#include "VMenu.h"
#include "VEvidenziatoriFilter.h"
#include "VEvidenziatoriFilterPropData.h"
#include "VEvidenziatoriFilterPropDlg.h"
#include "VFilterTreeData.h"
#include "VFilterView.h"
#include "VFilterViewModel.h"
#include "VdbDatabase.h"

#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The highlighters of the first measurement archive of the demo job, in a
// filter pane; the database and the item live as long as the window.
class HighlighterPane : public QWidget {
public:
    explicit HighlighterPane(GalleryContext &context)
    {
        setObjectName(QStringLiteral("highlighterPane"));
        m_db.Open(DemoData::JobFile(context.DemoFolder()));
        long id = 0;
        m_db.Lookup(id, QStringLiteral("MIN([Id])"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1 OR [Type]=2"));
        m_db.Execute(QStringLiteral("DELETE FROM [Evidenziatori] WHERE [IdArchivio]=? AND [ListType]=5"), {qint64(id)});
        m_db.Execute(QStringLiteral("INSERT INTO [Evidenziatori] ([IdArchivio],[InsOrder],[ListType],[Nome],[Color],"
                                    "[Visible],[Lock],[Print]) VALUES (?,1,5,'Da verificare',8454143,1,0,1),"
                                    "(?,2,5,'Varianti in corso',16770229,1,1,1),(?,3,5,'Stralciato',12632256,0,1,0)"),
                     {qint64(id), qint64(id), qint64(id)});
        m_item.SetFilterData(&m_criteria, &m_db, id, 5, 1);
        m_pane = new VFilterView(this);
        m_pane->Add(1, &m_item, QStringLiteral("Evidenziatori"));
        m_item.Load();
        m_pane->GetModel()->Expand(m_item.GetRootItem(), true);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_pane);
    }
    ~HighlighterPane() override { delete m_pane; }
    VEvidenziatoriFilter &Item() { return m_item; }

private:
    VdbDatabase m_db;
    VFilterTreeData m_criteria;
    VEvidenziatoriFilter m_item;
    VFilterView *m_pane = nullptr;
};

GalleryRegistrar highlighterFilter({QStringLiteral("tables-evidenziatori-filtro"), QSize(300, 200), {"filterView"},
                                    [](GalleryContext &context) -> QWidget * { return new HighlighterPane(context); }});

GalleryRegistrar highlighterProperty({QStringLiteral("tables-evidenziatori-proprieta"), QSize(),
                                      {"nome", "color", "visible", "lock", "print", "okButton"},
                                      [](GalleryContext &context) -> QWidget * {
                                          auto *demo = new HighlighterPane(context);
                                          auto *data = new VEvidenziatoriFilterPropData(&demo->Item(), VFilterDBTree::Edit, 1);
                                          data->m_values.Nome = QStringLiteral("Varianti in corso");
                                          data->m_values.Color = 16770229;
                                          data->m_values.Lock = 1;
                                          auto *dialog = new VEvidenziatoriFilterPropDlg(*data);
                                          QObject::connect(dialog, &QObject::destroyed, [data, demo] {
                                              delete data;
                                              delete demo;
                                          });
                                          return dialog;
                                      }});

// The chapters of the demo job in a filter pane; its menu asks the item
// for the state of its commands, as the pane's menu does.
class ChapterMenuOwner : public QWidget, public VCmdTarget {
public:
    explicit ChapterMenuOwner(GalleryContext &context)
    {
        m_db.Open(DemoData::JobFile(context.DemoFolder()));
        m_item.SetFilterData(&m_criteria, &m_db, 1);
        m_pane = new VFilterView(this);
        m_pane->Add(1, &m_item, QStringLiteral("Capitoli standard"));
        m_item.Load();
    }
    ~ChapterMenuOwner() override { delete m_pane; }
    bool OnCmdMsg(int id, VCmdUI *update) override
    {
        if (update)
            return m_item.OnItemCommandUpdate(m_item.GetRootItem(), unsigned(id), update) != 0;
        return true;
    }
    QMenu *Menu()
    {
        VMenuResource menu;
        m_item.OnItemCommandLoadMenu(menu, VCapitoliStandardFilter::CmdFileMenu);
        return VMenu(menu).CreatePopup(0, this);
    }

private:
    VdbDatabase m_db;
    VFilterTreeData m_criteria;
    VCapitoliStandardFilter m_item;
    VFilterView *m_pane = nullptr;
};

GalleryRegistrar chapterMenu({QStringLiteral("tables-capitoli-menu"), QSize(), {"cmd111", "cmd112"},
                              [](GalleryContext &context) -> QWidget * {
                                  auto *owner = new ChapterMenuOwner(context);
                                  QMenu *popup = owner->Menu();
                                  // The owner lives as long as the menu.
                                  owner->setParent(popup);
                                  owner->hide();
                                  return popup;
                              }});

// The file the chapters are exported to, chosen in the library's
// import/export dialog with the chapter files' entries.
GalleryRegistrar chapterFile({QStringLiteral("tables-capitoli-file"), QSize(760, 460), {"fileTypeCombo", "fileNameEdit"},
                              [](GalleryContext &context) -> QWidget * {
                                  static VArchiviImportExport logic(0, nullptr);
                                  static bool filled = false;
                                  if (!filled) {
                                      const VResourceLanguage &res = VArchiviResource();
                                      logic.AddTypes(1, res.LoadString(15304), res.LoadString(15303));
                                      filled = true;
                                  }
                                  return GalleryImportExportDialog(logic, context.DemoFolder());
                              }});

} // namespace

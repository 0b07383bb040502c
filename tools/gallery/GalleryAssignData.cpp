// The assign-data dialog on the demo model and data banks.
#include "Gallery.h"

#include "CAssignDataDlg.h"
#include "CAssignDataFamilyPage.h"
#include "CLumoServerApp.h"
#include "CShortcutPaneElems.h"
#include "CTreeCtrlElementi.h"
#include "DemoData.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"

#include <QDir>
#include <QFile>
#include <QTreeView>

namespace {

// The application object behind the dialog, freed with it.
class AppHolder : public QObject {
public:
    AppHolder(const QString &folder, QObject *parent)
        : QObject(parent)
        , app(QDir(folder).filePath(QStringLiteral("LumoServerN")))
    {
        app.GetOwnDatabase().Open(DemoData::JobFile(folder));
    }
    CLumoServerApp app;
};

// The first item below parent (in pre-order) whose text starts so.
QModelIndex findItem(const QAbstractItemModel *model, const QString &start, const QModelIndex &parent = {})
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (index.data().toString().startsWith(start))
            return index;
        if (const QModelIndex below = findItem(model, start, index); below.isValid())
            return below;
    }
    return {};
}

// The dialog on a copy of the demo exchange file, with its article pages.
CAssignDataDlg *demoDialog(GalleryContext &context, const QString &name)
{
    // The article pages in their panes, as in the program.
    CAssignDataFamilyPage::Install();
    const QString folder = context.DemoFolder();
    DemoData::WriteBankSettings(folder);
    // The dialog may rewrite or delete its file: a copy.
    const QString path = QDir(folder).filePath(name);
    QFile::remove(path);
    QFile::copy(DemoData::ElementiFile(folder), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto *holder = new AppHolder(folder, nullptr);
    auto *dialog = new CAssignDataDlg(&holder->app, path);
    holder->setParent(dialog);
    dialog->Load();
    return dialog;
}

GalleryRegistrar assignData({QStringLiteral("linkserver-assign-data"), QSize(1360, 720),
                             {"okButton", "cancelButton", "elementTree", "archiveTree", "detailView", "groupingCombo",
                              "toolBar", "progress"},
                             [](GalleryContext &context) -> QWidget * {
                                 CAssignDataDlg *dialog = demoDialog(context, QStringLiteral("elementi-galleria.txt"));
                                 // The walls open down to their elements, one with articles picked.
                                 CTreeCtrlElementi *tree = dialog->GetShortcutPane()->GetElementTree();
                                 const QModelIndex muri = tree->model()->index(1, 0);
                                 tree->expandRecursively(muri);
                                 tree->setCurrentIndex(tree->model()->index(1, 0, tree->model()->index(0, 0, tree->model()->index(0, 0, muri))));
                                 return dialog;
                             }});

// The price list picked in the archive tree: its page and filter pane show,
// with the articles the selected element has.
GalleryRegistrar assignDataPages({QStringLiteral("linkserver-assign-data-pagine"), QSize(1360, 720),
                                  {"moduleFilters", "filtri143", "familyPage147", "grid6022", "grid6040", "combo6021"},
                                  [](GalleryContext &context) -> QWidget * {
                                      CAssignDataDlg *dialog = demoDialog(context, QStringLiteral("elementi-galleria-pagine.txt"));
                                      // An element with an article of its own, and the list it
                                      // comes from.
                                      CTreeCtrlElementi *tree = dialog->GetShortcutPane()->GetElementTree();
                                      const QModelIndex element = findItem(tree->model(), QStringLiteral("ID: 200002"));
                                      tree->scrollTo(element);
                                      tree->setCurrentIndex(element);
                                      QTreeView *archives = dialog->GetShortcutPane()->GetArchiveTree();
                                      archives->expandAll();
                                      archives->setCurrentIndex(findItem(archives->model(), QStringLiteral("Prezzario regionale")));
                                      return dialog;
                                  }});

// A family's page in front, empty (it says what to do) or with an archive
// of its family opened from the archive tree.
QWidget *familyPage(GalleryContext &context, long pane, const QString &archive)
{
    CAssignDataDlg *dialog = demoDialog(context, QStringLiteral("elementi-galleria-%1.txt").arg(pane));
    CTreeCtrlElementi *tree = dialog->GetShortcutPane()->GetElementTree();
    const QModelIndex element = findItem(tree->model(), QStringLiteral("ID: 200002"));
    tree->scrollTo(element);
    tree->setCurrentIndex(element);
    if (VDockPane *page = dialog->GetPaneHost()->FindPane(pane))
        dialog->GetPaneHost()->SelectPane(page);
    if (!archive.isEmpty()) {
        QTreeView *archives = dialog->GetShortcutPane()->GetArchiveTree();
        archives->expandAll();
        archives->setCurrentIndex(findItem(archives->model(), archive));
    }
    return dialog;
}

struct FamilyShot {
    const char *name;
    long pane;
    const char *archive;
};

const FamilyShot kFamilyShots[] = {
    {"capitolati", CAssignDataDlg::PaneCapitolati, "Capitolato speciale"},
    {"sicurezza", CAssignDataDlg::PaneSicurezza, "Piano di sicurezza e coordinamento"},
    {"manutenzione", CAssignDataDlg::PaneManutenzione, "Piano di manutenzione dell'opera"},
};

// Each family's page without an archive and with one.
const bool familyShots = [] {
    for (const FamilyShot &shot : kFamilyShots) {
        for (const bool open : {false, true}) {
            const QString name = QStringLiteral("linkserver-assign-data-%1%2")
                                     .arg(QLatin1String(shot.name), open ? QStringLiteral("-aperto") : QString());
            const long pane = shot.pane;
            const QString archive = open ? QString::fromUtf8(shot.archive) : QString();
            GalleryRegistrar({name, QSize(1360, 720), {"moduleFilters", "elementTree"},
                              [pane, archive](GalleryContext &context) { return familyPage(context, pane, archive); }});
        }
    }
    return true;
}();

} // namespace

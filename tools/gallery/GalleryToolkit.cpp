// Windows of the toolkit: popup menus built from menu resources.
#include "Gallery.h"

#include "VCmdTarget.h"
#include "VCmdUI.h"
#include "VToolBarResource.h"
#include "VCommandBars.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"
#include "VMenu.h"
#include "VShortcutBar.h"
#include "VTaskPanel.h"

#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QTextEdit>

#include <QMenu>

namespace {

// Stands in for a view: handles the commands of the demo menu, with paste
// disabled (an empty clipboard) and the filter pane checked.
class DemoOwner : public QWidget, public VCmdTarget {
public:
    using QWidget::QWidget;
    // Serves two kinds of call. With an update object it sets the state of the command; with a
    // null one it does nothing, so choosing a command has no effect. It returns true for both and
    // for every id. Asked about 57637 it disables, about 49507 it enables and checks, about 57635
    // it only enables.
    bool OnCmdMsg(int id, VCmdUI *update) override
    {
        if (update) {
            update->Enable(id != 57637);
            if (id == 49507)
                update->SetCheck(1);
        }
        return true;
    }
};

// Returns a new resource by value, used for the popup window as well as for the menu bar and
// toolbar of the docking window. The ids must agree with those OnCmdMsg tests and with the
// toolbar's list.
VMenuResource demoMenu()
{
    // The single top-level entry is the Modifica popup, and Albero is nested in it. Captions come
    // as an Italian and English pair; & marks the access key and the part after the tab is the
    // shortcut text, so both languages need both.
    return VMenuResource(100, {VMenuItem::MakePopup(
                                  QStringLiteral("Modifica"), QStringLiteral("Edit"),
                                  {VMenuItem::MakeCommand(57635, QStringLiteral("&Taglia\tCtrl+X"), QStringLiteral("Cu&t\tCtrl+X")),
                                   VMenuItem::MakeCommand(57634, QStringLiteral("&Copia\tCtrl+C"), QStringLiteral("&Copy\tCtrl+C")),
                                   VMenuItem::MakeCommand(57637, QStringLiteral("&Incolla\tCtrl+V"), QStringLiteral("&Paste\tCtrl+V")),
                                   VMenuItem::MakeSeparator(),
                                   VMenuItem::MakeCommand(57636, QStringLiteral("&Trova...\tCtrl+F"), QStringLiteral("&Find...\tCtrl+F")),
                                   VMenuItem::MakeCommand(49507, QStringLiteral("&Filtri"), QStringLiteral("&Filters")),
                                   VMenuItem::MakePopup(QStringLiteral("&Albero"), QStringLiteral("&Tree"),
                                                        {VMenuItem::MakeCommand(49114, QStringLiteral("Espandi tutto"), QStringLiteral("Expand all")),
                                                         VMenuItem::MakeCommand(49116, QStringLiteral("Comprimi tutto"), QStringLiteral("Collapse all"))})})});
}

// The names are "cmd" plus the command id. cmd49114 belongs to Albero, so the list reaches into
// the nested popup too. QSize() is Qt's invalid size, so no dimensions are given for this window.
GalleryRegistrar menu({QStringLiteral("toolkit-menu"), QSize(), {"cmd57635", "cmd57634", "cmd57637", "cmd49114"},
                       [](GalleryContext &) -> QWidget * {
                           auto *owner = new DemoOwner;
                           // The owner must exist first, as the popup is created for it. The VMenu
                           // is a temporary that is gone after this statement; only the popup and
                           // the owner go on.
                           QMenu *popup = VMenu(demoMenu()).CreatePopup(0, owner);
                           // The owner lives as long as the menu.
                           owner->setParent(popup);
                           // Qt shows child widgets along with their parent unless they were
                           // hidden explicitly, so without this the empty owner would appear
                           // inside the menu.
                           owner->hide();
                           return popup;
                       }});

// Assembles a whole main window: the text in the centre, then menu bar and toolbar, then four
// panes. The contents of the panes are filled before they are attached, and the call that changes
// how a pane is displayed comes after its content is in.
QMainWindow *dockingDemo()
{
    auto *window = new QMainWindow;
    window->setObjectName(QStringLiteral("docking"));
    // A child of the window, so it is deleted with it. It is wanted only for its command handling
    // and stays hidden.
    auto *owner = new DemoOwner(window);
    owner->hide();
    auto *text = new QTextEdit;
    text->setObjectName(QStringLiteral("view"));
    text->setPlainText(QStringLiteral("Scavo di sbancamento eseguito con mezzi meccanici, compreso il carico e il "
                                      "trasporto a rifiuto dei materiali di risulta."));
    window->setCentralWidget(text);
    auto *bars = new VCommandBars(window);
    // The owner is set before the menu bar and toolbar are made, so it is in place when their
    // commands are added.
    bars->SetOwner(owner);
    const VMenuResource menu = demoMenu();
    bars->LoadMenuBar(menu);
    // The toolbar list holds bare ids, while their captions are in the menu, which is passed
    // along. The 0 sits where the menu has its separator, between 57637 and 57636. The resource
    // number 100 returns in the listed name toolbar100.
    bars->AddToolBar(VToolBarResource(100, {57635, 57634, 57637, 0, 57636, 49507}), QStringLiteral("Standard"), &menu);

    auto *host = new VDockPaneHost(window);
    // A static call, so the setting isn't tied to this host. It comes before the panes are created
    // and toggled, so that no slide is caught halfway.
    VDockPaneHost::SetAnimationDuration(0);
    auto *tasks = new VTaskPanel;
    tasks->setObjectName(QStringLiteral("tasks"));
    // The index returned here, not the 1 passed in, is what SetItems and SetExpanded take below.
    const int g = tasks->Model().AddGroup(1, QStringLiteral("Elenco prezzi"));
    QList<VTaskPanelModel::Item> items;
    for (const char *name : {"Capitoli", "Articoli", "Analisi prezzi"}) {
        VTaskPanelModel::Item link;
        link.caption = QString::fromUtf8(name);
        items << link;
    }
    // Position 1 is Articoli, the second caption of the loop; changing the order of the captions
    // moves the selection.
    items[1].selected = true;
    VTaskPanelModel::Item separator;
    separator.kind = VTaskPanelModel::Item::Separator;
    separator.fullWidth = true;
    items << separator;
    VTaskPanelModel::Item print;
    print.caption = QStringLiteral("Stampa");
    print.iconId = 57607;
    print.opensMenu = true;
    items << print;
    // The list is complete by now: three links, the separator and Stampa, five items handed over
    // in one call.
    tasks->Model().SetItems(g, items);
    tasks->Model().SetExpanded(g, true);
    // This group gets no items and isn't expanded here, so the panel has a bare group beside the
    // filled one.
    tasks->Model().AddGroup(2, QStringLiteral("Capitolati"));

    auto *shortcuts = new VShortcutBar;
    shortcuts->setObjectName(QStringLiteral("shortcuts"));
    const char *const sections[] = {"Elenco prezzi", "Capitolati", "Manutenzione", "Sicurezza", "Computo", "Archivi", "Categorie"};
    // Counts up through the loop, so Elenco prezzi gets 1 and Categorie, the seventh, gets 7.
    long id = 1;
    for (const char *s : sections)
        shortcuts->Model().AddItem({id++, QString::fromUtf8(s), QString(), 0});
    shortcuts->Model().Select(1);
    // Items and selection were put straight into the model, so the bar is rebuilt once, after the
    // last change.
    shortcuts->Rebuild();

    // The first argument is the pane's number, found again in the listed names pane1, pane3 and
    // autohide-tab4. The last one is the side: 0 for left and nav, 3 for bottom, 1 for right.
    VDockPane *left = host->CreatePane(1, QSize(220, 200), 0);
    left->SetTitle(QStringLiteral("Sezioni"));
    left->AttachContent(tasks);
    VDockPane *nav = host->CreatePane(2, QSize(220, 200), 0);
    nav->SetTitle(QStringLiteral("Barra"));
    nav->AttachContent(shortcuts);
    // Puts nav together with left. The selection follows the attachment, so that left is the one
    // chosen of the two.
    host->AttachPane(nav, left);
    host->SelectPane(left);
    VDockPane *bottom = host->CreatePane(3, QSize(300, 120), 3);
    bottom->SetTitle(QStringLiteral("Articoli selezionati"));
    auto *list = new QListWidget;
    list->addItems({QStringLiteral("01.A01.001  Scavo di sbancamento"), QStringLiteral("01.A02.010  Rinterro")});
    bottom->AttachContent(list);
    VDockPane *right = host->CreatePane(4, QSize(200, 200), 1);
    right->SetTitle(QStringLiteral("Filtri"));
    right->SetIconID(49507);
    right->AttachContent(new QLabel(QStringLiteral("Filtri")));
    // A toggle, so it is called once: a second call would undo it. This is why the window lists
    // autohide-tab4 and no pane4.
    host->ToggleAutoHide(right);
    return window;
}

GalleryRegistrar docking({QStringLiteral("toolkit-docking"), QSize(900, 600),
                          {"view", "tasks", "shortcuts", "toolbar100", "autohide-tab4", "pane1", "pane3"},
                          [](GalleryContext &) -> QWidget * { return dockingDemo(); }});

} // namespace

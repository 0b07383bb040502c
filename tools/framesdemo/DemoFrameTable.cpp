/*
 * Describes the demo archive's frames as static data and registers the menus and toolbars that go
 * with them. The manager table lists the frames and points to one info per frame, which points to
 * that frame's rows of panes. The rows name their menus and commands by number, so these numbers
 * must agree with the registered resources. Module and Head register the resources on first use.
 */
#include "DemoFrameTable.h"
#include "DemoHelpView.h"
#include "DemoViews.h"

#include "VMenuResources.h"
#include "VResourceLanguage.h"

namespace demoframes {

namespace {

using P = VDockingPaneFramePaneInfo;
// A short name for the pane tables: the id that marks a row as the central view.
constexpr qint32 C = P::CentralViewPaneID;

VMenuItem command(int id, const char *text)
{
    return VMenuItem::MakeCommand(id, QString::fromUtf8(text));
}

VMenuItem popup(const char *text, const QList<VMenuItem> &items)
{
    return VMenuItem::MakePopup(QString::fromUtf8(text), QString(), items);
}

// Built on the first call, which may come from info1 to info5 while the program's static data is
// being initialised. Every caller gets the same address, and the resources are registered under
// it.
const VResourceLanguage &module()
{
    static const VResourceLanguage m(QStringLiteral("FramesDemo"));
    return m;
}

// Sheets and DetailFrame serve twice: as commands in menu 601 and as the numbers of the menus for
// the tab group and the nested frame. Menu 600 uses the frame ids 1 to 5 of the manager table as
// its commands.
void registerResources()
{
    const VResourceLanguage *m = &module();
    VMenuResources::Register(m, VMenuResource(600, {popup("Sezioni", {
        command(1, "Elenco prezzi\\nPrezzi, analisi e capitoli"), command(2, "Capitolati"),
        popup("Tabelle", {command(3, "Categorie"), command(4, "Unità di misura")})})}));
    VMenuResources::Register(m, VMenuResource(601, {popup("Elenco prezzi\tElenco", {
        command(Chapters, "&Capitoli"), command(Sheets, "&Schede"), command(DetailFrame, "&Dettaglio"),
        command(LinkCapitolati, "Capitolati &collegati"), VMenuItem::MakeSeparator(),
        command(DockingLock, "&Blocca accanto"), command(Repair, "&Ripristina la disposizione")})}));
    VMenuResources::Register(m, VMenuResource(Sheets, {popup("Schede", {
        command(Articles, "Articoli selezionati"), command(Notes, "Note")})}));
    VMenuResources::Register(m, VMenuResource(DetailFrame, {popup("Dettaglio\tDettaglio", {
        command(Prices, "Prezzi"), command(Analysis, "Analisi")})}));
    VMenuResources::Register(m, VMenuResource(602, {popup("Capitolati\tCapitolati", {
        command(Voci, "&Voci"), VMenuItem::MakeSeparator(), command(DockingLock, "&Blocca accanto")})}));
    VMenuResources::Register(m, VMenuResource(604, {popup("Categorie\tCategorie", {command(CategoryArticles, "&Articoli")})}));
    VMenuResources::Register(m, VMenuResource(605, {popup("Unità di misura\tUnita", {command(Repair, "&Ripristina la disposizione")})}));
    // A 0 in a toolbar stands where the matching menu has its separator.
    VMenuResources::RegisterToolBar(m, VToolBarResource(601, {Chapters, Sheets, DetailFrame, LinkCapitolati, 0, DockingLock, Repair}));
    VMenuResources::RegisterToolBar(m, VToolBarResource(602, {Voci, 0, DockingLock}));
    VMenuResources::RegisterToolBar(m, VToolBarResource(604, {CategoryArticles}));
}

// Declared ahead because the Link row of panes1 needs its address, while its definition needs
// panes2.
extern VDockingPaneFrameInfo info2;

// Nesting is given by the order of the rows: what stands between a Begin and its End belongs to
// that group, so panes 105 and 106 lie inside frame 104. Moving a row across such a pair changes
// its parent.
P panes1[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 601, 0, nullptr, nullptr},
    {P::Pane, C, &DemoDescriptionView::Class, {0, 0, 0, 0}, 0, 0, 1, 0, 1, nullptr, nullptr},
    {P::Pane, 101, &DemoChaptersView::Class, {0, 0, 220, 300}, 0, 0, 1, Chapters, 0, nullptr, nullptr},
    {P::TabBegin, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, Sheets, 0, nullptr, nullptr},
    {P::Pane, 102, &DemoArticlesView::Class, {0, 0, 300, 170}, 3, 0, 1, Articles, 0, nullptr, nullptr},
    {P::Pane, 103, &DemoNotesView::Class, {0, 0, 300, 170}, 3, 0, 1, Notes, 0, nullptr, nullptr},
    {P::TabEnd, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::FrameBegin, 104, nullptr, {0, 0, 280, 300}, 1, 0, 1, DetailFrame, 0, nullptr, nullptr},
    {P::Pane, 105, &DemoPricesView::Class, {0, 0, 280, 150}, 2, 0, 1, Prices, 0, nullptr, nullptr},
    {P::Pane, 106, &DemoArticlesView::Class, {0, 0, 280, 150}, 3, 0, 1, Analysis, 0, nullptr, nullptr},
    {P::FrameEnd, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::Link, 0, nullptr, {0, 0, 400, 180}, 3, 0, 0, LinkCapitolati, 0, nullptr, &info2},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

// The central id appears twice: first for the frame itself, then between HelpBegin and HelpEnd for
// the content of help pane 202.
P panes2[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 602, 0, nullptr, nullptr},
    {P::Pane, C, &DemoDescriptionView::Class, {0, 0, 0, 0}, 0, 0, 1, 0, 1, nullptr, nullptr},
    {P::HelpBegin, 202, nullptr, {0, 0, 300, 400}, 1, 0, 1, 0, 0, nullptr, nullptr},
    {P::Pane, C, &DemoHelpView::Class, {0, 0, 0, 0}, 0, 0, 1, 0, 0, nullptr, nullptr},
    {P::HelpEnd, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
    {P::Pane, 201, &DemoChaptersView::Class, {0, 0, 220, 300}, 0, 0, 1, Voci, 0, nullptr, nullptr},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

P panes4[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 604, 0, nullptr, nullptr},
    {P::Pane, C, &DemoDescriptionView::Class, {0, 0, 0, 0}, 0, 0, 1, 0, 1, nullptr, nullptr},
    {P::Pane, 401, &DemoArticlesView::Class, {0, 0, 300, 160}, 3, 0, 1, CategoryArticles, 0, nullptr, nullptr},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

P panes5[] = {
    {P::Head, 0, nullptr, {1, 0, 0, 0}, 0, 0, 0, 605, 0, nullptr, nullptr},
    {P::Pane, C, &DemoDescriptionView::Class, {0, 0, 0, 0}, 0, 0, 1, 0, 1, nullptr, nullptr},
    {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
};

VDockingPaneFrameInfo info1{&module(), panes1, nullptr};
VDockingPaneFrameInfo info2{&module(), panes2, nullptr};
VDockingPaneFrameInfo info4{&module(), panes4, nullptr};
VDockingPaneFrameInfo info5{&module(), panes5, nullptr};

// The second column names the parent: rows 4 and 5 carry 3, and row 3 has no frame info because it
// only groups them. The first row also has id -1, but it brings the module and menu 600.
const VDockingPaneFrameManagerInfo table[] = {
    {-1, 0, &module(), 600, nullptr, 0, 0},
    {1, 0, nullptr, 0, &info1, 0, 1},
    {2, 0, nullptr, 0, &info2, 0, 1},
    {3, 0, nullptr, 0, nullptr, 0, 1},
    {4, 3, nullptr, 0, &info4, 0, 1},
    {5, 3, nullptr, 0, &info5, 0, 1},
    {-1, 0, nullptr, 0, nullptr, 0, 0},
};

} // namespace

const VResourceLanguage *Module()
{
    // The static initialiser runs once, however often Module is called. registerResources must
    // keep to module(), since calling Module() from there would enter this initialisation again.
    static const bool registered = [] {
        registerResources();
        return true;
    }();
    Q_UNUSED(registered);
    return &module();
}

const VDockingPaneFrameManagerInfo *Head()
{
    // Called for its effect, so that the menus exist before anyone reads the table.
    Module();
    return table;
}

// The group 3 and unknown ids give null, so callers have to test the result. The resources are not
// registered here; Module or Head does that.
VDockingPaneFrameInfo *Frame(int id)
{
    switch (id) {
    case 1: return &info1;
    case 2: return &info2;
    case 4: return &info4;
    case 5: return &info5;
    default: return nullptr;
    }
}

} // namespace demoframes

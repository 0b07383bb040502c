/*
 * Supplies the menus and the window handling behind the frame models. Asking for module()
 * registers the menu resources before the frame tables can use them. A frame then builds its
 * nested frames and views under one root object that owns them. Creating a fake pane triggers a
 * WindowAsked notification, which goes straight to the main frame for panes inside a frame, and
 * through the attached frame managers for panes of the application.
 */
#include "FrameModels.h"

#include "VArchiviStartup.h"
#include "VDockingPaneNotify.h"
#include "MenuHelpers.h"
#include "VMenuResources.h"

#include <typeinfo>

namespace framemodels {

namespace {

using menuhelpers::command;
using menuhelpers::popup;

// The numbers have to match the tables in FrameModels.h: 700 is named by the head entry of panesA,
// 32210 by its tab group and 32201 by pane 201. Commands 57607, 32299 and 57600 belong to no table
// entry.
void registerMenus(const VResourceLanguage *m)
{
    VMenuResources::Register(m, VMenuResource(800, {popup("Sezioni", {command(1, "Articoli\\nTutti gli articoli"), command(2, "Voci"), command(3, "Altro")})}));
    VMenuResources::Register(m, VMenuResource(702, {popup("Altro\tAltro", {command(32401, "Altro elenco")})}));
    VMenuResources::Register(m, VMenuResource(700, {popup("Articoli\tElenco", {
        command(32201, "Elenco"), command(32206, "Opzionale"), command(32207, "Riservato"),
        command(32220, "Voci collegate"), VMenuItem::MakeSeparator(), command(57607, "Stampa"),
        command(32299, "Esporta&&"), popup("Altro", {command(57600, "Nuovo")})})}));
    VMenuResources::Register(m, VMenuResource(32210, {popup("Schede", {
        command(32202, "Scheda A"), command(32203, "Scheda B"), command(32204, "Scheda C")})}));
    VMenuResources::Register(m, VMenuResource(710, {popup("Dettagli\tDettaglio", {
        command(32209, "Vista interna"), command(32211, "Elenco interno")})}));
    VMenuResources::Register(m, VMenuResource(701, {popup("Voci\tVoci", {command(32301, "Altra")})}));
}

} // namespace

// The address of a type_info serves as a unique key for the module. It does not point to a real
// VResourceLanguage, so it must not be dereferenced.
const VResourceLanguage *module()
{
    // A local static runs the registration once, on the first call, which may come from the
    // initialisers of infoA, infoB or infoC.
    static const auto *m = [] {
        const auto *p = reinterpret_cast<const VResourceLanguage *>(&typeid(framemodels::View));
        registerMenus(p);
        return p;
    }();
    return m;
}

QString View::Name(unsigned message)
{
    const struct {
        unsigned id;
        const char *name;
    } names[] = {
        {VArchiviStartup::s_msgCreate, "CREATE"},         {VArchiviStartup::s_msgDestroy, "DESTROY"},
        {VArchiviStartup::s_msgHide, "HIDE"},             {VArchiviStartup::s_msgShow, "SHOW"},
        {VArchiviStartup::s_msgPaneNotify, "PANENOTIFY"}, {VArchiviStartup::s_msgLoadToolbar, "LOADTOOLBAR"},
        {VArchiviStartup::s_msgLock, "LOCK"},             {VArchiviStartup::s_msgLayoutLoad, "LAYOUTLOAD"},
        {VArchiviStartup::s_msgLayoutRestore, "LAYOUTRESTORE"}, {VArchiviStartup::s_msgLayoutDefault, "LAYOUTDEFAULT"},
    };
    for (const auto &n : names) {
        if (n.id == message)
            return QString::fromLatin1(n.name);
    }
    // A message outside the table appears as its decimal number.
    return QString::number(message);
}

TestFrame::~TestFrame()
{
    --m_owner->m_framesAlive;
}

bool TestFrame::CreateWindow()
{
    // Counted before Build, because a frame that fails to build still exists and its destructor
    // subtracts one.
    ++m_owner->m_framesAlive;
    m_built = Build();
    return m_built;
}

void TestFrame::DestroyWindow()
{
    // Runs while the views and panes still exist; the delete then frees m_panes and, through
    // m_root, the windows.
    OnDestroy();
    delete this;
}

VDockingPaneFrameBaseModel *TestFrame::CreateNestedFrame(const P *, const VDockingPaneFrameInfo &description,
                                                         VDockingPaneFrameBaseModel *, bool help)
{
    auto *nested = new NestedFrame;
    // Nested frames hang directly under m_root, which owns them and whose direct children nested()
    // searches.
    nested->setParent(&m_root);
    nested->SetDescription(description, this);
    nested->LoadTitle();
    nested->m_help = help;
    return nested;
}

QObject *TestFrame::CreatePaneWindow(const P *entry, VDockingPaneFrameBaseModel *, int controlId)
{
    // The class name becomes the object name, so view("List") finds the window of pane 201. The
    // entry must have a class.
    auto *view = new View(QString::fromLatin1(entry->pClass->m_lpszClassName), controlId);
    view->setParent(&m_root);
    return view;
}

void TestFrame::CreatePaneManager(VDockingPaneFrameBaseModel *frame)
{
    // Panes that are created ask their frame for their window at once; a
    // nested frame passes its panes' notifications to its main frame.
    FakePanes *panes = frame == this ? &m_panes : &static_cast<NestedFrame *>(frame)->m_panes;
    // Set before SetPanes hands the panes over, so none is created unnoticed. The captured frame
    // owns both kinds of panes, directly or through m_root, so the callback does not outlive it.
    panes->m_onCreated = [this](FakePane *pane) {
        VDockingPaneNotify notify;
        notify.pane = pane;
        OnDockingPaneNotify(VDockingPaneNotify::WindowAsked, notify);
    };
    frame->SetPanes(panes);
}

// Replaces the inherited hook, so m_onCreated is not called for these panes.
void TestPaneManager::OnCreated(FakePane *pane)
{
    VDockingPaneNotify notify;
    notify.pane = pane;
    for (VDockingPaneFrameManager *m : GetFrameManagers()) {
        // The first manager that accepts the pane ends the search; if none does, the pane is left
        // as created.
        if (m->OnDockingPaneNotify(VDockingPaneNotify::WindowAsked, notify))
            break;
    }
}

} // namespace framemodels

/*
 * Builds the descriptions of one docking frame per subdivision and finds the windows made from
 * them. The first call that needs them creates a single static Tables object and registers the
 * menus its entries name by number; the accessors then return pointers into that object. A window
 * lookup gives the archive a frame description and a window class, and ViewOf takes the grid
 * engine from the window found. Subdivisions count from 0, while frame ids, menu commands and
 * class names count from 1.
 */
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardTable.h"
#include "VCategorieStandardView.h"

#include "VArchivi.h"
#include "VArchiviResource.h"
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneFramePaneInfo.h"

#include "VMenuResources.h"
#include "VRuntimeClass.h"

#include <QObject>
#include <QVariant>
#include <array>

namespace VCategorieStandardFrames {

namespace {

using P = VDockingPaneFramePaneInfo;
// Sizes all the arrays below and bounds each n passed in.
constexpr int kN = VCategorieStandardTable::s_nSuddivisioni;
constexpr int kSectionMenu = 16057;
const qint32 kPermissions[] = {VCategorieStandardView::s_nComponent, 0};

// The Italian text comes first, the English second; an ampersand marks the letter after it as the
// menu's access key.
VMenuItem cmd(int id, const char *it, const char *en)
{
    return VMenuItem::MakeCommand(id, QString::fromUtf8(it), QString::fromUtf8(en));
}

void registerMenus()
{
    // The frame menu stands for the whole set: when it is already registered for this module, the
    // function adds none of the others.
    const VResourceLanguage *module = &VArchiviResource();
    if (VMenuResources::Find(module, s_nFrameMenu))
        return;
    VMenuResources::Register(module, VMenuResource(s_nFrameMenu, {VMenuItem::MakePopup(
        QStringLiteral("Categorie standard\tCategorie standard"), QStringLiteral("Standard categories\tStandard categories"), {
            cmd(CmdNomiCategorie, "Nomi categorie...", "Category names..."),
            cmd(CmdRicodifica, "Ricodifica...", "Renumber..."),
            cmd(CmdRtfFormatAll, "C&arattere e paragrafo completo...", "Whole &font and paragraph..."),
            cmd(CmdVisualizzaFormule, "Visualizza formule", "Show formulas"),
            cmd(CmdImporta, "Importa...", "Import..."),
            cmd(CmdEsporta, "Esporta su file...", "Export to file..."),
            cmd(CmdImportaFile, "Importa da file...", "Import from file..."),
            VMenuItem::MakeSeparator(),
            VMenuItem::MakePopup(QStringLiteral("Riquadri"), QStringLiteral("Panes"), {
                cmd(CmdFiltri, "Filtri", "Filters"),
                cmd(CmdAttributi, "Attributi", "Attributes"),
                cmd(CmdRipristina, "Ripristina riquadri", "Restore panes"),
            }),
        })}));
    // The header menus of the code and description columns: a command, then
    // the column's filter (its control replaces the "not available" item).
    VMenuResources::Register(module, VMenuResource(s_nHeadMenuCodice, {VMenuItem::MakePopup(
        QStringLiteral("Codice"), QStringLiteral("Code"), {
            cmd(CmdRicodifica, "Ricodifica...", "Renumber..."),
            cmd(CmdFiltroCodiceLabel, "Filtro", "Filter"),
            cmd(CmdFiltroCodice, "Filtro non disponibile", "Filter not available"),
        })}));
    // Built like the code column's menu, with the font and paragraph command in place of
    // renumbering.
    VMenuResources::Register(module, VMenuResource(s_nHeadMenuDescrizione, {VMenuItem::MakePopup(
        QStringLiteral("Descrizione"), QStringLiteral("Description"), {
            cmd(CmdRtfFormatAll, "C&arattere e paragrafo completo...", "Whole &font and paragraph..."),
            cmd(CmdFiltroDescrizioneLabel, "Filtro", "Filter"),
            cmd(CmdFiltroDescrizione, "Filtro non disponibile", "Filter not available"),
        })}));
    // The rich texts the bulk change offers.
    VMenuResources::Register(module, VMenuResource(s_nChangeMenu, {VMenuItem::MakePopup(
        QStringLiteral("Categoria Change"), QStringLiteral("Categoria Change"), {
            cmd(VCategorieStandardView::ElementCategorie, "Descrizione categoria", "Category description"),
            cmd(VCategorieStandardView::ElementAttributi, "Descrizione attributi", "Attribute descriptions"),
        })}));
    QList<VMenuItem> frames;
    const VResourceLanguage &res = VArchiviResource();
    for (int n = 0; n < kN; ++n) {
        // The titles lie in two runs of string ids: n = 0 to 9 gives 8010 to 8019, and n = 10 to
        // 19 gives 9003 to 9012.
        const int title = n < 10 ? 8010 + n : 9003 + (n - 10);
        // The command is n + 1, the same number as the frame's id in the manager table. Only the
        // title's text before the first tab is used.
        frames.append(VMenuItem::MakeCommand(n + 1, res.LoadString(title).section(QLatin1Char('\t'), 0, 0)));
    }
    VMenuResources::Register(module, VMenuResource(kSectionMenu, {VMenuItem::MakePopup(
        QStringLiteral("Categorie standard"), QStringLiteral("Standard categories"), frames)}));
}

// The parts point at one another: panes at the classes, infos at the panes, manager at the infos,
// and the classes at the characters in names. A copy would still point into the first object, so
// there is one instance and it stays in place.
struct Tables {
    std::array<VRuntimeClass, kN> views{};
    std::array<VRuntimeClass, kN> attributes{};
    // One filter class serves all the frames, so a filter window is told apart by its frame, not
    // by its class.
    VRuntimeClass filter{"VFilterView", nullptr, nullptr};
    // Five entries for each frame: the head with the menu, the grid, the attribute pane, the
    // filter pane and the end mark.
    std::array<std::array<P, 5>, kN> panes{};
    std::array<VDockingPaneFrameInfo, kN> infos{};
    // Two entries more than the subdivisions: the section menu at the front and a closing entry,
    // 22 in all for 20 subdivisions.
    std::array<VDockingPaneFrameManagerInfo, kN + 2> manager{};
    // Owns the class names. The first kN are the grids', the next kN the attribute panes';
    // changing a string after construction would leave its class with a dangling name.
    std::array<QByteArray, kN * 2> names;

    Tables()
    {
        const VResourceLanguage *module = &VArchiviResource();
        for (int n = 0; n < kN; ++n) {
            // For n = 0 this puts VCategorieStandard1View at index 0 and
            // VCategorieStandardAttributi1View at index 20.
            names[size_t(n)] = "VCategorieStandard" + QByteArray::number(n + 1) + "View";
            names[size_t(kN + n)] = "VCategorieStandardAttributi" + QByteArray::number(n + 1) + "View";
            // Taken only once the name has its final text, because the class keeps the bare
            // pointer.
            views[size_t(n)] = {names[size_t(n)].constData(), nullptr, nullptr};
            attributes[size_t(n)] = {names[size_t(kN + n)].constData(), nullptr, nullptr};
            // The grid is the frame's view; the attribute pane docks below
            // it and the filter pane on its left.
            panes[size_t(n)] = {{
                {P::Head, 0, nullptr, {3, 0, 0, 0}, 0, 0, 0, s_nFrameMenu, 0, nullptr, nullptr},
                {P::Pane, P::CentralViewPaneID, &views[size_t(n)], {0, 0, 150, 150}, 2, 0, 1, 0, 1, kPermissions, nullptr},
                {P::Pane, s_nPaneAttributi, &attributes[size_t(n)], {0, 0, 150, 190}, 3, 0, 1, CmdAttributi, 0,
                 kPermissions, nullptr},
                {P::Pane3, s_nPaneFiltri, &filter, {0, 0, 220, 150}, 0, 0, 1, CmdFiltri, 0, kPermissions, nullptr},
                {P::End, 0, nullptr, {0, 0, 0, 0}, 0, 0, 0, 0, 0, nullptr, nullptr},
            }};
            infos[size_t(n)] = {module, panes[size_t(n)].data(), nullptr};
            // Index 0 is kept for the section menu, so subdivision 0 sits at index 1 with id 1 and
            // subdivision 19 at index 20 with id 20.
            manager[size_t(n + 1)] = {n + 1, 0, nullptr, 0, &infos[size_t(n)], 0, 1};
        }
        manager[0] = {-1, 0, module, kSectionMenu, nullptr, 0, 0};
        // GetFrameManagerInfo returns a bare pointer without a length, so the table carries its
        // own closing entry.
        manager[kN + 1] = {-1, 0, nullptr, 0, nullptr, 0, 0};
    }
};

Tables &tables()
{
    // Built on the first call rather than at program start, so it does not depend on the order in
    // which other files' statics are set up. The language runs each of the two initialisers once,
    // even when threads meet here.
    static Tables t;
    static const bool registered = [] {
        registerMenus();
        return true;
    }();
    Q_UNUSED(registered);
    return t;
}

QObject *paneWindow(VArchivi *archive, unsigned char n, const VRuntimeClass *cls)
{
    if (!archive || n >= kN)
        return nullptr;
    // The frame description chooses the subdivision and cls the window within it; both are needed
    // because the filter class is shared.
    return archive->GetView(GetFrameInfo(n), cls);
}

} // namespace

VDockingPaneFrameInfo *GetFrameInfo(unsigned char n)
{
    // The range is tested before tables() is called, so an n of 20 or more gives null without
    // indexing past the array.
    return n < kN ? &tables().infos[n] : nullptr;
}

const VDockingPaneFrameManagerInfo *GetFrameManagerInfo()
{
    return tables().manager.data();
}

VRuntimeClass *GetViewClass(unsigned char n)
{
    return n < kN ? &tables().views[n] : nullptr;
}

VRuntimeClass *GetAttributiClass(unsigned char n)
{
    return n < kN ? &tables().attributes[n] : nullptr;
}

VRuntimeClass *GetFilterClass()
{
    return &tables().filter;
}

VCategorieStandardView *ViewOf(QObject *window)
{
    // The property has to hold a void pointer made from a VCategorieStandardView pointer, as the
    // cast back checks nothing. A window without the property gives an empty variant, whose
    // pointer value is null.
    return window ? static_cast<VCategorieStandardView *>(
                        window->property("VCategorieStandardView").value<void *>())
                  : nullptr;
}

VCategorieStandardView *GetView(VArchivi *archive, unsigned char n)
{
    return n < kN ? ViewOf(paneWindow(archive, n, GetViewClass(n))) : nullptr;
}

QObject *GetFilterWindow(VArchivi *archive, unsigned char n)
{
    // Needs no range test of its own: the class does not depend on n, and paneWindow rejects an n
    // out of range.
    return paneWindow(archive, n, GetFilterClass());
}

QObject *GetAttributiWindow(VArchivi *archive, unsigned char n)
{
    return n < kN ? paneWindow(archive, n, GetAttributiClass(n)) : nullptr;
}

} // namespace VCategorieStandardFrames

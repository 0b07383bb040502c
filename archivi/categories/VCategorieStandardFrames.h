#pragma once
#include "dedezov_export.h"

class QObject;
class VArchivi;
class VCategorieStandardView;
struct VDockingPaneFrameInfo;
struct VDockingPaneFrameManagerInfo;
struct VRuntimeClass;

// The frames of the standard categories: one description per subdivision
// 0..19, each with the subdivision's category grid as its view, the
// attribute pane below and the filter pane on the left, and the frame menu
// with the commands of the categories. The window classes are named here;
// the widget library gives them their factories when it is installed.
//
// A window of a category view carries its grid engine in the property
// "VCategorieStandardView", so that the lookups find it.
namespace VCategorieStandardFrames {

enum Command {
    CmdNomiCategorie = 32806,
    CmdRicodifica = 49134,
    CmdRtfFormatAll = 49245,
    CmdVisualizzaFormule = 32805,
    CmdImporta = 32796,
    CmdEsporta = 32797,
    CmdImportaFile = 32799,
    CmdFiltri = 49507,
    CmdAttributi = 32793,
    CmdRipristina = 49503,
    CmdFiltroCodiceLabel = 32798,
    CmdFiltroCodice = 32800,
    CmdFiltroDescrizioneLabel = 32801,
    CmdFiltroDescrizione = 32802,
};
constexpr int s_nFrameMenu = 16056;
// The header menus of the code and the description column.
constexpr int s_nHeadMenuCodice = 16282;
constexpr int s_nHeadMenuDescrizione = 16283;
// The rich-text fields of the bulk change.
constexpr int s_nChangeMenu = 13011;
// Pane ids of the attribute and the filter pane.
constexpr int s_nPaneAttributi = 101;
constexpr int s_nPaneFiltri = 998;

DEDEZOV_EXPORT VDockingPaneFrameInfo *GetFrameInfo(unsigned char n);
// A frame table of the twenty subdivisions (ids 1..20) for a host that
// shows only the categories.
DEDEZOV_EXPORT const VDockingPaneFrameManagerInfo *GetFrameManagerInfo();
// The classes of subdivision n's windows (null from 20 on).
DEDEZOV_EXPORT VRuntimeClass *GetViewClass(unsigned char n);
DEDEZOV_EXPORT VRuntimeClass *GetAttributiClass(unsigned char n);
DEDEZOV_EXPORT VRuntimeClass *GetFilterClass();

DEDEZOV_EXPORT VCategorieStandardView *GetView(VArchivi *archive, unsigned char n);
// The window of the filter or the attribute pane of the archive's frame of
// subdivision n; null when absent.
DEDEZOV_EXPORT QObject *GetFilterWindow(VArchivi *archive, unsigned char n);
DEDEZOV_EXPORT QObject *GetAttributiWindow(VArchivi *archive, unsigned char n);
// The engine a view window carries; null for another window.
DEDEZOV_EXPORT VCategorieStandardView *ViewOf(QObject *window);

} // namespace VCategorieStandardFrames

#pragma once
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneFramePaneInfo.h"

class VResourceLanguage;

// The frame table of the demo archive, with the menus and toolbars that
// name its frames, panes and commands (registered on first use).
//
//   1 Elenco prezzi  description; Capitoli (101, left); tab group Schede
//                    (Articoli selezionati 102, Note 103, bottom); nested
//                    frame Dettaglio (104, right) holding Prezzi (105) and
//                    Analisi (106); link to Capitolati, closed at start
//   2 Capitolati     description; Voci (201, left); help pane (202, right)
//                    whose page runs ShowSections and Voci
//   3 Tabelle        group of
//   4   Categorie    description; Articoli (401)
//   5   Unità di misura  description
namespace demoframes {

enum Command {
    Chapters = 32101, Articles = 32102, Notes = 32103, Prices = 32105, Analysis = 32106,
    Sheets = 32110, LinkCapitolati = 32120, Voci = 32201, CategoryArticles = 32401,
    DetailFrame = 611, DockingLock = 49500, Repair = 49503, ShowSections = 49507,
};

const VResourceLanguage *Module();
const VDockingPaneFrameManagerInfo *Head();
VDockingPaneFrameInfo *Frame(int id);

} // namespace demoframes

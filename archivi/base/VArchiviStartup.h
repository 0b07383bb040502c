#pragma once
#include "dedezov_export.h"
#include "VResourceLanguage.h"
#include "VResourceString.h"

// What the library sets up when it is loaded: the resource-language object
// through which every text of the library is loaded, the registered window
// messages and clipboard formats the suite's windows exchange, and the
// resource strings other code reads as globals. The values are built by
// static initialisation, in the order declared here, before any other code
// of the library runs; afterwards they are read-only.
//
// Each global keeps the name of the class that owns it in the suite; where
// that class is not part of the library yet, it lives here until it is.
struct DEDEZOV_EXPORT VArchiviStartup {
    // The library's texts (module "Dedezov").
    static const VResourceLanguage s_RESOURCE;

    // Registered window messages.
    static const unsigned s_nMsgSearchNotify;        // "VarnelCorpSearchNotify"
    static const unsigned s_msgCreate;               // "VDockingPaneFrame::CREATE"
    static const unsigned s_msgDestroy;              // "VDockingPaneFrame::DESTROY"
    static const unsigned s_msgHide;                 // "VDockingPaneFrame::HIDE"
    static const unsigned s_msgShow;                 // "VDockingPaneFrame::SHOW"
    static const unsigned s_msgSaveData;             // "VDockingPaneFrame::SAVEDATA"
    static const unsigned s_msgPaneNotify;           // "VDockingPaneFrame::PANENOTIFY"
    static const unsigned s_msgLoadToolbar;          // "VDockingPaneFrame::LOADTOOLBAR"
    static const unsigned s_msgLock;                 // "VDockingPaneFrame::LOCK"
    static const unsigned s_msgLayoutRestore;        // "VDockingPaneFrame::LAYOUTRESTORE"
    static const unsigned s_msgLayoutLoad;           // "VDockingPaneFrame::LAYOUTLOAD"
    static const unsigned s_msgLayoutDefault;        // "VDockingPaneFrame::LAYOUTDEFAULT"
    static const unsigned s_msgRibbonBarShow;        // "VDockingPaneFrame::RIBBONBARSHOW"
    static const unsigned s_msgCommandBarOwner;      // "VDockingPaneFrame::COMMANDBAROWNER"
    static const unsigned s_msgCommandBarResource;   // "VDockingPaneFrame::COMMANDBARRESOURCE"
    static const unsigned s_msgCreateControl;        // "VDockingPaneFrame::CREATECONTROL"
    static const unsigned s_msgWizardClose;          // "VarnelCorpWizardClose"
    static const unsigned s_evtApply;                // "VFilterViewApply"

    // Registered clipboard formats.
    static const unsigned s_cfSicurezzaFasi;         // "VarnelCorpSicurezzaFasi"
    static const unsigned s_cfCapitolatiArticoli;    // "VarnelCorpCapitolatiArticoli"
    static const unsigned s_cfModelli;               // "VarnelCorpModelli"
    static const unsigned s_cfArchivi;               // "VarnelCorpArchivi"
    static const unsigned s_cfRecycledArchivi;       // "VarnelCorpRecycledArchivi", archive browser
    static const unsigned s_cfRecycledArchiviBin;    // the same name, recycle bin of archives
    static const quint16 s_nClipboardFormat;         // "DatiDocumenti", rich-text editor

    // Resource strings, fetched in the current language when used.
    static const VResourceString s_ProgramNames[9];      // program groups 0..8
    static const VResourceString s_lpszErrorCommandUnknown;
    static const VResourceString s_lpszErrorCommandUnaspected;
    static const VResourceString s_lpszErrorWaitOpenParenthesis;
    static const VResourceString s_lpszErrorWaitCloseParenthesis;
    static const VResourceString s_lpszErrorWaitPoint;
    static const VResourceString s_lpszErrorWaitVariableName;
    static const VResourceString s_lpszErrorCanDeclareVariable;
    static const VResourceString s_lpszErrorVariableNoDeclared;
    static const VResourceString s_lpszErrorWaitSemiColon;
    static const VResourceString s_lpszErrorCanOpenArchiveType;
    static const VResourceString s_lpszErrorWaitArchiveName;
    static const VResourceString s_lpszErrorArchiveNameUnknown;
    static const VResourceString s_lpszErrorArchiveType;
    // The limits that keep a template (user data) from exhausting the
    // program: block nesting, repeat count, page number, printed size.
    static const VResourceString s_lpszErrorTooDeep;
    static const VResourceString s_lpszErrorRepeatCount;
    static const VResourceString s_lpszErrorPageNumber;
    static const VResourceString s_lpszErrorTooLong;
    static const VResourceString s_PermissionNames[5];   // archive-level rights, messages 15201..15205
    static const VResourceString s_AccessNames[3];       // component-level rights, messages 15206..15208
    static const VResourceString s_CategoryTypeNames[6]; // attribute types 0..4, then any other
};

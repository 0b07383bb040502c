/*
 * Defines the globals the library fills at load time: the text object, message numbers, clipboard
 * formats and resource strings. Numbers are obtained by registering a name, and strings pair a
 * message id with s_RESOURCE. Static objects of one source file are constructed from top to
 * bottom, so moving a definition here changes when it is ready. The arrays are read by position,
 * which makes the order of their entries part of their meaning.
 */
#include "VArchiviStartup.h"

#include "VRegisteredNames.h"

// Definition order is construction order: the resource-language object
// first, since every resource string binds to it.
const VResourceLanguage VArchiviStartup::s_RESOURCE(QStringLiteral("Dedezov"));

// VArchiviCreate::s_nMsgSearchNotify registers the same text into a variable of its own. The two
// agree through the name alone, so a change to one string must be made in the other too.
const unsigned VArchiviStartup::s_nMsgSearchNotify = VRegisterWindowMessage(QStringLiteral("VarnelCorpSearchNotify"));
// The quoted text is what identifies a message, not the C++ variable: renaming the variable
// changes nothing at run time, while editing the string registers a different message. The prefix
// up to "::" is part of that text.
const unsigned VArchiviStartup::s_msgCreate = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::CREATE"));
const unsigned VArchiviStartup::s_msgDestroy = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::DESTROY"));
const unsigned VArchiviStartup::s_msgHide = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::HIDE"));
const unsigned VArchiviStartup::s_msgShow = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::SHOW"));
const unsigned VArchiviStartup::s_msgSaveData = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::SAVEDATA"));
const unsigned VArchiviStartup::s_msgPaneNotify = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::PANENOTIFY"));
const unsigned VArchiviStartup::s_msgLoadToolbar = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::LOADTOOLBAR"));
const unsigned VArchiviStartup::s_msgLock = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::LOCK"));
const unsigned VArchiviStartup::s_msgLayoutRestore = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::LAYOUTRESTORE"));
const unsigned VArchiviStartup::s_msgLayoutLoad = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::LAYOUTLOAD"));
const unsigned VArchiviStartup::s_msgLayoutDefault = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::LAYOUTDEFAULT"));
const unsigned VArchiviStartup::s_msgRibbonBarShow = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::RIBBONBARSHOW"));
const unsigned VArchiviStartup::s_msgCommandBarOwner = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::COMMANDBAROWNER"));
const unsigned VArchiviStartup::s_msgCommandBarResource = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::COMMANDBARRESOURCE"));
const unsigned VArchiviStartup::s_msgCreateControl = VRegisterWindowMessage(QStringLiteral("VDockingPaneFrame::CREATECONTROL"));
// From here on the names carry no "VDockingPaneFrame::" prefix; each is registered exactly as
// written.
const unsigned VArchiviStartup::s_msgWizardClose = VRegisterWindowMessage(QStringLiteral("VarnelCorpWizardClose"));
const unsigned VArchiviStartup::s_evtApply = VRegisterWindowMessage(QStringLiteral("VFilterViewApply"));

// Clipboard formats are likewise identified by their text, so source and target of a copy must
// register the same spelling.
const unsigned VArchiviStartup::s_cfSicurezzaFasi = VRegisterClipboardFormat(QStringLiteral("VarnelCorpSicurezzaFasi"));
const unsigned VArchiviStartup::s_cfCapitolatiArticoli = VRegisterClipboardFormat(QStringLiteral("VarnelCorpCapitolatiArticoli"));
const unsigned VArchiviStartup::s_cfModelli = VRegisterClipboardFormat(QStringLiteral("VarnelCorpModelli"));
const unsigned VArchiviStartup::s_cfArchivi = VRegisterClipboardFormat(QStringLiteral("VarnelCorpArchivi"));
const unsigned VArchiviStartup::s_cfRecycledArchivi = VRegisterClipboardFormat(QStringLiteral("VarnelCorpRecycledArchivi"));
// This repeats the name of the line above on purpose of sharing one format: both variables ask for
// the same registration.
const unsigned VArchiviStartup::s_cfRecycledArchiviBin = VRegisterClipboardFormat(QStringLiteral("VarnelCorpRecycledArchivi"));
// The cast keeps the low 16 bits, so values up to 65535 pass unchanged. Windows hands out
// registered formats from 0xC000 to 0xFFFF, which fit.
const quint16 VArchiviStartup::s_nClipboardFormat = quint16(VRegisterClipboardFormat(QStringLiteral("DatiDocumenti")));

namespace {
// Ties an id to the library's text object. It uses s_RESOURCE, so the strings below must stay
// after that object's definition.
VResourceString str(int id)
{
    return VResourceString(VArchiviStartup::s_RESOURCE, id);
}
} // namespace

// The index is the program number, and the ids follow no formula: program 2 uses 15237 and program
// 3 uses 15037. VArchiviProgramName takes its upper bound from this array's size.
const VResourceString VArchiviStartup::s_ProgramNames[9] = {
    str(15272), str(15273), str(15237), str(15037), str(15274), str(15275), str(15524), str(15525), str(15276)};

const VResourceString VArchiviStartup::s_lpszErrorCommandUnknown = str(15214);
const VResourceString VArchiviStartup::s_lpszErrorCommandUnaspected = str(15215);
const VResourceString VArchiviStartup::s_lpszErrorWaitOpenParenthesis = str(15216);
const VResourceString VArchiviStartup::s_lpszErrorWaitCloseParenthesis = str(15217);
const VResourceString VArchiviStartup::s_lpszErrorWaitPoint = str(15218);
const VResourceString VArchiviStartup::s_lpszErrorWaitVariableName = str(15219);
const VResourceString VArchiviStartup::s_lpszErrorCanDeclareVariable = str(15220);
const VResourceString VArchiviStartup::s_lpszErrorVariableNoDeclared = str(15221);
const VResourceString VArchiviStartup::s_lpszErrorWaitSemiColon = str(15222);
const VResourceString VArchiviStartup::s_lpszErrorCanOpenArchiveType = str(15223);
// The ids swap here, 15225 before 15224, so an id cannot be found by counting on from the line
// above.
const VResourceString VArchiviStartup::s_lpszErrorWaitArchiveName = str(15225);
const VResourceString VArchiviStartup::s_lpszErrorArchiveNameUnknown = str(15224);
const VResourceString VArchiviStartup::s_lpszErrorArchiveType = str(15226);
// These four continue the error strings in a separate id range, 15992 to 15995.
const VResourceString VArchiviStartup::s_lpszErrorTooDeep = str(15992);
const VResourceString VArchiviStartup::s_lpszErrorRepeatCount = str(15993);
const VResourceString VArchiviStartup::s_lpszErrorPageNumber = str(15994);
const VResourceString VArchiviStartup::s_lpszErrorTooLong = str(15995);

// Entry i holds message 15201 + i, so entry 4 is 15205; inserting an entry would shift the names
// of those after it.
const VResourceString VArchiviStartup::s_PermissionNames[5] = {str(15201), str(15202), str(15203), str(15204), str(15205)};
const VResourceString VArchiviStartup::s_AccessNames[3] = {str(15206), str(15207), str(15208)};
// Entries 0 to 4 are 15315 + i, while entry 5 breaks the run with 8005. A plain array checks no
// bounds, so whoever reads it must map other types to 5 beforehand.
const VResourceString VArchiviStartup::s_CategoryTypeNames[6] = {str(15315), str(15316), str(15317), str(15318), str(15319), str(8005)};

/*
 * Supplies the editor commands with bilingual names, a context menu and icons. A table maps
 * command ids to Italian and English text; Command turns an entry into a menu item, and
 * ContextMenu assembles such items into one popup. Icons come from a separate lookup by id, which
 * SetIcons applies to a finished menu through the ids its actions carry.
 */
#include "VEditorMenus.h"
#include "VEditorCommands.h"
#include "VCmdRouter.h"
#include "VCommandIcons.h"

#include <QAction>
#include <QMenu>

#include <QHash>

namespace {
// Both strings are UTF-8 literals, so the pointers stay valid for the whole run.
struct Name {
    const char *italian;
    const char *english;
};

const QHash<int, Name> &names()
{
    using namespace VEditorCommands;
    // Built on first use. An ampersand precedes the access key and a tab separates the shortcut
    // text. Shortcuts are part of the translation: bold is Ctrl+G in Italian and Ctrl+B in
    // English.
    static const QHash<int, Name> n = {
        {AlignCenter, {"&Centra", "&Centre"}},
        {Bold, {"&Grassetto\tCtrl+G", "&Bold\tCtrl+B"}},
        {Underline, {"&Sottolineato\tCtrl+S", "&Underline\tCtrl+U"}},
        {Italic, {"&Corsivo\tCtrl+I", "&Italic\tCtrl+I"}},
        {Strike, {"&Barrato", "&Strike-through"}},
        {AlignLeft, {"Allinea a &sinistra", "Align &left"}},
        {AlignJustify, {"&Giustifica", "&Justify"}},
        {AlignRight, {"Allinea a &destra", "Align &right"}},
        {TextColor, {"Colore &testo...", "&Text colour..."}},
        {Paragraph, {"&Paragrafo...", "&Paragraph..."}},
        {IndentMore, {"&Aumenta rientro", "&Increase indent"}},
        {FirstIndentMore, {"Aumenta rientro &prima riga", "Increase &first-line indent"}},
        {IndentLess, {"&Riduci rientro", "&Decrease indent"}},
        {FirstIndentLess, {"Riduci rientro p&rima riga", "Decrease f&irst-line indent"}},
        {SelectWord, {"Seleziona &parola", "Select &word"}},
        {ParagraphBackground, {"&Sfondo paragrafo...", "Paragraph &background..."}},
        {SelectParagraph, {"Seleziona pa&ragrafo", "Select pa&ragraph"}},
        {Font, {"&Carattere...", "&Font..."}},
        {Highlight, {"&Evidenzia...", "&Highlight..."}},
        {NextKey, {"Trova &chiave", "Find &key"}},
        {FontBigger, {"Carattere più &grande", "&Larger font"}},
        {FontSmaller, {"Carattere più &piccolo", "&Smaller font"}},
        {Clear, {"&Elimina\tCanc", "&Delete\tDel"}},
        {Copy, {"&Copia\tCtrl+C", "&Copy\tCtrl+C"}},
        {Cut, {"&Taglia\tCtrl+X", "Cu&t\tCtrl+X"}},
        {Find, {"&Trova...\tCtrl+F", "&Find...\tCtrl+F"}},
        {Paste, {"&Incolla\tCtrl+V", "&Paste\tCtrl+V"}},
        {PasteSpecial, {"Incolla &solo testo", "Paste &text only"}},
        {Repeat, {"Trova &successivo\tF3", "Find &next\tF3"}},
        {Replace, {"&Sostituisci...\tCtrl+H", "&Replace...\tCtrl+H"}},
        {SelectAll, {"Seleziona &tutto\tCtrl+A", "Select &all\tCtrl+A"}},
        {Undo, {"&Annulla\tCtrl+Z", "&Undo\tCtrl+Z"}},
        {Redo, {"&Ripeti\tCtrl+Y", "&Redo\tCtrl+Y"}},
    };
    return n;
}
} // namespace

VMenuItem VEditorMenus::Command(int id)
{
    // An id without an entry gives an item with empty names, not an error.
    const Name n = names().value(id, {"", ""});
    // Names such as "più" hold non-ASCII characters, so they must be decoded as UTF-8.
    return VMenuItem::MakeCommand(id, QString::fromUtf8(n.italian), QString::fromUtf8(n.english));
}

VMenuResource VEditorMenus::ContextMenu()
{
    using namespace VEditorCommands;
    // The entries sit inside one popup, so the resource has a single top-level item.
    return VMenuResource(0, {VMenuItem::MakePopup(QStringLiteral("Editor"), QStringLiteral("Editor"),
                                                  {Command(Undo), Command(Redo), VMenuItem::MakeSeparator(), Command(Cut),
                                                   Command(Copy), Command(Paste), Command(PasteSpecial),
                                                   VMenuItem::MakeSeparator(), Command(SelectAll),
                                                   VMenuItem::MakeSeparator(), Command(Font), Command(Paragraph)})});
}

QIcon VEditorMenus::Icon(int id)
{
    return VCommandIcons::Icon(id, QStringLiteral("editor"));
}

void VEditorMenus::SetIcons(QMenu *menu)
{
    for (QAction *action : menu->actions()) {
        // An action with a sub-menu is only descended into and gets no icon itself.
        if (action->menu())
            SetIcons(action->menu());
        else if (const int id = VCmdRouter::CommandId(action))
            action->setIcon(Icon(id));
    }
}

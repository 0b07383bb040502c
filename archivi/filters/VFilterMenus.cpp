/*
 * Builds three menus in Italian and English, registers them under the library's module and can
 * strip a command from a menu. The two node menus draw on the same item values, so a command they
 * share has one id and one pair of texts. Removal does not edit the items in place: it builds a
 * new item tree and assigns it over the old menu.
 */
#include "VFilterMenus.h"
#include "VArchiviResource.h"
#include "VMenuResources.h"

namespace {
// The texts are narrow literals decoded as UTF-8, which matters for accented letters such as the
// one in "Proprietà".
VMenuItem cmd(int id, const char *it, const char *en)
{
    return VMenuItem::MakeCommand(id, QString::fromUtf8(it), QString::fromUtf8(en));
}
} // namespace

void VFilterRegisterMenus()
{
    const VResourceLanguage *module = &VArchiviResource();
    // Menu 9020 stands for all three: it is registered first, and once it is found the call
    // returns without building the others again.
    if (VMenuResources::Find(module, 9020))
        return;
    VMenuResources::Register(module, VMenuResource(9020, {VMenuItem::MakePopup(QStringLiteral("Filtri"), QStringLiteral("Filters"), {
        cmd(31898, "Mostra/nascondi filtri...", "Show/hide filters..."),
    })}));
    // Kept in the order of display, which is not the order of the ids.
    const VMenuItem expand[] = {
        cmd(49114, "Espandi", "Expand"),
        cmd(49113, "Espandi tutti", "Expand all"),
        cmd(49116, "Collassa", "Collapse"),
        cmd(49115, "Collassa tutti", "Collapse all"),
    };
    const VMenuItem add = cmd(49101, "Inserisci", "Insert");
    const VMenuItem addAfter = cmd(49103, "Inserisci successivamente", "Insert after");
    const VMenuItem up = cmd(49107, "Sposta sopra", "Move up");
    const VMenuItem down = cmd(49106, "Sposta sotto", "Move down");
    // The group brings its own separators at both ends, so what is placed before or after it needs
    // none at the joint.
    const QList<VMenuItem> clipboard{VMenuItem::MakeSeparator(), cmd(57634, "Copia", "Copy"),
                                     cmd(57637, "Incolla", "Paste"), VMenuItem::MakeSeparator()};
    const VMenuItem recycled = cmd(49131, "Cestino...", "Recycle bin...");
    const VMenuItem rtf = cmd(49245, "C&arattere e paragrafo completo...", "Whole &character and paragraph...");
    const VMenuItem properties = cmd(49137, "Proprietà...", "Properties...");
    QList<VMenuItem> tree{
        VMenuItem::MakePopup(QStringLiteral("Inserisci"), QStringLiteral("Insert"),
                             {add, addAfter, cmd(49102, "Inserisci a livello inferiore", "Insert at a lower level")}),
        cmd(49104, "Elimina", "Delete"),
        VMenuItem::MakePopup(QStringLiteral("Sposta"), QStringLiteral("Move"),
                             {cmd(49105, "Diminuisci livello", "Move one level out"),
                              cmd(49100, "Aumenta livello", "Move one level in"), up, down}),
    };
    tree += clipboard;
    tree += QList<VMenuItem>{
        expand[0], expand[1], expand[2], expand[3],
        VMenuItem::MakeSeparator(),
        recycled,
        cmd(49134, "Ricodifica...", "Recode..."),
        rtf,
        cmd(49140, "Crea/rimuovi descrizioni brevi...", "Create/remove short descriptions..."),
        VMenuItem::MakeSeparator(),
        properties,
    };
    VMenuResources::Register(module, VMenuResource(32118, {VMenuItem::MakePopup(QStringLiteral("Tree"), QStringLiteral("Tree"), tree)}));
    // The radio menu has no commands that deal with levels: no insert at a lower level, no change
    // of level, no expand or collapse.
    QList<VMenuItem> radio{
        VMenuItem::MakePopup(QStringLiteral("Inserisci"), QStringLiteral("Insert"), {add, addAfter}),
        cmd(49104, "Elimina", "Delete"),
        VMenuItem::MakePopup(QStringLiteral("Sposta"), QStringLiteral("Move"), {up, down}),
    };
    radio += clipboard;
    radio += QList<VMenuItem>{recycled, rtf, VMenuItem::MakeSeparator(), properties};
    VMenuResources::Register(module, VMenuResource(32119, {VMenuItem::MakePopup(QStringLiteral("Tree"), QStringLiteral("Tree"), radio)}));
}

namespace {
// Returns a copy of the items without the command. A popup is rebuilt from its two texts and its
// filtered items, so the search reaches every depth; the popup itself stays. Removing 49103 from
// menu 32119, for instance, leaves its insert popup with 49101 alone.
QList<VMenuItem> without(const QList<VMenuItem> &items, int command)
{
    QList<VMenuItem> kept;
    for (const VMenuItem &item : items) {
        if (item.IsCommand() && item.GetID() == command)
            continue;
        if (item.IsPopup())
            kept.append(VMenuItem::MakePopup(item.GetText(false), item.GetText(true), without(item.GetItems(), command)));
        else
            kept.append(item);
    }
    return kept;
}
} // namespace

void VFilterMenuRemove(VMenuResource &menu, int command)
{
    // The id is carried over to the new resource; a command that does not occur leaves the same
    // items.
    menu = VMenuResource(menu.GetID(), without(menu.GetItems(), command));
}

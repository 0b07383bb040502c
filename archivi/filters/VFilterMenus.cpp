#include "VFilterMenus.h"
#include "VArchiviResource.h"
#include "VMenuResources.h"

namespace {
VMenuItem cmd(int id, const char *it, const char *en)
{
    return VMenuItem::MakeCommand(id, QString::fromUtf8(it), QString::fromUtf8(en));
}
} // namespace

void VFilterRegisterMenus()
{
    const VResourceLanguage *module = &VArchiviResource();
    if (VMenuResources::Find(module, 9020))
        return;
    VMenuResources::Register(module, VMenuResource(9020, {VMenuItem::MakePopup(QStringLiteral("Filtri"), QStringLiteral("Filters"), {
        cmd(31898, "Mostra/nascondi filtri...", "Show/hide filters..."),
    })}));
    const VMenuItem expand[] = {
        cmd(49114, "Espandi", "Expand"),
        cmd(49113, "Espandi tutti", "Expand all"),
        cmd(49116, "Collassa", "Collapse"),
        cmd(49115, "Collassa tutti", "Collapse all"),
    };
    VMenuResources::Register(module, VMenuResource(32118, {VMenuItem::MakePopup(QStringLiteral("Tree"), QStringLiteral("Tree"), {
        VMenuItem::MakePopup(QStringLiteral("Inserisci"), QStringLiteral("Insert"), {
            cmd(49101, "Inserisci", "Insert"),
            cmd(49103, "Inserisci successivamente", "Insert after"),
            cmd(49102, "Inserisci a livello inferiore", "Insert at a lower level"),
        }),
        cmd(49104, "Elimina", "Delete"),
        VMenuItem::MakePopup(QStringLiteral("Sposta"), QStringLiteral("Move"), {
            cmd(49105, "Diminuisci livello", "Move one level out"),
            cmd(49100, "Aumenta livello", "Move one level in"),
            cmd(49107, "Sposta sopra", "Move up"),
            cmd(49106, "Sposta sotto", "Move down"),
        }),
        VMenuItem::MakeSeparator(),
        cmd(57634, "Copia", "Copy"),
        cmd(57637, "Incolla", "Paste"),
        VMenuItem::MakeSeparator(),
        expand[0], expand[1], expand[2], expand[3],
        VMenuItem::MakeSeparator(),
        cmd(49131, "Cestino...", "Recycle bin..."),
        cmd(49134, "Ricodifica...", "Recode..."),
        cmd(49245, "C&arattere e paragrafo completo...", "Whole &character and paragraph..."),
        cmd(49140, "Crea/rimuovi descrizioni brevi...", "Create/remove short descriptions..."),
        VMenuItem::MakeSeparator(),
        cmd(49137, "Proprietà...", "Properties..."),
    })}));
    VMenuResources::Register(module, VMenuResource(32119, {VMenuItem::MakePopup(QStringLiteral("Tree"), QStringLiteral("Tree"), {
        VMenuItem::MakePopup(QStringLiteral("Inserisci"), QStringLiteral("Insert"), {
            cmd(49101, "Inserisci", "Insert"),
            cmd(49103, "Inserisci successivamente", "Insert after"),
        }),
        cmd(49104, "Elimina", "Delete"),
        VMenuItem::MakePopup(QStringLiteral("Sposta"), QStringLiteral("Move"), {
            cmd(49107, "Sposta sopra", "Move up"),
            cmd(49106, "Sposta sotto", "Move down"),
        }),
        VMenuItem::MakeSeparator(),
        cmd(57634, "Copia", "Copy"),
        cmd(57637, "Incolla", "Paste"),
        VMenuItem::MakeSeparator(),
        cmd(49131, "Cestino...", "Recycle bin..."),
        cmd(49245, "C&arattere e paragrafo completo...", "Whole &character and paragraph..."),
        VMenuItem::MakeSeparator(),
        cmd(49137, "Proprietà...", "Properties..."),
    })}));
}

namespace {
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
    menu = VMenuResource(menu.GetID(), without(menu.GetItems(), command));
}

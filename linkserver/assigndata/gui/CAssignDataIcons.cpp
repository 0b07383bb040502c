/*
 * Maps the numbers used by the dialog's trees and commands to drawings from the Qt resources. Tree
 * images go through a cache shared by both lookups, while command drawings are registered by path
 * with VCommandIcons.
 */
#include "CAssignDataIcons.h"
#include "CAssignDataArchivi.h"

#include "VCommandIcons.h"

#include <QHash>

namespace {

QIcon drawing(const char *name)
{
    // Keeps one icon per name for the life of the program: "fase" is built from
    // :/assigndata/fase.svg at the first request and taken from here afterwards. The table has no
    // lock, so calls belong on the GUI thread.
    static QHash<QString, QIcon> cache;
    const QString key = QString::fromLatin1(name);
    auto it = cache.constFind(key);
    if (it == cache.cend())
        it = cache.insert(key, QIcon(QStringLiteral(":/assigndata/%1.svg").arg(key)));
    return it.value();
}

} // namespace

QIcon CAssignDataIcons::Kind(int kind)
{
    // The null at index 0 lets a kind index the table directly: 1 gives "fase" and 6 "elemento".
    // The range check keeps 0, 7 and negative kinds away from the table.
    static const char *const names[] = {nullptr, "fase", "livello", "categoria", "famiglia", "tipo", "elemento"};
    return kind >= 1 && kind <= 6 ? drawing(names[kind]) : QIcon();
}

QIcon CAssignDataIcons::Archive(int image)
{
    switch (image) {
    case CAssignDataArchivi::kImageBanca: return drawing("banca");
    case CAssignDataArchivi::kImageLavoro: return drawing("lavoro");
    case CAssignDataArchivi::kImageCartella: return drawing("cartella");
    case 3: return drawing("elenco");
    // Images 4 and 5 share one drawing.
    case 4:
    case 5: return drawing("misure");
    case 7: return drawing("capitolati");
    case 8: return drawing("sicurezza");
    case 10: return drawing("manutenzione");
    default: return drawing("archivio");
    }
}

void CAssignDataIcons::RegisterCommands()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const struct {
        int id;
        const char *path;
    } commands[] = {{4016, ":/icons/expand.svg"},         {4017, ":/icons/collapse.svg"},
                    {4024, ":/icons/expand.svg"},         {4025, ":/icons/collapse.svg"},
                    {4028, ":/icons/find.svg"},           {4029, ":/assigndata/trovatutto.svg"},
                    {4030, ":/icons/open.svg"},           {4031, ":/assigndata/aggiorna.svg"}};
    for (const auto &c : commands) {
        // A command that already has an icon keeps it, so a registration made earlier wins over
        // these.
        if (!VCommandIcons::HasIcon(c.id))
            VCommandIcons::Register(c.id, QString::fromLatin1(c.path));
    }
}

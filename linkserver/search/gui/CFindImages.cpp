/*
 * Picks the resource icon for a result row from its family and image number; safety rows and the
 * phase-type choice share one path through the phase table.
 */
#include "CFindImages.h"

#include "VSicurezzaFasiTable.h"

#include <QHash>

namespace {

QIcon icon(const char *name)
{
    // Shared by all calls and without a lock, so it belongs to the GUI thread.
    static QHash<QString, QIcon> cache;
    const QString path = QStringLiteral(":/icons/") + QLatin1String(name);
    auto it = cache.find(path);
    if (it == cache.end())
        it = cache.insert(path, QIcon(path));
    return *it;
}

QIcon sicIcon(int displayPosition)
{
    // Checked before the position indexes the order table.
    if (displayPosition < 0 || displayPosition >= VSicurezzaFasiTable::GetTypeCount())
        return {};
    const int type = VSicurezzaFasiTable::s_nFasiTypeFromOrder[displayPosition];
    return icon(type == VSicurezzaFasiTable::kTypeGruppo ? "find-gruppo.svg" : "find-fase.svg");
}

} // namespace

QIcon CFindImages::Icon(CFindFamily family, int image)
{
    switch (family) {
    case CFindFamily::Arts: return icon(image == 0 ? "find-capitolo.svg" : "find-voce.svg");
    case CFindFamily::Caps: return icon("find-capitolato.svg");
    // Six images share a position: 0 to 5 give position 0, 13 gives 2.
    case CFindFamily::Sics: return sicIcon(image / 6);
    case CFindFamily::Mans:
        switch (image) {
        case 5: return icon("find-scheda.svg");
        case 6: return icon("find-requisiti.svg");
        case 7: return icon("find-anomalie.svg");
        case 8: return icon("find-interventi.svg");
        default: return image >= 0 ? icon("find-unita.svg") : QIcon();
        }
    }
    return {};
}

QIcon CFindImages::SicTypeIcon(int entry)
{
    // Entry 0 has no icon, so entry 1 stands for position 0.
    return entry > 0 ? sicIcon(entry - 1) : QIcon();
}

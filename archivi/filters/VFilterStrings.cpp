#include "VFilterStrings_p.h"
#include <QHash>

QString VFilterString(int id)
{
    // Interim Italian table (the texts of resources/strings/Dedezov/filters.tsv)
    // until the foundation's resource strings serve the ids.
    static const QHash<int, QString> texts{
        {15388, QStringLiteral("\rSì\rNo")},
        {15389, QStringLiteral("Sì")},
        {15390, QStringLiteral("No")},
        {15391, QStringLiteral("Tipo")},
        {15392, QStringLiteral("Giorno\rIntervallo\rAnno")},
        {15393, QStringLiteral("Giorno")},
        {15394, QStringLiteral("Dal")},
        {15395, QStringLiteral("Anno")},
        {15396, QStringLiteral("Al")},
        {15397, QStringLiteral("Anno non valido: indicare un anno tra 100 e 9999.")},
        {15398, QStringLiteral("il ")},
        {15399, QStringLiteral("intervallo ")},
        {15400, QStringLiteral("fino a ")},
        {15401, QStringLiteral("da ")},
        {15402, QStringLiteral("a partire da ")},
        {15403, QStringLiteral(" a ")},
        {15404, QStringLiteral("anno ")},
        {15411, QStringLiteral("(nessun valore)")},
        {15412, QStringLiteral("")},
        {15413, QStringLiteral("Intervallo")},
        {15414, QStringLiteral("Valore")},
        {15415, QStringLiteral("Da")},
        {15416, QStringLiteral("Testo")},
        {15417, QStringLiteral("Maiuscole/minuscole")},
        {15418, QStringLiteral(" (maiuscole/minuscole)")},
        {15419, QStringLiteral("(selezione)")},
        {15420, QStringLiteral("(più valori)")},
        {15421, QStringLiteral("(più valori)")},
        {15422, QStringLiteral("Nessuna voce corrisponde al testo cercato.")},
    };
    return texts.value(id);
}

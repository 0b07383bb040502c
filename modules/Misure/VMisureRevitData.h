#pragma once
#include "misure_export.h"
#include <QByteArray>
#include <QString>

// The mapping of a measurement archive to the building model, stored with
// the archive by the model generation: the attribute code of each of the 20
// categories and of the zone, the two options of the generation, the
// document line of the model and the element filter mode.
class MISURE_EXPORT VMisureRevitData {
public:
    static constexpr int kCategorie = 20;

    VMisureRevitData() { Azzera(); }
    void Azzera();

    // Stream form (frozen): int32 version 1, the 20 codes, the zone code,
    // the copy flag and the report flag as int32, the document line as a
    // string, the filter mode as int32.
    QByteArray Save() const;
    // False (and the record reset) for bytes that are not such a stream.
    bool Load(const QByteArray &bytes);

    int categorie[kCategorie];
    int zona;
    int copia;
    int segnala;
    QString riga;
    int filtro;
};

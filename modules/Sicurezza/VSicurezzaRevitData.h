#pragma once
#include "sicurezza_export.h"
#include <QByteArray>

// The grouping structure of a safety plan generated from the building
// model: five pairs of level code (1-5) and checked flag, in the order the
// user gave them.
class SICUREZZA_EXPORT VSicurezzaRevitData {
public:
    static constexpr int kLivelli = 5;

    VSicurezzaRevitData() { Azzera(); }
    void Azzera();

    // Stream form (frozen): int32 version 1, then five pairs of int32.
    QByteArray Save() const;
    // False (and the record reset) for bytes that are not such a stream.
    bool Load(const QByteArray &bytes);

    int codice[kLivelli];
    int checked[kLivelli];
};

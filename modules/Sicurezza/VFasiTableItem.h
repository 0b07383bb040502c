#pragma once
#include "sicurezza_export.h"
#include <QString>

// Item of a safety phase: what the trees show without reading the row.
struct SICUREZZA_EXPORT VFasiTableItem {
    unsigned char type = 0;
    unsigned char marker = 0;
    QString viewText;

    const QString &GetViewText() const { return viewText; }
};

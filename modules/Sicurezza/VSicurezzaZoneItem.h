#pragma once
#include <QString>

// Item of a zone of a safety plan: its plain-text description.
struct VSicurezzaZoneItem {
    QString descrizione;
};

#pragma once
#include <QString>

// Item of a category value or a zone: its plain-text description, so that
// a value is found by its text without reading the row.
struct VMisureValoreItem {
    QString descrizione;
};

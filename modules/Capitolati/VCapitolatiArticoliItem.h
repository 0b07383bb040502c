#pragma once

// Item of a specification row: its element type (0 when none).
struct VCapitolatiArticoliItem {
    long idTipoElem = 0;
};

#pragma once
#include "dedezov_export.h"
#include "VEvidenziatoriColorColumn.h"
#include "VEvidenziatoriTable.h"
#include "VGridDbBoolColumn.h"
#include "VGridDbListBase.h"
#include "VGridDbTextColumn.h"

// The highlighters of one list of an archive as a grid: colour, name, and
// whether rows carrying each are shown, locked and printed.
class DEDEZOV_EXPORT VEvidenziatoriGrid : public VGridDbListBase {
public:
    enum { colColor = 1, colNome = 2, colVisible = 3, colLock = 4, colPrint = 5 };
    explicit VEvidenziatoriGrid(VEvidenziatoriTable &table);
    ~VEvidenziatoriGrid() override;
    // Shows the rows of the table (opened by the caller).
    void Load();
    // Gives a row a colour (0xRRGGBB) as if it had been typed.
    void SetColor(int row, quint32 rgb);

    VEvidenziatoriColorColumn m_color;

private:
    VEvidenziatoriTable &m_table;
    VGridDbTextColumn m_nome;
    VGridDbBoolColumn m_visible;
    VGridDbBoolColumn m_lock;
    VGridDbBoolColumn m_print;
};

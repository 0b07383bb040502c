#pragma once
#include "lumolink_export.h"
#include "VElencoItem.h"
#include "VGridDbTreeRtfColumn.h"

// The rich-text description of the price-list grid: shown by its plain
// text, its rich text read only when a cell needs it. A description may not
// be emptied ("Non può essere nullo."), and a changed one gets its plain
// text derived again the way the price list derives it.
class LUMOLINK_EXPORT CDescrizioneColumn : public VGridDbTreeRtfColumn<VElencoItem> {
public:
    CDescrizioneColumn();
    ~CDescrizioneColumn() override;

    void DataExchange(VGridData &data) override;

protected:
    // Reads the row's rich text; a row that cannot be reached keeps its
    // plain text without a word.
    void LoadRtf(void *record, int row) override;
};

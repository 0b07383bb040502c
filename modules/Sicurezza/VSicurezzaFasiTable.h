#pragma once
#include "sicurezza_export.h"
#include "VFasiTableItem.h"

#include "VdbByteColumn.h"
#include "VdbGUIDColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VModuleCodedTree.h"

class VSicurezzaCopy;

// The phase tree of one safety plan (SicurezzaFasi). Phase types are numbered
// by the module; the trees show them in a display order of their own.
class SICUREZZA_EXPORT VSicurezzaFasiTable : public VModuleCodedTree<VFasiTableItem> {
public:
    explicit VSicurezzaFasiTable(VdbDatabase *database = nullptr);

    Item_t *FindCodiceInterno(const QUuid &code) const;
    // Loads the rich text of the current row.
    void GetText() { LoadColumn(m_Text); }
    // Fills the row begun with AddNew* from the source's phase `item` and
    // writes it: a new internal code, the source's origin (its own code
    // when it has none), its risk type through the map "TipiRischi" (none
    // when unmapped); the new id goes into the map "SicurezzaFasi". Returns
    // the new id.
    long CopyFase(VSicurezzaFasiTable *source, Item_t *item, VSicurezzaCopy *copy);

    // Name of a phase type; empty for a number that is no type.
    static QString GetName(int type);
    static int GetTypeCount();
    // Type code to display order (one byte per code) and back.
    static const unsigned char s_nFasiOrderFromType[256];
    static const int s_nFasiTypeFromOrder[];
    // The type of group phases.
    static constexpr int kTypeGruppo = 17;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbByteColumn m_Type;
    VdbTextColumn m_Codice{50};
    VdbTextColumn m_ViewText{250};
    VdbLongBinaryColumn m_Text;
    VdbTextColumn m_Periodicita{80};
    VdbByteColumn m_Marker;
    VdbLongColumn m_IdTipoRischio;
    VdbGUIDColumn m_CodeInternal;
    VdbGUIDColumn m_CodeOrigin;

protected:
    void OnItemGetData(Item_t *item) override;
};

#pragma once
#include "manutenzione_export.h"
#include "VdbBoolColumn.h"
#include "VdbByteColumn.h"
#include "VdbGUIDColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VModuleCodedTree.h"

// Item of a node of the unit tree: its kind (Tipologia).
struct MANUTENZIONE_EXPORT VManutenzioneUTTreeTableItem {
    unsigned char tipologia = 0;
};

// The tree of units and detail nodes of one maintenance plan (ManutUTTree).
class MANUTENZIONE_EXPORT VManutenzioneUTTreeTable : public VModuleCodedTree<VManutenzioneUTTreeTableItem> {
public:
    explicit VManutenzioneUTTreeTable(VdbDatabase *database = nullptr);

    // The node with that internal code; a null bookmark when none.
    VdbBookmark FindByCodiceInterno(const QUuid &code) const;
    // Whether the node has a reference to the building model.
    int HasUTTreeRevitData(long id) const;

    VdbLongColumn m_IdUTTree;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbByteColumn m_Tipologia;
    VdbTextColumn m_Titolo{250};
    VdbBoolColumn m_Dotazione;
    VdbGUIDColumn m_CodeInternal;
    VdbGUIDColumn m_CodeOrigin;

protected:
    void OnItemGetData(Item_t *item) override;
};

#pragma once
#include "capitolati_export.h"
#include "VCapitolatiArticoliItem.h"

#include "VdbGUIDColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VModuleCodedTree.h"

// Chapters and articles of one specification archive (CapitolatiArticoli),
// found by record id or by their internal code.
class CAPITOLATI_EXPORT VCapitolatiArticoliTable : public VModuleCodedTree<VCapitolatiArticoliItem> {
public:
    explicit VCapitolatiArticoliTable(VdbDatabase *database = nullptr);

    Item_t *FindItemByCodeInternal(const QUuid &code) const;
    // The archive the table was opened for.
    long GetArchiveValue() const { return GetArchiveDefault(); }
    // Whether the article has a reference to the building model.
    int HasArticoloRevitData(long id) const;

    // Load the content (Text) and the description of the current row.
    void GetText();
    void GetDescription();
    // Texts of the current row: code and title, and print code and title.
    QString GetItemText() const;
    QString GetItemCodStampaDesc() const;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbLongColumn m_IdTipoElem;
    VdbTextColumn m_Codice{50};
    VdbTextColumn m_Titolo{250};
    VdbTextColumn m_CodiceStampa{50};
    VdbLongBinaryColumn m_Text;
    VdbLongBinaryColumn m_Description;
    VdbGUIDColumn m_CodeInternal;
    VdbGUIDColumn m_CodeOrigin;

protected:
    void OnItemGetData(Item_t *item) override;
};

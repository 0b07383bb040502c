#pragma once
#include "capitolati_export.h"
#include "VdbGUIDColumn.h"
#include "VdbListRecordset.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

struct VCapitolatiEditorRifItem {
};

// References that the rich texts of articles make to other articles
// (CapitolatiEditorRif): the holder, the referenced article, the
// reference's code and the texts it shows.
class CAPITOLATI_EXPORT VCapitolatiEditorRifTable : public VdbListRecordset<VCapitolatiEditorRifItem> {
public:
    explicit VCapitolatiEditorRifTable(VdbDatabase *database = nullptr);

    // The references held by one article (0: every reference of the archive).
    int Open(long idArchivio, long idHolder);
    using VdbRecordset::Open;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdHolder;
    VdbLongColumn m_IdArticolo;
    VdbGUIDColumn m_CodeRif;
    VdbTextColumn m_Codice{50};
    VdbTextColumn m_Titolo{250};
};

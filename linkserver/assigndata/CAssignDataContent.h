#pragma once
#include "lumolink_export.h"
#include "CQrzDocFasiInfos.h"
#include "CQrzDocLivInfos.h"
#include "CQrzDocMaterialInfos.h"
#include "CQrzDocParInfos.h"
#include "CQrzDocWorksetsInfos.h"
#include "CQrzElemInfo.h"

#include <QList>
#include <QMap>
#include <QString>

// What the assign-data dialog holds of one exchange file: the elements in
// file order (an element's index is its place here), the types by type key,
// and the lists of the model document.
struct LUMOLINK_EXPORT CAssignDataContent {
    using TypeMap = QMap<QString, CQrzElemInfo>;

    QList<CQrzElemInfo> elementi;
    TypeMap tipi;
    CQrzDocLivInfos livelli;
    CQrzDocFasiInfos fasi;
    CQrzDocWorksetsInfos worksets;
    CQrzDocParInfos parametri;
    CQrzDocMaterialInfos materiali;

    void Clear();
    // The type record of an element: null when its type key is empty or
    // the map has no record under it.
    const CQrzElemInfo *FindTipo(const CQrzElemInfo &elem) const;
    // Whether index names an element.
    bool IsElemIndex(qsizetype index) const { return index >= 0 && index < elementi.size(); }
};

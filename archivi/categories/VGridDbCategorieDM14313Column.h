#pragma once
#include "dedezov_export.h"
#include "VGridDbReferenceColumn3.h"

// A grid cell holding a work of the DM 143/2013 classification, stored as
// its tree node number in a long column. It shows "code - text", takes a
// typed code (letter case counts) and offers the whole tree as choices,
// where only the works can be taken: categories and destinations are
// headings. A negative value stands for rows of differing works.
class DEDEZOV_EXPORT VGridDbCategorieDM14313Column : public VGridDbReferenceColumn3 {
public:
    explicit VGridDbCategorieDM14313Column(VdbLongColumn &column);
    ~VGridDbCategorieDM14313Column() override;

    // Stores the node of a work (0 when the work has none) in a row.
    void SetValueOpera(int row, int opera);

    // "[Multi]" for a negative node, else the node's code and text.
    static QString GetTextId(long id);
    // The node's code; empty for a negative node or one without code.
    static QString GetCodiceId(long id);
    // The first node whose code is exactly the text; 0 when none.
    static long FindIdFromCode(const QString &code);

    long FindId(const QString &codice) const override { return FindIdFromCode(codice); }
    QString GetCodice(long id) const override { return GetCodiceId(id); }
    QString GetText(long id) const override { return GetTextId(id); }
    // The tree as an indented list; headings carry no value.
    QList<QPair<QVariant, QString>> GetChoices() const override;
};

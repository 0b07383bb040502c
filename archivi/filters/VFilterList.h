#pragma once
#include "dedezov_export.h"
#include "VFilterTree.h"

class VdbDatabase;

// A flat list of check boxes under the top node, filled one by one or from
// a query, keeping the choices of the criteria.
class DEDEZOV_EXPORT VFilterList : public VFilterTree {
public:
    VFilterList();
    ~VFilterList() override;

    // A refill: BeginAdd empties the list, Add appends a choice checked when
    // its id is chosen, EndAdd colours the tree.
    void BeginAdd();
    VFilterNode Add(qint32 id, const QString &text, int image = -1);
    void EndAdd();
    // Fills the list from the rows of a query, in the order it returns them.
    void Load(VdbDatabase *database, const QString &sql, const QString &idColumn, const QString &textColumn);
};

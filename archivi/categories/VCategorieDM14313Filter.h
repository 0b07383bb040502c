#pragma once
#include "dedezov_export.h"
#include "VFilterTree.h"

// A filter of the pane over the DM 143/2013 classification: the node for
// rows without a work, then the categories with their destinations and
// works, each ticked when its node number is in the criteria. Only works
// and the no-work node may be dragged.
class DEDEZOV_EXPORT VCategorieDM14313Filter : public VFilterTree {
public:
    VCategorieDM14313Filter();
    ~VCategorieDM14313Filter() override;

    void OnCreate() override;
    void OnBeginDrag(VFilterNode node) override;
    // Builds the nodes again from the classification.
    virtual void Load();

    VFilterNode GetNullItem() const { return m_hNullItem; }

private:
    VFilterNode m_hNullItem = 0;
};

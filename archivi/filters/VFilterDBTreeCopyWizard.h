#pragma once
#include "dedezov_export.h"
#include "VdbCopyWizard.h"

class VFilterDBTree;

// The copy wizard of a database tree filter: the records show with the
// filter's captions, descriptions and pictures.
class DEDEZOV_EXPORT VFilterDBTreeCopyWizard : public VdbCopyWizard {
public:
    explicit VFilterDBTreeCopyWizard(VFilterDBTree *owner);
    ~VFilterDBTreeCopyWizard() override;

    VFilterDBTree *GetOwner() const { return m_owner; }
    QString OnTextItem(VdbRecordset *source, VdbBookmark row) override;
    QByteArray OnRtfItem(VdbRecordset *source, VdbBookmark row) override;

private:
    VFilterDBTree *m_owner;
};

/*
 * Hands a copy wizard what a tree filter shows: the constructor loads the pictures once, and the
 * item hooks pass each request on to the filter for its caption or rich description. Without a
 * filter no pictures are loaded and the hooks return empty values.
 */
#include "VFilterDBTreeCopyWizard.h"
#include "VFilterDBTree.h"
#include "VFilterViewModel.h"

VFilterDBTreeCopyWizard::VFilterDBTreeCopyWizard(VFilterDBTree *owner)
    : m_owner(owner)
{
    if (!owner)
        return;
    // The filter's own pictures: its images, else the pane's.
    QStringList images;
    if (owner->GetImageList())
        images = *owner->GetImageList();
    else if (auto *pane = dynamic_cast<VFilterViewModel *>(owner->GetView()))
        images = pane->GetImageList();
    // With neither an image list nor a VFilterViewModel as view, LoadImage still runs, with an
    // empty list.
    const int perItem = owner->GetImagePerItem();
    LoadImage(images, perItem, 0, perItem >= 2 ? 1 : 0, perItem >= 2 ? 2 : 0);
}

VFilterDBTreeCopyWizard::~VFilterDBTreeCopyWizard() = default;

QString VFilterDBTreeCopyWizard::OnTextItem(VdbRecordset *source, VdbBookmark row)
{
    return m_owner ? m_owner->TextItem(source, row) : QString();
}

QByteArray VFilterDBTreeCopyWizard::OnRtfItem(VdbRecordset *source, VdbBookmark row)
{
    return m_owner ? m_owner->RtfItem(source, row) : QByteArray();
}

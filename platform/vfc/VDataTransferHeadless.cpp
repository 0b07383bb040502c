/*
 * Keeps the clipboard as an owned QMimeData and answers a drag by calling the drop handler
 * directly.
 */
#include "VDataTransferHeadless.h"

#include <QMimeData>

VDataTransferHeadless::VDataTransferHeadless() = default;
VDataTransferHeadless::~VDataTransferHeadless() = default;

const QMimeData *VDataTransferHeadless::GetClipboard()
{
    return m_clipboard.get();
}

bool VDataTransferHeadless::SetClipboard(QMimeData *data)
{
    // Frees the former data, so pointers from GetClipboard end here.
    m_clipboard.reset(data);
    return true;
}

void VDataTransferHeadless::EmptyClipboard()
{
    m_clipboard.reset();
}

int VDataTransferHeadless::DoDragDrop(QMimeData *data, int effects)
{
    // Takes ownership before the checks, so the data is freed on the early return as well.
    std::unique_ptr<QMimeData> owned(data);
    if (!owned || !m_dropHandler)
        return 0;
    // A target can only take an effect the source offered.
    return m_dropHandler(*owned, effects) & effects;
}

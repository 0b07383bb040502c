#pragma once
#include "vfc_export.h"
#include "VDataTransfer.h"

#include <functional>
#include <memory>

// Clipboard and drags without a screen: the clipboard is kept in memory and
// a drag is answered by the drop handler a test sets (none: no drop).
class VFC_EXPORT VDataTransferHeadless : public VDataTransfer {
public:
    using DropHandler = std::function<int(const QMimeData &data, int effects)>;

    VDataTransferHeadless();
    ~VDataTransferHeadless() override;

    const QMimeData *GetClipboard() override;
    bool SetClipboard(QMimeData *data) override;
    void EmptyClipboard() override;
    int DoDragDrop(QMimeData *data, int effects) override;

    // The handler plays the drop target: it receives the dragged data and
    // answers the effect taken.
    void SetDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }

private:
    std::unique_ptr<QMimeData> m_clipboard;
    DropHandler m_dropHandler;
};

#pragma once
#include <vfc/VDataTransfer.h>

// Clipboard and drag and drop of the desktop: the system clipboard, and
// drags started from the widget that has the focus (else the active window).
class VDataTransferQt : public VDataTransfer {
public:
    const QMimeData *GetClipboard() override;
    bool SetClipboard(QMimeData *data) override;
    void EmptyClipboard() override;
    int DoDragDrop(QMimeData *data, int effects) override;
};

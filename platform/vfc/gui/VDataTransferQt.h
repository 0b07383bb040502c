#pragma once
#include "vfc_gui_export.h"
#include "VDataTransfer.h"

// Clipboard and drag and drop of the desktop: the system clipboard, and
// drags started from the widget that has the focus (else the active window).
class VFC_GUI_EXPORT VDataTransferQt : public VDataTransfer {
public:
    const QMimeData *GetClipboard() override;
    bool SetClipboard(QMimeData *data) override;
    void EmptyClipboard() override;
    int DoDragDrop(QMimeData *data, int effects) override;
};

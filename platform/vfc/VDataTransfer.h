#pragma once
#include "vfc_export.h"

class QMimeData;

// Where clipboard and drag data go: the desktop's clipboard and drag and drop
// once the widget layer installs its service, an in-memory clipboard before
// that (tests copy and paste without a screen). Data travels as QMimeData,
// one MIME type per clipboard format (VClipboard::MimeType).
class VFC_EXPORT VDataTransfer {
public:
    virtual ~VDataTransfer();

    // The clipboard's data, null when it holds none. Valid until the
    // clipboard changes.
    virtual const QMimeData *GetClipboard() = 0;
    // Puts the data on the clipboard and takes it over; false when refused.
    virtual bool SetClipboard(QMimeData *data) = 0;
    virtual void EmptyClipboard() = 0;
    // Drags the data (taken over) offering the effects (VClipboard's
    // DROPEFFECT bits); the effect the drop took, 0 when none.
    virtual int DoDragDrop(QMimeData *data, int effects) = 0;

    // The service in use; the in-memory one until another is installed.
    static VDataTransfer &Current();
    // Installs service (not owned; null restores the in-memory one) and
    // returns the previous one.
    static VDataTransfer *Install(VDataTransfer *service);
};

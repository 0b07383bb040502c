#pragma once
#include "dedezov_export.h"
#include <QString>
#include <QUrl>

class VDHtmlForm;

// A loaded HTML page as the logic of a dialog reaches it; the window that
// shows the page implements it. Writes reach the page in the order given.
class DEDEZOV_EXPORT VDHtmlPage {
public:
    virtual ~VDHtmlPage() = default;
    // Reads the page's fields; false when no page is loaded.
    virtual bool ReadForm(VDHtmlForm &form) = 0;
    // Applies what the exchange changed (values, check marks, the focus).
    virtual void WriteForm(const VDHtmlForm &form) = 0;
    virtual void SetElementText(const QString &id, const QString &text) = 0;
    virtual void SetElementHtml(const QString &id, const QString &html) = 0;
    // Shows or hides an element (style display "" or "none").
    virtual void SetElementShown(const QString &id, bool shown) = 0;
    virtual void Navigate(const QUrl &url) = 0;
};

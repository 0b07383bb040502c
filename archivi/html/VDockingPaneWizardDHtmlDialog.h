#pragma once
#include "dedezov_export.h"
#include "VDHtmlDialog.h"

#include <QList>
#include <QPair>
#include <QString>

class VDockingPaneWizardSheet;

// The HTML page view of a wizard sheet: the page body of the current page.
// It writes its element map (id, HTML) into the page at every exchange
// towards it, then lets the sheet exchange its data; its clicks, focus
// losses and command links go to the sheet. Without a sheet it is a plain
// HTML dialog.
class DEDEZOV_EXPORT VDockingPaneWizardDHtmlDialog : public VDHtmlDialog {
public:
    explicit VDockingPaneWizardDHtmlDialog(VDockingPaneWizardSheet *sheet = nullptr) : m_pSheet(sheet) {}

    VDockingPaneWizardSheet *GetSheet() const { return m_pSheet; }
    // Records the HTML of an element (replacing an earlier entry of that id).
    void SetElement(const QString &id, const QString &html);
    void RemoveAllElement() { m_elements.clear(); }
    QString GetElement(const QString &id) const;

    void OnBeforeExchange(bool saveAndValidate) override;
    void DoDataExchange(VDHtmlDataExchange *dx) override;
    long OnHtmlOnClick(const QString &elementId) override;
    long OnHtmlOnFocusOut(const QString &elementId) override;
    int OnHtmlCommand(VHTTPCommand &command, const QByteArray &postedData) override;
    // A page loaded: the sheet's data goes to it.
    void OnDocumentComplete(const QUrl &url) override;

private:
    VDockingPaneWizardSheet *m_pSheet;
    QList<QPair<QString, QString>> m_elements;
};

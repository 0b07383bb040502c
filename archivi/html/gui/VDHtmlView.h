#pragma once
#include "dedezov_html_gui_export.h"
#include "VDHtmlPage.h"

#include <QWebEngineView>

class VDHtmlDialog;
class VDHtmlBridge;

// The web view that shows the page of an HTML dialog (VDHtmlDialog) and is
// its VDHtmlPage: it hands the dialog the page's navigations, command links,
// posted forms, element clicks and focus losses, and reads and writes the
// page's fields for its data exchange. Command links and help links are
// cancelled here and handled once the engine's call has returned.
class DEDEZOV_HTML_GUI_EXPORT VDHtmlView : public QWebEngineView, public VDHtmlPage {
    Q_OBJECT
public:
    explicit VDHtmlView(QWidget *parent = nullptr);
    ~VDHtmlView() override;

    // The dialog served (not owned; null: the view only shows pages).
    void SetDialog(VDHtmlDialog *dialog);
    VDHtmlDialog *GetDialog() const { return m_dialog; }

    // VDHtmlPage
    bool ReadForm(VDHtmlForm &form) override;
    void WriteForm(const VDHtmlForm &form) override;
    void SetElementText(const QString &id, const QString &text) override;
    void SetElementHtml(const QString &id, const QString &html) override;
    void SetElementShown(const QString &id, bool shown) override;
    void Navigate(const QUrl &url) override;

    // Whether a page is loaded and its last load succeeded.
    bool IsLoaded() const { return m_loaded; }
    // Whether the loaded page's script talks to the window (its clicks,
    // focus losses and posted forms arrive).
    bool IsConnected() const { return m_loaded && m_connected; }

signals:
    // After a page loaded and the dialog saw it.
    void documentComplete(const QUrl &url);

private:
    friend class VDHtmlWebPage;
    // From the page: a navigation the dialog takes; a command link posted.
    void Caught(const QUrl &url, const QUrl &source, const QByteArray &posted);
    void RunScript(const QString &script);
    // A click on the page: the dialog's handler, then the page is told
    // whether the element's own action goes on.
    void Clicked(const QString &id, int token);

    VDHtmlDialog *m_dialog = nullptr;
    VDHtmlBridge *m_bridge = nullptr;
    bool m_loaded = false;
    bool m_connected = false;
};

#pragma once
#include "dedezov_html_gui_export.h"
#include "VHelpViewer.h"

#include <QPointer>
#include <QWidget>

class VDHtmlDialog;
class VDHtmlView;

// The program's help viewer: one window that shows the help books' pages
// and looks for a text in them.
class DEDEZOV_HTML_GUI_EXPORT VHelpWindow : public VHelpViewer {
public:
    VHelpWindow();
    ~VHelpWindow() override;
    int ShowPage(const QUrl &page) override;
    int FindText(const QUrl &contents, const QString &text) override;
    // The window, once shown.
    QWidget *Window() const { return m_window; }

private:
    VDHtmlView *Open();

    QPointer<QWidget> m_window;
    VDHtmlView *m_view = nullptr;
    VDHtmlDialog *m_dialog;
};

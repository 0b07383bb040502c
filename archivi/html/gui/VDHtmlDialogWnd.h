#pragma once
#include "dedezov_html_gui_export.h"
#include <QDialog>

class VDHtmlDialog;
class VDHtmlView;

// The window of an HTML dialog: its page fills it. Enter and Escape do not
// close it (a page's fields take them); the dialog's own links and the close
// box do.
class DEDEZOV_HTML_GUI_EXPORT VDHtmlDialogWnd : public QDialog {
    Q_OBJECT
public:
    // dialog is not owned; its page (GetHtmlUrl) is loaded at once.
    explicit VDHtmlDialogWnd(VDHtmlDialog *dialog, QWidget *parent = nullptr);
    VDHtmlView *View() const { return m_view; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    VDHtmlView *m_view;
};

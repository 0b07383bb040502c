#pragma once
#include "dedezov_gui_export.h"

#include <QDialog>

class QPlainTextEdit;

// The one window that shows a message while a long operation runs, without
// stopping the program (the text holds at most 500 characters). A second
// show keeps the window and its first text.
class DEDEZOV_GUI_EXPORT MessageModlessDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxText = 500;

    explicit MessageModlessDlg(QWidget *parent = nullptr);
    void SetText(const QString &text);
    QString GetText() const;

    // The window shown now; null when none.
    static MessageModlessDlg *Current();

private:
    QPlainTextEdit *m_text;
};

DEDEZOV_GUI_EXPORT void VMessageModlessShow(const QString &text);
// Closes and frees the window; 1 when one was shown, 0 otherwise.
DEDEZOV_GUI_EXPORT int VMessageModlessHide(int = 0);

#pragma once
#include "vfc_gui_export.h"
#include "VPrompt.h"

class QMessageBox;
class QWidget;

// The desktop's prompt: a message box with the buttons and icon of the type,
// button texts from the string tables, the type's default button focused.
// Escape and closing the window answer Cancel where the type has it.
class VFC_GUI_EXPORT VPromptMessageBox : public VPrompt {
public:
    int MessageBox(const QString &text, unsigned type = MB_OK, int helpId = -1) override;
    // A box that stays up beside the work until its OK (VPromptNotice).
    void Notify(const QString &text, unsigned icon = MB_ICONINFORMATION, std::function<void()> answered = {}) override;

    // The box as MessageBox shows it, not yet shown (the gallery renders it).
    // Its buttons are named after their answers ("IDOK", "IDYES", ...).
    static QMessageBox *CreateBox(const QString &text, unsigned type, QWidget *parent = nullptr);
    // The answer of a box that has closed.
    static int AnswerOf(const QMessageBox &box, unsigned type);
    static QString AnswerName(int answer);
};

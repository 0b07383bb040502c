#pragma once
#include "vfc_gui_export.h"
#include <QFrame>

class QLabel;

// A small note that pops up over a window to tell the user something in
// passing (a hint shown once), without a button: it goes away when clicked
// or after a while. One at a time: a new note replaces the old one.
class VFC_GUI_EXPORT VPopupInfo : public QFrame {
    Q_OBJECT
public:
    static constexpr int Lifetime = 10000; // ms

    // Shows the text near the top-right corner of parent (without one, of
    // the active window, else of the screen); returns the note.
    static VPopupInfo *Show(const QString &text, QWidget *parent = nullptr);
    static VPopupInfo *Current();
    QString GetText() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    explicit VPopupInfo(const QString &text);
    QLabel *m_label;
};

// The text of the string id of the current resource module as a note.
VFC_GUI_EXPORT void VShowPopupInfo(unsigned id, QWidget *parent = nullptr);

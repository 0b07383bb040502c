#pragma once
#include "dedezov_gui_export.h"

#include <QPointer>
#include <QStackedWidget>

class QLabel;

// The view area of the application's window: the frame the user works in,
// or, without one, a message centred in the empty area.
class DEDEZOV_GUI_EXPORT VDockingPaneView : public QStackedWidget {
    Q_OBJECT
public:
    explicit VDockingPaneView(QWidget *parent = nullptr);

    // Shows the window (null: the message page); the window shown before
    // stays a page of the view, hidden.
    void SetFrame(QWidget *frame);
    QWidget *GetFrame() const { return m_frame; }
    // The window leaves the view (it is given no other parent).
    void Release(QWidget *frame);
    void SetMessage(const QString &text);
    QString GetMessage() const;

private:
    QLabel *m_message;
    QPointer<QWidget> m_frame;
};

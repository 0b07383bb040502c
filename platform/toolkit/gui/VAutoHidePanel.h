#pragma once
#include "toolkit_gui_export.h"
#include <QFrame>
#include <QPointer>

class QLabel;
class QToolButton;
class QVBoxLayout;

// The panel an auto-hidden pane slides out in, over the window's client
// area from the pane's edge: the pane's title, a pin button that docks the
// pane again, and the pane's window.
class TOOLKIT_GUI_EXPORT VAutoHidePanel : public QFrame {
    Q_OBJECT
public:
    explicit VAutoHidePanel(QWidget *parent);

    void SetContent(QWidget *content, const QString &title);
    QWidget *TakeContent();
    QWidget *GetContent() const { return m_content; }
    long GetPaneID() const { return m_paneId; }
    void SetPaneID(long id) { m_paneId = id; }

signals:
    void pinClicked();
    void escapePressed();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_title;
    QToolButton *m_pin;
    QVBoxLayout *m_layout;
    QPointer<QWidget> m_content;
    long m_paneId = 0;
};

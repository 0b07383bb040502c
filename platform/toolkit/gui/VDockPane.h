#pragma once
#include "toolkit_gui_export.h"
#include <QDockWidget>
#include <QPointer>

#include "VDockPaneHost.h"

// A docking pane: a dock widget with a numeric id (object name "pane<id>"),
// an icon by command id and the window it shows. The window is lent, never
// owned: the pane gives it back (hidden, without parent) when it is
// detached or destroyed, since frames outlive their panes.
class TOOLKIT_GUI_EXPORT VDockPane : public QDockWidget {
    Q_OBJECT
public:
    enum Option { NoCloseable = 1, NoHideable = 2, NoFloatable = 4 };

    VDockPane(long id, VDockPaneHost *host, QWidget *parent);
    ~VDockPane() override;

    long GetID() const { return m_id; }
    VDockPaneHost *GetHost() const { return m_host.data(); }
    // Closed by the user or the program (a pane tabbed behind another is
    // hidden, not closed; an auto-hidden pane is not closed either).
    bool IsClosed() const { return m_closed; }
    bool IsAutoHidden() const;

    QWidget *GetContent() const { return m_content; }
    // Where a detached window goes (its owner keeps it there, hidden); by
    // default nowhere: the window is left without parent.
    void SetContentHome(QWidget *home) { m_home = home; }
    bool HasValidWindow() const { return !m_content.isNull(); }
    void AttachContent(QWidget *content);
    QWidget *DetachContent();

    void SetTitle(const QString &title);
    void SetIconID(long id);
    long GetIconID() const { return m_iconId; }
    void SetOptions(int options);
    // The width (horizontal) or height the pane takes when it is first laid
    // out beside the client area.
    void SetInitialExtent(int extent, Qt::Orientation orientation);
    int GetOptions() const { return m_options; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class VDockPaneHost;
    void SetClosed(bool closed) { m_closed = closed; }
    // The auto-hide panel borrows the window while the pane slides out.
    QWidget *LendContent();
    void ReturnContent();
    bool InTitle(const QPoint &pos) const;
    bool Refused(int action, const QPoint &point);

    long m_id;
    QPointer<VDockPaneHost> m_host; // the host may go first, with its window
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_home;
    long m_iconId = 0;
    int m_options = 0;
    bool m_closed = false;
    int m_initialExtent = 0;
    Qt::Orientation m_initialOrientation = Qt::Horizontal;
};

#pragma once
#include "dedezov_html_gui_export.h"
#include "VCmdTarget.h"
#include "VDockingPaneWizardHost.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QMainWindow;
class VDHtmlView;
class VDockingPaneWizardSheet;

// The window of an HTML wizard: the sheet (the wizard template) on the left,
// the current page's body on the right, a split bar between them that the
// user drags. It stands in for the view of the frame window the user works
// in while the wizard runs, and gives it back when the wizard ends; with no
// such frame it is a window of its own. It owns the sheet. Menu and toolbar
// commands that reach it go to the page window first, then to the wizard of
// the current page. On leaving it
// sends the frame window "VarnelCorpShowFrame" (VDockingPaneFrameMessageTarget):
// wParam the frame to show (0 none), lParam the pane classes to show (a
// QList<const VRuntimeClass *>, valid during the call).
class DEDEZOV_HTML_GUI_EXPORT VDockingPaneWizardView : public QWidget,
                                                      public VDockingPaneWizardHost,
                                                      public VCmdTarget {
    Q_OBJECT
public:
    // Shows sheet in place of the central view of view's frame window: the
    // outermost one inside the application's window, or that window itself.
    // Without a view, in place of the view of the frame the user works in
    // (the one the application's view area shows); a window of its own when
    // there is none. 1 when shown.
    static int Create(VDockingPaneWizardSheet *sheet, QWidget *view = nullptr);

    explicit VDockingPaneWizardView(VDockingPaneWizardSheet *sheet, QWidget *parent = nullptr);
    ~VDockingPaneWizardView() override;

    VDockingPaneWizardSheet *Sheet() const { return m_sheet.get(); }
    VDHtmlView *SheetView() const { return m_sheetView; }
    VDHtmlView *PageView() const { return m_pageView; }
    int SplitPosition() const { return m_split; }
    long GetShowFrame() const { return m_showFrame; }
    const QList<const VRuntimeClass *> &GetShowPanes() const { return m_showPanes; }

    // VDockingPaneWizardHost
    void ShowHtmlPageView(VDockingPaneWizardDHtmlDialog *view) override;
    void ShowPageWindow(QObject *window) override;
    void PostWizardClose() override;
    void SetShowFrame(long id) override { m_showFrame = id; }
    // A null class is ignored.
    void SetShowPane(const VRuntimeClass *paneClass) override;

    bool OnCmdMsg(int id, VCmdUI *update) override;

signals:
    // The wizard ended (Finish or Cancel agreed); the view closes after it.
    void wizardClosed(long showFrame);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static QMainWindow *FrameOf(QWidget *view);
    static QWidget *ActiveView();
    void OnWizardClose();
    void PlaceWindows();
    QWidget *PageWindow() const;

    std::unique_ptr<VDockingPaneWizardSheet> m_sheet;
    VDHtmlView *m_sheetView;
    VDHtmlView *m_pageView = nullptr;
    QPointer<QWidget> m_pageWindow;
    int m_split;
    bool m_dragging = false;
    int m_dragOffset = 0;
    int m_tracker = -1;
    long m_showFrame = 0;
    QList<const VRuntimeClass *> m_showPanes;
    // The frame window whose view stands aside while the wizard runs.
    QPointer<QMainWindow> m_frame;
    QPointer<QWidget> m_replaced;
    bool m_closing = false;
};

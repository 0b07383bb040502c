#pragma once
#include "dedezov_gui_export.h"
#include "VCmdTarget.h"
#include "VFilterViewModel.h"
#include "VFilterViewWindow.h"
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QTreeView>

class VFilterItem;

// The filter pane on the screen: a tree whose nodes it paints itself (check
// boxes and radio buttons, images, "title: value", extra texts in brackets,
// the command glyph, the red titles of applied filters) and edits in place.
// The logic is VFilterViewModel's; this widget shows it and forwards the
// user's mouse, keys, focus, drags and commands to it.
class DEDEZOV_GUI_EXPORT VFilterView : public QTreeView, public VFilterViewWindow, public VCmdTarget {
    Q_OBJECT
public:
    // Widths of the cells painted before a node's label, of the command
    // glyph at the right edge, and the text colour of the node under the mouse.
    static constexpr int CellWidth = 16;
    static constexpr int GlyphWidth = 14;
    static constexpr int LabelIndent = 3;

    explicit VFilterView(QWidget *parent = nullptr);
    ~VFilterView() override;

    VFilterViewModel *GetModel() const { return m_model; }
    // The owner's set-up, forwarded to the pane's logic.
    void SetSite(VCmdTarget *site) { m_model->SetSite(site); }
    void SetInDialog() { m_model->SetInDialog(); }
    void Add(unsigned id, VFilterItem *item, const QString &title, int image = 0, bool listed = true,
             bool visible = true, const QString &tooltipTitle = QString())
    {
        m_model->Add(id, item, title, image, listed, visible, tooltipTitle);
    }

    // Where a node is drawn (viewport coordinates): its row, the cells of its
    // button and image, where its label starts.
    struct Layout {
        QRect row;
        QRect button; // empty when the node has no button
        QRect image;  // empty when no image is shown
        int labelLeft = 0;
    };
    Layout LayoutOf(VFilterNode node) const;
    VFilterNode NodeAt(const QPoint &viewportPoint) const;
    // The icon of the node's image; null when it shows none.
    QIcon NodeIcon(VFilterNode node) const;
    // The label painted for the node: "title: value" for value nodes that
    // are not being edited in place.
    QString NodeLabel(VFilterNode node) const;
    // The label as painted: without its middle when the pane is narrower
    // than the whole label.
    QString ShownLabel(VFilterNode node) const;
    QWidget *GetInPlaceWidget() const { return m_inPlaceWidget; }
    VFilterNode GetDropHighlight() const { return m_dropNode; }

    // --- VFilterViewWindow ---
    bool HasFocus() const override;
    void SetFocus() override;
    VFilterInPlace *CreateInPlace(VFilterNode node, int editType, const QStringList &choices) override;
    void DestroyInPlace(VFilterInPlace *control) override;
    void MoveInPlace(bool ensureVisible, bool repaint) override;
    bool FocusInPlace() override;
    void BeginEditMode() override;
    void EndEditMode() override;
    bool InPlaceCmdMsg(int id, VCmdUI *update) override;
    void EditError() override;
    void SendToParentFrame(int command) override;
    void ShowPopupInfo(int stringId) override;
    bool RunShowHideDialog(QList<VFilterStatusInfo> &records) override;
    unsigned TrackMenu(const VMenuResource &menu, QPoint point, VFilterNode node) override;
    int AskDropEffect(int effects) override;
    void SetDropHighlight(VFilterNode node) override;
    void BeginWait() override;
    void EndWait() override;

    // --- VCmdTarget ---
    bool OnCmdMsg(int id, VCmdUI *update) override;

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    void LeftButtonDown(VFilterNode node, const QPoint &point);
    void RightButtonDown(VFilterNode node, const QPoint &point);
    void ShowContextMenu(const QPoint &globalPoint);
    void FocusControlOrPane();
    // Whether a widget is the pane, its control or inside the pane.
    bool IsInside(const QWidget *widget) const;
    void OnControlFocusLost(QWidget *next);
    void OnSelectionSet(VFilterNode node);

    VFilterViewModel *m_model;
    QPointer<QWidget> m_inPlaceWidget;
    VFilterNode m_dropNode = 0;
    // A press on a node being tracked until the button is released or the
    // mouse moves far enough for a drag.
    struct Track {
        VFilterNode node = 0;
        bool left = true;
        QPoint press;
        bool active = false;
        bool commandBand = false;
    } m_track;
    bool m_syncing = false;
    bool m_focusGuard = false;
    mutable QHash<QString, QIcon> m_icons;
};

#pragma once
#include "lumolink_gui_export.h"
#include <QPoint>
#include <QTreeView>

#include <functional>

class CPageTreeModel;
class VDataObject;

// The tree control of a page over its CPageTreeModel (sharing the model's
// selection): images by number, the drop-highlighted item, drags started
// with the left (copy) or the right button (move), drops of one clipboard
// format with the effect the keys ask for, and the context menu of an item.
class LUMOLINK_GUI_EXPORT CPageTreeView : public QTreeView {
    Q_OBJECT
public:
    using Images = std::function<QIcon(int image)>;

    CPageTreeView(CPageTreeModel *model, Images images, QWidget *parent = nullptr);
    ~CPageTreeView() override;

    CPageTreeModel *GetModel() const { return m_model; }

    // A drag source: called when an item is dragged, with the button.
    std::function<void(int item, bool rightButton)> onBeginDrag;
    // A drop target of a clipboard format: the item under the point while
    // dragging, the drag leaving, the drop with its effect.
    void SetDropFormat(unsigned format);
    std::function<int(bool control)> dragEnterEffect;
    std::function<int(bool shift)> dragOverEffect;
    std::function<void(int item)> onDragOver;
    std::function<void()> onDragLeave;
    std::function<void(VDataObject &data, int effect)> onDrop;
    // The context menu of an item, at a screen position.
    std::function<void(int item, const QPoint &screen)> onContextMenu;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    int ItemAt(const QPoint &point) const;
    bool Offers(const QMimeData *mime) const;
    void AutoScroll(const QPoint &point);

    CPageTreeModel *m_model;
    unsigned m_dropFormat = 0;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    QPoint m_pressPoint;
    int m_pressItem = 0;
};

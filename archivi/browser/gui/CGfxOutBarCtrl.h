#pragma once
#include "dedezov_gui_export.h"
#include "CGfxOutBarLayout.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

class QTimer;

// An Outlook-style bar that draws itself: folder headers stacked above and
// below the open folder, whose items (an icon and a label) are scrolled by
// two arrows. Hot and pressed states follow the mouse; the choice of an
// item or a folder is told through ItemSelected and FolderOpened (sent at
// once, so the owner's handler runs before the call that caused it ends).
class DEDEZOV_GUI_EXPORT CGfxOutBarCtrl : public QWidget {
    Q_OBJECT
public:
    struct CBarItem {
        int image = 0;
        QString text;
        quint32 data = 0;
    };
    struct CBarFolder {
        QString name;
        quint32 data = 0;
        QList<CBarItem> items;
    };
    enum Flags { SmallIcons = 1 };

    explicit CGfxOutBarCtrl(QWidget *parent = nullptr, int flags = 0);
    ~CGfxOutBarCtrl() override;

    // which: 1 small, 2 large; the previous list.
    QList<QIcon> SetImageList(const QList<QIcon> &images, int which);
    int AddFolder(const QString &name, quint32 data);
    int InsertItem(int folder, int position, const QString &text, int image, quint32 data);
    void SetOpenFolder(int folder);
    void SetSelectedItem(int item);
    // Throws VException for an index beyond the items; 0 for a negative one.
    quint32 GetItemData(int item) const;
    void RemoveAllFolders();

    int GetOpenFolder() const { return m_nOpenFolder; }
    int GetSelectedItem() const { return m_nSelected; }
    int GetScroll() const { return m_nScroll; }
    int GetFolderCount() const { return int(m_folders.size()); }
    const CBarFolder &Folder(int index) const { return m_folders.at(index); }
    // The geometry as it is now.
    CGfxOutBarLayout Layout() const;

    QSize sizeHint() const override;

signals:
    void ItemSelected(int item);
    void FolderOpened(int folder);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void ScrollStep();
    int IconSize() const;

    int m_nFlags;
    QList<CBarFolder> m_folders;
    int m_nOpenFolder = 0;
    int m_nScroll = 0;
    int m_nSelected = -1;
    int m_nHotFolder = -1;
    int m_nHotItem = -1;
    CGfxOutBarLayout::Hit m_pressed = CGfxOutBarLayout::HitNone;
    int m_nPressedIndex = -1;
    bool m_bPressedInside = false;
    CGfxOutBarLayout::Hit m_hotArrow = CGfxOutBarLayout::HitNone;
    QList<QIcon> m_small, m_large;
    QTimer *m_scrollTimer;
};

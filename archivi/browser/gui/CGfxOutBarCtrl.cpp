/*
 * Draws a bar of folders, of which one is open and shows its items, and turns clicks and arrow
 * keys into FolderOpened and ItemSelected signals. Positions are not stored: Layout works them out
 * from the present size, font, flags and scroll, and painting, hit tests and scrolling all ask it,
 * so they agree. A press records its target, moves track whether the pointer is still on it, and a
 * release on the same target acts. The scroll, selected and hot item values are indexes into the
 * open folder, so they are reset when another folder opens.
 */
#include "CGfxOutBarCtrl.h"

#include "VException.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

namespace {
// Used both to measure large-icon labels in Layout and to draw them in paintEvent; with different
// flags the text could wrap differently from its measured size.
constexpr int kWrapFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
}

CGfxOutBarCtrl::CGfxOutBarCtrl(QWidget *parent, int flags) : QWidget(parent), m_nFlags(flags), m_scrollTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("CGfxOutBarCtrl"));
    // Without tracking, Qt sends move events only while a button is down, and the hot folder, item
    // and arrow would not follow the pointer.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt then leaves the background alone, so paintEvent has to cover the whole widget itself; its
    // first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A held arrow scrolls one item per tick, the first 300 ms after the press.
    m_scrollTimer->setInterval(300);
    connect(m_scrollTimer, &QTimer::timeout, this, &CGfxOutBarCtrl::ScrollStep);
}

CGfxOutBarCtrl::~CGfxOutBarCtrl() = default;

// 1 replaces the small icons and 2 the large ones, each returning the former list. Another value
// changes nothing and returns an empty list.
QList<QIcon> CGfxOutBarCtrl::SetImageList(const QList<QIcon> &images, int which)
{
    QList<QIcon> previous;
    if (which == 1) {
        previous = m_small;
        m_small = images;
    } else if (which == 2) {
        previous = m_large;
        m_large = images;
    }
    update();
    return previous;
}

int CGfxOutBarCtrl::AddFolder(const QString &name, quint32 data)
{
    m_folders.append({name, data, {}});
    update();
    return int(m_folders.size()) - 1;
}

// A position outside the list means the end: in a folder of three items, -1 or 9 both insert at 3,
// and 3 is returned. An unknown folder gives -1.
int CGfxOutBarCtrl::InsertItem(int folder, int position, const QString &text, int image, quint32 data)
{
    if (folder < 0 || folder >= m_folders.size())
        return -1;
    auto &items = m_folders[folder].items;
    if (position < 0 || position > items.size())
        position = int(items.size());
    items.insert(position, {image, text, data});
    update();
    return position;
}

// The state is complete before the signal goes out, so a slot already finds the new folder open,
// scrolled to the top, with nothing selected.
void CGfxOutBarCtrl::SetOpenFolder(int folder)
{
    if (folder < 0 || folder >= m_folders.size())
        return;
    m_nOpenFolder = folder;
    m_nScroll = 0;
    m_nSelected = -1;
    m_nHotItem = -1;
    emit FolderOpened(folder);
    update();
}

// An index outside the open folder is ignored without a signal. Selecting the item that is already
// selected still scrolls it into view and emits again.
void CGfxOutBarCtrl::SetSelectedItem(int item)
{
    if (m_folders.isEmpty() || item < 0 || item >= m_folders.at(m_nOpenFolder).items.size())
        return;
    m_nScroll = Layout().ScrollToShow(item);
    m_nSelected = item;
    update();
    emit ItemSelected(item);
}

// A negative index, such as the -1 of no selection, gives 0, while one past the end throws. A
// result of 0 may therefore also be an item's own data.
quint32 CGfxOutBarCtrl::GetItemData(int item) const
{
    if (item < 0)
        return 0;
    if (m_folders.isEmpty() || item >= m_folders.at(m_nOpenFolder).items.size())
        V_THROW(VException, QStringLiteral("bar item %1 out of range").arg(item));
    return m_folders.at(m_nOpenFolder).items.at(item).data;
}

// Emits no signal. With the open index back at 0, the first folder added afterwards is the open
// one.
void CGfxOutBarCtrl::RemoveAllFolders()
{
    m_folders.clear();
    m_nOpenFolder = 0;
    m_nScroll = 0;
    m_nSelected = -1;
    m_nHotFolder = m_nHotItem = -1;
    update();
}

int CGfxOutBarCtrl::IconSize() const
{
    return (m_nFlags & SmallIcons) ? 16 : 32;
}

// Measures every label of the open folder on each call, mouse moves included, so changes of text,
// font or width need no invalidation.
CGfxOutBarLayout CGfxOutBarCtrl::Layout() const
{
    CGfxOutBarLayout l;
    l.client = rect();
    // Text height plus 4 pixels: a 16-pixel font gives a 20-pixel header.
    l.headerHeight = QFontMetrics(font()).height() + 4;
    l.folderCount = int(m_folders.size());
    l.openFolder = m_nOpenFolder;
    l.smallIcons = (m_nFlags & SmallIcons) != 0;
    l.scroll = m_nScroll;
    if (!m_folders.isEmpty()) {
        const QFontMetrics fm(font());
        const int icon = IconSize();
        for (const CBarItem &item : m_folders.at(m_nOpenFolder).items) {
            // Stays an invalid size for an item without text. Large-icon labels wrap at the bar's
            // width less 8, so 102 pixels in a bar of 110; the lower limit of 1 keeps the width
            // positive in a very narrow bar.
            QSize label;
            if (!item.text.isEmpty())
                label = l.smallIcons ? fm.size(Qt::TextSingleLine, item.text)
                                     : fm.boundingRect(QRect(0, 0, qMax(1, width() - 8), 1000), kWrapFlags, item.text).size();
            l.items.append({QSize(icon, icon), label});
        }
    }
    return l;
}

QSize CGfxOutBarCtrl::sizeHint() const
{
    return QSize(110, 300);
}

void CGfxOutBarCtrl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const CGfxOutBarLayout l = Layout();
    const QPalette pal = palette();
    const QRect area = l.ItemArea();
    p.fillRect(rect(), pal.color(QPalette::Button));
    p.fillRect(area, pal.color(QPalette::Dark));
    for (int f = 0; f < l.folderCount; ++f) {
        // The headers of the open folder and of the one after it are drawn wider on the right by
        // one header height. The arrows are painted later, so they stay on top where they overlap.
        const QRect header = l.HeaderRect(f).adjusted(0, 0, f == l.openFolder || f == l.openFolder + 1 ? l.headerHeight : 0, 0);
        QStyleOptionButton o;
        o.initFrom(this);
        o.rect = header;
        o.text = m_folders.at(f).name;
        o.state = QStyle::State_Enabled | QStyle::State_Raised;
        if (m_pressed == CGfxOutBarLayout::HitHeader && m_nPressedIndex == f && m_bPressedInside)
            o.state = QStyle::State_Enabled | QStyle::State_Sunken;
        if (m_nHotFolder == f)
            o.state |= QStyle::State_MouseOver;
        style()->drawControl(QStyle::CE_PushButton, &o, &p, this);
    }
    // The arrows, inactive where they cannot move.
    auto arrow = [&](const QRect &r, QStyle::PrimitiveElement element, bool active, CGfxOutBarLayout::Hit which) {
        if (r.isNull())
            return;
        QStyleOption o;
        o.initFrom(this);
        o.rect = r;
        o.state = active ? QStyle::State_Enabled : QStyle::State_None;
        if (m_pressed == which && m_bPressedInside)
            o.state |= QStyle::State_Sunken;
        if (m_hotArrow == which)
            o.state |= QStyle::State_MouseOver;
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &o, &p, this);
        style()->drawPrimitive(element, &o, &p, this);
    };
    if (l.folderCount) {
        arrow(l.UpArrowRect(), QStyle::PE_IndicatorArrowUp, l.CanScrollUp(), CGfxOutBarLayout::HitUp);
        arrow(l.DownArrowRect(), QStyle::PE_IndicatorArrowDown, l.CanScrollDown(), CGfxOutBarLayout::HitDown);
    }
    // Set only after the headers and arrows are drawn, which it would cut off; it keeps a partly
    // visible last item from painting over them.
    p.setClipRect(area);
    const QList<QIcon> &images = l.smallIcons ? m_small : m_large;
    // Items before the scroll index are out of view, and the loop ends at the first one that
    // starts below the area.
    for (int i = l.scroll; i < l.items.size(); ++i) {
        const QRect item = l.ItemRect(i);
        if (item.top() > area.bottom())
            break;
        const CBarItem &it = m_folders.at(m_nOpenFolder).items.at(i);
        const QRect icon = l.IconRect(i);
        const bool pressed = m_pressed == CGfxOutBarLayout::HitItem && m_nPressedIndex == i && m_bPressedInside;
        // Selected or pressed items get the highlight colour; an item that is merely hot gets the
        // paler one.
        if (i == m_nSelected || i == m_nHotItem || pressed) {
            const QRect frame = icon.adjusted(-1, -1, 1, 1);
            p.fillRect(frame, i == m_nSelected || pressed ? pal.color(QPalette::Highlight) : pal.color(QPalette::Midlight));
            p.setPen(pal.color(QPalette::Shadow));
            // A one-pixel pen draws the right and bottom edges just outside the rectangle, so it
            // is shrunk by one to stay on the filled frame.
            p.drawRect(frame.adjusted(0, 0, -1, -1));
        }
        // An image index outside the list leaves the icon out; the label is still drawn.
        if (it.image >= 0 && it.image < images.size())
            images.at(it.image).paint(&p, icon);
        p.setPen(pal.color(QPalette::BrightText));
        if (l.smallIcons)
            p.drawText(l.LabelRect(i), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it.text);
        else
            p.drawText(l.LabelRect(i), kWrapFlags, it.text);
    }
}

void CGfxOutBarCtrl::mouseMoveEvent(QMouseEvent *event)
{
    int index = -1;
    const CGfxOutBarLayout::Hit hit = Layout().HitTest(event->position().toPoint(), &index);
    // During a press the hot marks stay as they are and only the inside flag follows the pointer.
    // The index matters for headers and items but not for arrows, of which there is one of each
    // kind.
    if (m_pressed != CGfxOutBarLayout::HitNone) {
        m_bPressedInside = hit == m_pressed && (index == m_nPressedIndex || m_pressed == CGfxOutBarLayout::HitUp
                                                || m_pressed == CGfxOutBarLayout::HitDown);
        update();
        return;
    }
    const int hotFolder = hit == CGfxOutBarLayout::HitHeader ? index : -1;
    const int hotItem = hit == CGfxOutBarLayout::HitItem ? index : -1;
    const CGfxOutBarLayout::Hit hotArrow = hit == CGfxOutBarLayout::HitUp || hit == CGfxOutBarLayout::HitDown ? hit : CGfxOutBarLayout::HitNone;
    // Repaints only when something hot has changed, not on every mouse move.
    if (hotFolder != m_nHotFolder || hotItem != m_nHotItem || hotArrow != m_hotArrow) {
        m_nHotFolder = hotFolder;
        m_nHotItem = hotItem;
        m_hotArrow = hotArrow;
        update();
    }
}

void CGfxOutBarCtrl::leaveEvent(QEvent *)
{
    m_nHotFolder = m_nHotItem = -1;
    m_hotArrow = CGfxOutBarLayout::HitNone;
    update();
}

void CGfxOutBarCtrl::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    if (event->button() != Qt::LeftButton)
        return;
    int index = -1;
    const CGfxOutBarLayout l = Layout();
    const CGfxOutBarLayout::Hit hit = l.HitTest(event->position().toPoint(), &index);
    if (hit == CGfxOutBarLayout::HitNone)
        return;
    // An arrow that cannot scroll is not taken as pressed, so its timer does not start.
    if ((hit == CGfxOutBarLayout::HitUp && !l.CanScrollUp()) || (hit == CGfxOutBarLayout::HitDown && !l.CanScrollDown()))
        return;
    m_pressed = hit;
    m_nPressedIndex = index;
    m_bPressedInside = true;
    if (hit == CGfxOutBarLayout::HitUp || hit == CGfxOutBarLayout::HitDown)
        m_scrollTimer->start();
    update();
}

// While the pointer is off the held arrow the timer keeps running without effect, and scrolling
// resumes when it returns.
void CGfxOutBarCtrl::ScrollStep()
{
    if (!m_bPressedInside)
        return;
    const CGfxOutBarLayout l = Layout();
    if (m_pressed == CGfxOutBarLayout::HitDown && l.CanScrollDown())
        ++m_nScroll;
    else if (m_pressed == CGfxOutBarLayout::HitUp && l.CanScrollUp())
        --m_nScroll;
    update();
}

void CGfxOutBarCtrl::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed == CGfxOutBarLayout::HitNone)
        return;
    m_scrollTimer->stop();
    int index = -1;
    const CGfxOutBarLayout::Hit hit = Layout().HitTest(event->position().toPoint(), &index);
    // Copied and cleared before the selection methods emit their signals, so a slot finds no press
    // in progress.
    const CGfxOutBarLayout::Hit pressed = m_pressed;
    const int pressedIndex = m_nPressedIndex;
    m_pressed = CGfxOutBarLayout::HitNone;
    m_bPressedInside = false;
    if (hit == pressed) {
        // A click on the header of the folder already open does nothing, which keeps its scroll
        // and selection.
        if (pressed == CGfxOutBarLayout::HitHeader && index == pressedIndex && index != m_nOpenFolder)
            SetOpenFolder(index);
        else if (pressed == CGfxOutBarLayout::HitItem && index == pressedIndex)
            SetSelectedItem(index);
        else if (pressed == CGfxOutBarLayout::HitUp || pressed == CGfxOutBarLayout::HitDown) {
            m_bPressedInside = true;
            ScrollStep();
            m_bPressedInside = false;
        }
    }
    update();
}

void CGfxOutBarCtrl::keyPressEvent(QKeyEvent *event)
{
    // Keys other than Escape are swallowed during a mouse press, so the selection cannot move
    // under it.
    if (m_pressed != CGfxOutBarLayout::HitNone && event->key() != Qt::Key_Escape)
        return;
    if (event->key() == Qt::Key_Up) {
        if (m_nSelected > 0)
            SetSelectedItem(m_nSelected - 1);
        return;
    }
    if (event->key() == Qt::Key_Down) {
        // With nothing selected, -1 + 1 = 0 and Down picks the first item, whereas Up does
        // nothing. Neither key wraps round at the ends.
        if (!m_folders.isEmpty() && m_nSelected + 1 < m_folders.at(m_nOpenFolder).items.size())
            SetSelectedItem(m_nSelected + 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

void CGfxOutBarCtrl::resizeEvent(QResizeEvent *)
{
    // The arrows' places depend on the size, so the hot arrow is dropped until the next mouse move
    // finds it again.
    m_hotArrow = CGfxOutBarLayout::HitNone;
    update();
}

/*
 * Shows one passing note at a time as a frameless tooltip window that closes on a click or when
 * its timer runs out. Show closes the note that is up, sizes and places the new one, and records
 * it in a shared pointer that Current reads. Notes delete themselves when closed, so callers must
 * not keep the returned pointer for long.
 */
#include "VPopupInfo.h"

#include "VUseResource.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace {
// Turns null by itself when the note is deleted, so Current gives null rather than a dangling
// pointer.
QPointer<VPopupInfo> s_current;
constexpr int kMargin = 12;
}

VPopupInfo::VPopupInfo(const QString &text)
    : QFrame(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("VPopupInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    setPalette(QToolTip::palette());
    m_label = new QLabel(text, this);
    m_label->setObjectName(QStringLiteral("text"));
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    // Short notes stay on one line; longer ones wrap at a readable width.
    const int width = m_label->fontMetrics().horizontalAdvance(text);
    // A text 150 pixels wide gets a minimum of 150; one of 600 gets 280 and wraps, at 360 at most.
    m_label->setMinimumWidth(qMin(width, 280));
    m_label->setMaximumWidth(360);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(m_label);
    // Bound to the note: if a click closes and deletes it earlier, the timer call is dropped.
    QTimer::singleShot(Lifetime, this, &QWidget::close);
}

QString VPopupInfo::GetText() const
{
    return m_label->text();
}

VPopupInfo *VPopupInfo::Current()
{
    return s_current;
}

VPopupInfo *VPopupInfo::Show(const QString &text, QWidget *parent)
{
    if (s_current)
        s_current->close();
    auto *note = new VPopupInfo(text);
    // The width must be settled here, as the position below is counted back from the right edge.
    note->adjustSize();
    QWidget *anchor = parent ? parent->window() : QApplication::activeWindow();
    QRect area;
    if (anchor) {
        area = QRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    } else if (QScreen *screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    note->move(area.right() - note->width() - kMargin, area.top() + kMargin);
    note->show();
    s_current = note;
    return note;
}

void VPopupInfo::mousePressEvent(QMouseEvent *)
{
    close();
}

void VShowPopupInfo(unsigned id, QWidget *parent)
{
    VPopupInfo::Show(VUseResource::Current().LoadString(int(id)), parent);
}

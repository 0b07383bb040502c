#include "VResizableDialog.h"

#include "VWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace {
// An offscreen window has no screen that a person sees to keep to.
bool Offscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}
} // namespace

VResizableDialog::VResizableDialog(QWidget *parent)
    : QDialog(parent)
{
    setSizeGripEnabled(true);
}

VResizableDialog::~VResizableDialog() = default;

QMargins VResizableDialog::FrameAllowance()
{
    // A usual title bar and thin borders.
    return QMargins(8, 32, 8, 8);
}

QMargins VResizableDialog::Frame() const
{
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    const QMargins real(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                        frame.bottom() - inner.bottom());
    // Until the window manager has framed the window its frame reads as
    // none; a title bar is then taken as there.
    return real.top() > 0 ? real : FrameAllowance();
}

QRect VResizableDialog::Available() const
{
    QScreen *s = screen();
    return s ? s->availableGeometry() : QRect();
}

bool VResizableDialog::RestorePlacement()
{
    m_restored = true;
    VWindowPlacement placement;
    if (!VWindowPlacement::Load(m_placementName, placement))
        return false;
    // A layout's minimum comes first: a stored size below it would clip.
    const QSize minimum = minimumSizeHint().expandedTo(minimumSize());
    setGeometry(VWindowPlacement::Fit(placement.rect, Available(), Frame(), minimum));
    if (placement.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    return true;
}

void VResizableDialog::SavePlacement() const
{
    if (m_placementName.isEmpty())
        return;
    VWindowPlacement placement;
    placement.maximized = isMaximized();
    placement.rect = placement.maximized ? normalGeometry() : geometry();
    VWindowPlacement::Save(m_placementName, placement);
}

void VResizableDialog::FitToScreen()
{
    const QRect available = Available();
    if (!available.isValid() || isMaximized() || isFullScreen() || Offscreen())
        return;
    const QRect room = available - Frame();
    if (room.contains(geometry()))
        return;
    const QSize minimum = minimumSizeHint().expandedTo(minimumSize());
    if (!isVisible() && !testAttribute(Qt::WA_Moved)) {
        // Not placed yet: the size only, the dialog centres itself.
        resize(size().boundedTo(room.size()).expandedTo(minimum));
        return;
    }
    setGeometry(VWindowPlacement::Fit(geometry(), available, Frame(), minimum));
}

void VResizableDialog::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        if (!m_restored)
            RestorePlacement();
        // The size the dialog was built with may be more than this screen has.
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        FitToScreen();
    }
    // Leaving the screen is when the placement is kept, however the dialog
    // ends (OK, Cancel, Escape or the window's close button).
    if (!visible && isVisible())
        SavePlacement();
    QDialog::setVisible(visible);
}

void VResizableDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Once the window manager has put its frame around the window, the
    // real frame is what must fit.
    QTimer::singleShot(0, this, &VResizableDialog::FitToScreen);
}

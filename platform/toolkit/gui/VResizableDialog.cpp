#include "VResizableDialog.h"

#include "VWindowPlacement.h"

#include <QScreen>

VResizableDialog::VResizableDialog(QWidget *parent)
    : QDialog(parent)
{
    setSizeGripEnabled(true);
}

VResizableDialog::~VResizableDialog() = default;

bool VResizableDialog::RestorePlacement()
{
    m_restored = true;
    VWindowPlacement placement;
    if (!VWindowPlacement::Load(m_placementName, placement))
        return false;
    QScreen *s = screen();
    const QRect available = s ? s->availableGeometry() : QRect();
    // A layout's minimum comes first: a stored size below it would clip.
    const QSize minimum = minimumSizeHint().expandedTo(minimumSize());
    setGeometry(VWindowPlacement::Fit(placement.rect, available, minimum));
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

void VResizableDialog::setVisible(bool visible)
{
    if (visible && !m_restored && !isVisible())
        RestorePlacement();
    // Leaving the screen is when the placement is kept, however the dialog
    // ends (OK, Cancel, Escape or the window's close button).
    if (!visible && isVisible())
        SavePlacement();
    QDialog::setVisible(visible);
}

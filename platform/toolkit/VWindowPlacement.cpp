/*
 * Stores a window's rectangle and maximized flag as one line of text in the profile and reads it
 * back, with Format and Parse as the two halves of the conversion. Load does not call Fit, so the
 * rectangle it yields may lie outside the present screen.
 */
#include "VWindowPlacement.h"

#include "VRegistry.h"

#include <QStringList>

bool VWindowPlacement::Load(const QString &name, VWindowPlacement &placement)
{
    if (name.isEmpty())
        return false;
    return Parse(VRegistry().GetProfileString(Section(), name), placement);
}

bool VWindowPlacement::Save(const QString &name, const VWindowPlacement &placement)
{
    if (name.isEmpty() || !placement.rect.isValid())
        return false;
    return VRegistry().WriteProfileString(Section(), name, Format(placement));
}

QString VWindowPlacement::Format(const VWindowPlacement &p)
{
    return QStringLiteral("%1,%2,%3,%4,%5")
        .arg(p.rect.left())
        .arg(p.rect.top())
        .arg(p.rect.width())
        .arg(p.rect.height())
        .arg(p.maximized ? 1 : 0);
}

bool VWindowPlacement::Parse(const QString &text, VWindowPlacement &placement)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 5)
        return false;
    // The numbers are gathered here first, so a bad field leaves placement untouched.
    int v[5];
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        v[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return false;
    }
    // Left and top may be negative, as on a screen to the left of the main one.
    if (v[2] <= 0 || v[3] <= 0)
        return false;
    placement.rect = QRect(v[0], v[1], v[2], v[3]);
    placement.maximized = v[4] != 0;
    return true;
}

QRect VWindowPlacement::Fit(const QRect &rect, const QRect &available, const QSize &minimum)
{
    if (!available.isValid())
        return rect;
    // The minimum is applied last, so it wins over an area smaller than itself.
    QSize size = rect.size().boundedTo(available.size()).expandedTo(minimum);
    QRect fitted(rect.topLeft(), size);
    // With an area from 0 to 799, a window at 700 that is 300 wide ends at 999 and moves back to
    // start at 500. Left and top are corrected last, so a window too large for the area keeps its
    // top left corner in view.
    if (fitted.right() > available.right())
        fitted.moveRight(available.right());
    if (fitted.bottom() > available.bottom())
        fitted.moveBottom(available.bottom());
    if (fitted.left() < available.left())
        fitted.moveLeft(available.left());
    if (fitted.top() < available.top())
        fitted.moveTop(available.top());
    return fitted;
}

QRect VWindowPlacement::Fit(const QRect &rect, const QRect &available, const QMargins &frame, const QSize &minimum)
{
    if (!available.isValid())
        return rect;
    return Fit(rect, available - frame, minimum);
}

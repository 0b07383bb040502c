#pragma once
#include "vfc_export.h"
#include <QString>

// Progress of a long operation: the worker sets a title and a range, moves
// the position and asks CheckCancel between steps. A dialog implements it on
// the desktop; VProgressHeadless does without a screen.
class VFC_EXPORT VProgress {
public:
    virtual ~VProgress();

    virtual void SetTitle(const QString &title) = 0;
    virtual void SetText(const QString &text) = 0;
    virtual void SetRange(qint64 lower, qint64 upper) = 0;
    virtual void SetPos(qint64 pos) = 0;
    virtual qint64 GetPos() const = 0;
    // Advances by one step; false when the user asked to stop.
    virtual bool StepIt() { SetPos(GetPos() + 1); return !CheckCancel(); }
    // True once the user asked to stop.
    virtual bool CheckCancel() = 0;
};

#pragma once
#include "vfc_export.h"
#include <QString>

#include <functional>
#include <memory>

// Progress of a long operation: the worker sets a title and a range, moves
// the position and asks CheckCancel between steps. A dialog implements it on
// the desktop; VProgressHeadless does without a screen.
class VFC_EXPORT VProgress {
public:
    using Factory = std::function<std::unique_ptr<VProgress>()>;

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

    // A progress of the installed kind for an operation of the interface
    // thread (a dialog on the desktop, headless before one is installed).
    static std::unique_ptr<VProgress> Create();
    // Installs the kind (an empty factory restores the headless one);
    // returns the previous factory.
    static Factory SetFactory(Factory factory);
};

#pragma once
#include "vfc_export.h"
#include <QString>

// Registered window messages and clipboard formats: one number per name
// within the process (names compared without regard to case), in the range
// 0xC000..0xFFFF, so that every library that registers a name agrees on its
// number. Messages and formats share the one table.
class VFC_EXPORT VRegisteredNames {
public:
    static unsigned Register(const QString &name);
    // The number of a name registered before; 0 when it is not (names that
    // come from outside are looked up, never registered).
    static unsigned Find(const QString &name);
    // The name of a registered number; empty when none.
    static QString Name(unsigned id);
};

inline unsigned VRegisterWindowMessage(const QString &name) { return VRegisteredNames::Register(name); }
inline unsigned VRegisterClipboardFormat(const QString &name) { return VRegisteredNames::Register(name); }

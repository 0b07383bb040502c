#pragma once
#include "toolkit_export.h"

class QObject;

// Identity and factory of a window class named in static tables (the classes
// of the views and nested frames of a frame description). The logic layer only
// compares and walks these; the widget layer creates the objects.
struct TOOLKIT_EXPORT VRuntimeClass {
    const char *m_lpszClassName;
    QObject *(*m_pfnCreateObject)();  // null: the class cannot be created
    const VRuntimeClass *m_pBaseClass; // null at the root

    // True when this class is the given one or derives from it.
    bool IsDerivedFrom(const VRuntimeClass *base) const;
    // A new object of the class, or null when it has no factory.
    QObject *CreateObject() const;
};

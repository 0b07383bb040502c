#pragma once
#include "veditor_export.h"
#include <compare>

// A place in a document: paragraph index and character offset inside it.
struct VEDITOR_EXPORT VEditorPosition {
    int paragraph = 0;
    int offset = 0;

    auto operator<=>(const VEditorPosition &) const = default;
};

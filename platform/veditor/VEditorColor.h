#pragma once
#include <QtGlobal>

// Colours are kept as 0x00BBGGRR values, the form the stored texts and the
// callers use; "automatic" (the reader's default colour) is its own value.
using VEditorColor = quint32;

inline constexpr VEditorColor VEditorColorAuto = 0xFFFFFFFFu;

inline constexpr VEditorColor VEditorRgb(int r, int g, int b)
{
    return VEditorColor(r & 0xFF) | (VEditorColor(g & 0xFF) << 8) | (VEditorColor(b & 0xFF) << 16);
}
inline constexpr int VEditorRed(VEditorColor c) { return int(c & 0xFF); }
inline constexpr int VEditorGreen(VEditorColor c) { return int((c >> 8) & 0xFF); }
inline constexpr int VEditorBlue(VEditorColor c) { return int((c >> 16) & 0xFF); }

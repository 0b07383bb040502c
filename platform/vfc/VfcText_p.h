#pragma once
#include "VResourceLanguage.h"

// Texts of the foundation library itself, by id (resources/strings/vfc).
inline QString VfcText(int id)
{
    static const VResourceLanguage vfc(QStringLiteral("vfc"));
    return vfc.LoadString(id, QStringLiteral("#%1").arg(id));
}

#pragma once
// Menu items of the test tables, written short.
#include "VMenuItem.h"

namespace menuhelpers {

inline VMenuItem command(int id, const char *text)
{
    return VMenuItem::MakeCommand(id, QString::fromUtf8(text));
}

inline VMenuItem popup(const char *text, const QList<VMenuItem> &items)
{
    return VMenuItem::MakePopup(QString::fromUtf8(text), QString(), items);
}

} // namespace menuhelpers

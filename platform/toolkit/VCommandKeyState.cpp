/*
 * Keeps two process-wide key flags and builds a command's link text from them.
 */
#include "VCommandKeyState.h"

namespace {
bool s_f11 = false;
bool s_f12 = false;
}

void VCommandKeyState::SetKeyDown(int key, bool down)
{
    if (key == KeyF11)
        s_f11 = down;
    else if (key == KeyF12)
        s_f12 = down;
}

void VCommandKeyState::Reset()
{
    s_f11 = s_f12 = false;
}

bool VCommandKeyState::IsF11Down()
{
    return s_f11;
}

bool VCommandKeyState::IsF12Down()
{
    return s_f12;
}

QString VCommandKeyState::LinkText(int commandId)
{
    if (!IsLinkMode())
        return QString();
    // F12 is tested first: with both keys held command 12 gives "quarzel:sezcmd(12)", with F11
    // alone "quarzel:appcmd(12)".
    return QStringLiteral("quarzel:%1(%2)").arg(IsF12Down() ? QStringLiteral("sezcmd") : QStringLiteral("appcmd")).arg(commandId);
}

/*
 * Gives outputs their defaults: cancelling just ends, and errors have no message.
 */
#include "VPOutput.h"

#include <QString>

VPOutput::~VPOutput() = default;

void VPOutput::Cancel()
{
    End();
}

QString VPOutput::GetError() const
{
    return QString();
}

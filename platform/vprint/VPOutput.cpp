#include "VPOutput.h"

#include <QString>

VPOutput::~VPOutput() = default;

QString VPOutput::GetError() const
{
    return QString();
}

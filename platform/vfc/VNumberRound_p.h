#pragma once
#include "vfc_export.h"

// VNumberRound worked out digit by digit on the shortest decimal text of the
// value: the rounding its quicker ways must give, bit for bit.
VFC_EXPORT double VNumberRoundByDigits(double value, long digits, long rounding);

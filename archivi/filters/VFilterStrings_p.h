#pragma once
#include <QString>

// Text of one of the filter framework's resource strings, in the current language.
QString VFilterString(int id);

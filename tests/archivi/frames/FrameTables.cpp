#include "FrameTables.h"

const VResourceLanguage *frametables::module()
{
    return nullptr;
}

#include "VProgress.h"

VProgress::~VProgress() = default;

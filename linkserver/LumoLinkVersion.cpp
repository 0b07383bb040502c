#include "LumoLinkVersion.h"

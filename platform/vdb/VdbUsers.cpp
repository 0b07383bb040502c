/*
 * Defines the destructor of the abstract user directory out of line.
 */
#include "VdbUsers.h"

VdbUsers::~VdbUsers() = default;

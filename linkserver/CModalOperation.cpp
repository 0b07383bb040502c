/*
 * Holds the out-of-line destructor of the abstract base for modal dialogs.
 */
#include "CModalOperation.h"

CModalOperation::~CModalOperation() = default;

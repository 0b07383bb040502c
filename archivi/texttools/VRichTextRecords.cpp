/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "VRichTextRecords.h"

VRichTextRecords::~VRichTextRecords() = default;

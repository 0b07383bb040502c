#pragma once
#include "vfc_export.h"
#include <QtGlobal>

class VArchive;

// The version byte that leads a small stored record. Storing writes
// current; loading reads the byte and throws VArchiveException (bad format)
// when it is above newest, the last version this program reads. Answers the
// version written or read.
VFC_EXPORT quint8 VSerializeVersion(VArchive &archive, quint8 current, quint8 newest);

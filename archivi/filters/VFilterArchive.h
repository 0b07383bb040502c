#pragma once
#include <QDataStream>

// The binary stream that criteria and filter visibility are written to and
// read from: any device of a QDataStream (a file, a buffer, a section of an
// archive file). The byte forms are fixed by the criteria themselves
// (little-endian, Windows-1252 strings with a length prefix), whatever the
// stream's own byte order and version; a stream that ends too early raises
// VException.
using VFilterArchive = QDataStream;

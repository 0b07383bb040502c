#pragma once
#include "VSicValueRecord.h"
#include "VSicValueRtf.h"

// The value blobs of the safety trees (frozen: stored values keep them).
// Strings are archive strings; the document bytes and each state block are
// a uint32 byte count and the bytes.
//   type 0 (rich text): the document bytes alone (5 bytes or fewer, or
//     beginning with "{\rtf"), or the plain text then the document;
//     written uncompressed.
//   type 6 (rich text with states): int32 version (100), the plain text,
//     the document, three state blocks; written compressed.
namespace VSicValue_p {

void ReadRtf(const QByteArray &column, VSicValueRtf &value);
QByteArray WriteRtf(const VSicValueRtf &value);
void ReadRecord(const QByteArray &column, VSicValueRecord &value);
QByteArray WriteRecord(const VSicValueRecord &value);
// Whether the bytes hold a document with some text (more than one
// paragraph, or one that is not empty).
bool HasText(const QByteArray &document);

} // namespace VSicValue_p

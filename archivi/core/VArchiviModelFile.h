#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QString>

class VArchivi;

// A model file: what a new archive takes its first content from. It starts
// with a header of 16 bytes (the signature "~K~P~Z~T", a zero byte, the
// version, the archive type code at byte 10, then the check below), then a
// 32-bit little-endian length and that many bytes of description
// (Windows-1252), then the archive's data as its kind exports it
// (VArchivi::Export). An archive's export file has the same form with an
// empty description.
//
// The check, our addition in the header's last five bytes (zeros in the
// original form): byte 11 is 1 and bytes 12 to 15 hold, little-endian, the
// CRC-32 (the one of zlib and PNG) of the whole file read with those four
// bytes as zeros. A file with another byte 11, or with a sum that does not
// match, is damaged and is not read. Files written without the check (byte
// 11 and bytes 12 to 15 all zero) are read as before; readers that know
// nothing of the check skip those bytes, as they always did.
class DEDEZOV_EXPORT VArchiviModelFile {
public:
    static constexpr int version = 2;

    // The description of a model file, carriage returns removed and tabs
    // made three blanks; empty for anything that is not a readable model
    // of version 2 or more (errors are swallowed).
    static QString ReadDescription(const QString &path);
    // Whether the file starts with the signature of a model file.
    static bool IsModel(const QString &path);
    // The archive data after the header and description; false when the
    // file is not a model file, cannot be read whole or fails its check.
    static bool ReadBody(const QString &path, QByteArray &body);
    // The same with the archive type code of the header.
    static bool ReadBody(const QString &path, QByteArray &body, int &type);
    // Writes a model file of the archive (whole or not at all); false on
    // any failure.
    static bool Write(const QString &path, VArchivi &archive, const QString &description);
    // The same from data already exported.
    // error, when given, gets why the file could not be written.
    static bool Write(const QString &path, int type, const QString &description, const QByteArray &body,
                      QString *error = nullptr);
};

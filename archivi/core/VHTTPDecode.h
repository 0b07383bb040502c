#pragma once
#include "dedezov_export.h"
#include <QString>

// Form data posted by a page ("name=value&name=value") and URL-form decoding.
class DEDEZOV_EXPORT VHTTPDecode {
public:
    explicit VHTTPDecode(const QString &form) : m_form(form) {}

    // The decoded value of the first field of that name (compared without
    // regard to case); a piece without "=" is both name and value. Empty when
    // there is no such field.
    QString GetForm(const QString &name) const;

    // "+" becomes a blank, then every "%" followed by two hexadecimal digits
    // becomes the byte they give (once: "%2541" is "%41"); any other "%"
    // stays. The bytes of a run of escapes are read as UTF-8 when they are
    // valid UTF-8, else as Windows-1252.
    static QString Decode(const QString &text);

protected:
    // The value of one hexadecimal digit, -1 for any other character.
    static int HalfCharDecode(QChar digit);

private:
    QString m_form;
};

#pragma once
#include "vfc_export.h"
#include <QString>
#include <exception>

// Root of every failure the system throws. Caught at the command or dialog
// level, or by automation methods that turn it into a result code.
class VFC_EXPORT VException : public std::exception {
public:
    explicit VException(QString message, const char *file = nullptr, int line = 0);
    ~VException() override;

    const QString &message() const { return m_message; }
    const char *file() const { return m_file; }
    int line() const { return m_line; }
    // The message, with the source place as "%s (%s:%d)" when one is known.
    QString fullMessage() const;
    const char *what() const noexcept override;

    // Shows the failure through the user-prompt service (a stop message box
    // by default). Returns the button the prompt answered.
    virtual int ReportError(unsigned type = 0x10 /* stop icon */, int helpId = -1) const;

private:
    QString m_message;
    const char *m_file;
    int m_line;
    mutable QByteArray m_what;
};

#define V_THROW(Type, ...) throw Type(__VA_ARGS__, __FILE__, __LINE__)

// Throws a plain VException with the message: for failures that have no
// kind of their own.
[[noreturn]] VFC_EXPORT void VThrowGenericException(const QString &message);

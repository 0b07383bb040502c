#pragma once
#include <QString>
#include <exception>

// Root of every failure the system throws. Caught at the command or dialog
// level, or by automation methods that turn it into a result code.
class VException : public std::exception {
public:
    explicit VException(QString message, const char *file = nullptr, int line = 0);
    ~VException() override;

    const QString &message() const { return m_message; }
    const char *file() const { return m_file; }
    int line() const { return m_line; }
    // The message, with the source place as "%s (%s:%d)" when one is known.
    QString fullMessage() const;
    const char *what() const noexcept override;

private:
    QString m_message;
    const char *m_file;
    int m_line;
    mutable QByteArray m_what;
};

#define V_THROW(Type, ...) throw Type(__VA_ARGS__, __FILE__, __LINE__)

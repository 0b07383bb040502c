#pragma once
#include <QByteArray>
#include <QLocale>

// An Italian C and Qt locale for a scope ("2,5" for two and a half), so that
// a test shows that files and stored forms do not follow the process locale.
// The C locale is built once into a temporary folder when the system lacks
// it; where it cannot be built, only Qt's default locale turns Italian and
// IsCLocaleItalian() says so. The previous locales come back afterwards.
class VTestItalianLocale {
public:
    VTestItalianLocale();
    ~VTestItalianLocale();
    VTestItalianLocale(const VTestItalianLocale &) = delete;
    VTestItalianLocale &operator=(const VTestItalianLocale &) = delete;

    bool IsCLocaleItalian() const { return m_cLocale; }

private:
    QByteArray m_oldLocPath;
    QByteArray m_oldCLocale;
    QLocale m_oldDefault;
    bool m_cLocale = false;
};

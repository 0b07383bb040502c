/*
 * Turns the C locale and Qt's default locale Italian and puts both back at the end. The system's
 * own locale is tried first; only when it is lacking is one built and LOCPATH pointed at it.
 */
#include "VTestItalianLocale.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>
#include <clocale>

namespace {

// The folder holding the built Italian locale; empty when it cannot be built.
QByteArray italianLocaleDir()
{
    static QTemporaryDir dir;
    // Runs once per process: later objects reuse the folder, or the failure, of the first.
    static const bool built = [] {
        if (!dir.isValid() || QStandardPaths::findExecutable(QStringLiteral("localedef")).isEmpty())
            return false;
        QProcess::execute(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("it_IT"), QStringLiteral("-f"),
                                                         QStringLiteral("UTF-8"), dir.filePath(QStringLiteral("it_IT.UTF-8"))});
        return true;
    }();
    return built ? dir.path().toLocal8Bit() : QByteArray();
}

} // namespace

VTestItalianLocale::VTestItalianLocale()
{
    m_oldLocPath = qEnvironmentVariableIsSet("LOCPATH") ? qgetenv("LOCPATH") : QByteArray();
    const char *old = std::setlocale(LC_ALL, nullptr);
    // Copied, since the next setlocale call may overwrite the text it returned.
    m_oldCLocale = old ? QByteArray(old) : QByteArray("C");
    m_cLocale = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
    if (!m_cLocale) {
        const QByteArray dir = italianLocaleDir();
        if (!dir.isEmpty()) {
            qputenv("LOCPATH", dir);
            m_cLocale = std::setlocale(LC_ALL, "it_IT.UTF-8") != nullptr;
        }
    }
    if (!m_cLocale)
        qWarning("it_IT.UTF-8 not available: only Qt's default locale is Italian");
    // m_oldDefault was default-constructed before this line, so it holds the previous default.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

VTestItalianLocale::~VTestItalianLocale()
{
    std::setlocale(LC_ALL, m_oldCLocale.constData());
    QLocale::setDefault(m_oldDefault);
    // Null means LOCPATH was unset, so it is removed rather than left empty.
    if (m_oldLocPath.isNull())
        qunsetenv("LOCPATH");
    else
        qputenv("LOCPATH", m_oldLocPath);
}

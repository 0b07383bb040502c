/*
 * Builds the user's message for an expression that failed: the Italian text of the code, the
 * character counted from 1, and the expression itself. The exception keeps code, expression and
 * 0-based position apart for its getters.
 */
#include "VParserException.h"

QString VParserException::CodeText(int code)
{
    switch (code) {
    case Syntax: return QStringLiteral("Errore di sintassi");
    case DivisionByZero: return QStringLiteral("Divisione per zero");
    case UnknownName: return QStringLiteral("Nome sconosciuto");
    case UnknownFunction: return QStringLiteral("Funzione sconosciuta");
    case ArgumentCount: return QStringLiteral("Numero di argomenti errato");
    case Domain: return QStringLiteral("Operazione non definita");
    case Overflow: return QStringLiteral("Risultato troppo grande");
    case NotANumber: return QStringLiteral("L'espressione non è un numero");
    case TooDeep: return QStringLiteral("Espressione troppo annidata");
    }
    return QStringLiteral("Errore nell'espressione");
}

// Position 2 in "2+*3" gives "Errore di sintassi al carattere 3: 2+*3".
static QString parserMessage(int code, const QString &expression, int position)
{
    // Positions are shown counted from 1, as a user counts characters.
    return QStringLiteral("%1 al carattere %2: %3")
        .arg(VParserException::CodeText(code))
        .arg(position + 1)
        .arg(expression);
}

// The base class is built first, so the message reads expression before it is moved into
// m_expression.
VParserException::VParserException(int code, QString expression, int position, const char *file,
                                   int line)
    : VException(parserMessage(code, expression, position), file, line),
      m_code(code), m_expression(std::move(expression)), m_position(position)
{
}

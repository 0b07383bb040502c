#pragma once
#include "dedezov_export.h"
#include <QString>

class VCommandTarget;

// Reads a command link of the suite's pages after its "quarzel:" prefix:
// a name, optionally followed by "(" and parameters separated by ";" and
// closed by ")"; blanks are allowed around every token. A number parameter
// is a run of decimal digits; a text parameter is enclosed in double or
// single quotes, the enclosing quote written twice staying doubled in the
// value. Malformed links never fail: a missing number reads as 0, a missing
// text as empty, a text without its closing quote runs to the end of the
// link, and a parameter list left open ends with the link. Every read passes
// its parameter up to the next ";" or ")", whatever it holds, so a loop
// while HasParam() always ends.
class DEDEZOV_EXPORT VHTTPCommand {
public:
    explicit VHTTPCommand(const QString &text);

    // Whether the next characters are name, compared without regard to case
    // (a prefix test: a longer name that begins with it also matches). On a
    // match consumes it, and an opening "(" that follows.
    int IsCommand(const QString &name);
    int HasParam() const { return m_inParams ? 1 : 0; }
    // 1 at the end of the link with no parameter list open.
    int IsEnd() const { return m_pos >= m_text.size() && !m_inParams ? 1 : 0; }
    // Digits read as a number (0 when none; saturates at 2147483647).
    long ParamNumber();
    // The quoted text, without its quotes; empty when the next character is
    // no quote, and nothing consumed when it is a digit (a number parameter).
    QString ParamText();
    // Runs the link as a command of target: the command id, and when a text
    // follows, the text is shown (through the prompt service) instead of
    // running the command if target does not handle it or has it disabled.
    // 1 when the command was sent.
    int SendCommandMsg(VCommandTarget *target);

protected:
    void ReadSpace();
    void NextParam();
    // Passes the rest of the parameter, then its separator.
    void EndParam();

private:
    QString m_text;
    qsizetype m_pos = 0;
    bool m_inParams = false;
};

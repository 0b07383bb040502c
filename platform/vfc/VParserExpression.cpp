/*
 * Compiles an expression into a list of stack instructions once and runs that list for each
 * evaluation. Prepare reads one token ahead with Next and descends from Espressione through
 * Termine, Unario, Fattore and PrimaryTerm to Primario; operators are emitted after their
 * operands, so the program is in postfix order. Evaluate walks it with m_stack, which Prepare has
 * already sized, and asks ResolveName for the value of each name as it meets it. Errors leave as
 * VParserException with the character position kept in the token or instruction. Evaluating
 * without passing an expression needs an earlier successful Prepare.
 */
#include "VParserExpression.h"
#include "VNumberRound.h"
#include "VParserException.h"
#include "VParserExpression_p.h"

#include <QByteArray>
#include <cmath>
#include <numbers>

namespace {

// Deep enough for any expression a person writes, shallow enough that the
// recursion never threatens the stack.
constexpr int maxDepth = 256;

struct FunctionInfo {
    const char *name;
    unsigned char op;
    int minArgs;
    int maxArgs; // -1: any number from minArgs on
};

// min and max need at least one argument because evaluation starts from the first of them on the
// stack. pi is a function here, written "pi()"; without parentheses it is read as a name.
constexpr FunctionInfo functions[] = {
    {"abs", VParserInstruction::Abs, 1, 1},   {"int", VParserInstruction::Int, 1, 1},
    {"round", VParserInstruction::Round, 2, 2}, {"sqrt", VParserInstruction::Sqrt, 1, 1},
    {"min", VParserInstruction::Min, 1, -1},  {"max", VParserInstruction::Max, 1, -1},
    {"pi", VParserInstruction::Pi, 0, 0},
};

const FunctionInfo *findFunction(const QString &name)
{
    for (const auto &f : functions) {
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNamePart(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

} // namespace

VParserExpression::VParserExpression() = default;
VParserExpression::VParserExpression(const VParserExpression &) = default;
VParserExpression &VParserExpression::operator=(const VParserExpression &) = default;
VParserExpression::~VParserExpression() = default;

void VParserExpression::Throw(int code, int position) const
{
    throw VParserException(code, m_source.GetString(), position);
}

// ---- preparing ----------------------------------------------------------

void VParserExpression::Prepare(const VParserString &expression)
{
    // Stays false until the end, so an expression that throws half way is not run and is parsed
    // again at the next evaluation.
    m_prepared = false;
    m_source = expression;
    m_program.clear();
    m_names.clear();
    m_scan = 0;
    // A parse that threw has skipped its decrements, so the depth must start again from 0.
    m_depth = 0;
    m_stackDepth = 0;
    int maxStack = 0;
    Next();
    m_empty = m_token.kind == TokenEnd;
    if (!m_empty) {
        Espressione();
        if (m_token.kind != TokenEnd)
            Throw(VParserException::Syntax, m_token.position);
        // Each value pushed adds one, a binary operator removes one, min and max of n arguments
        // remove n - 1, and the rest leave the depth as it is. "2+3*4" becomes 2 3 4 * + and needs
        // three places.
        for (const auto &ins : m_program) {
            // Recompute the deepest stack the program reaches.
            switch (ins.op) {
            case VParserInstruction::Const:
            case VParserInstruction::Name:
            case VParserInstruction::Pi: ++m_stackDepth; break;
            case VParserInstruction::Add:
            case VParserInstruction::Sub:
            case VParserInstruction::Mul:
            case VParserInstruction::Div:
            case VParserInstruction::Pow:
            case VParserInstruction::Round: --m_stackDepth; break;
            case VParserInstruction::Min:
            case VParserInstruction::Max: m_stackDepth -= ins.arg - 1; break;
            default: break;
            }
            maxStack = std::max(maxStack, m_stackDepth);
        }
    }
    // Evaluate indexes the stack without a bounds check, so a new instruction must be counted in
    // the switch above.
    m_stack.assign(std::max(maxStack, 1), 0.0);
    m_prepared = true;
}

bool VParserExpression::IsDelimiter(QChar c) const
{
    return m_token.kind == TokenDelimiter && m_token.text.size() == 1 && m_token.text.at(0) == c;
}

void VParserExpression::Next()
{
    const QString &s = m_source.GetString();
    const int n = int(s.size());
    while (m_scan < n && s.at(m_scan).isSpace())
        ++m_scan;
    m_token = Token_t();
    m_token.position = m_scan;
    if (m_scan >= n) {
        m_token.kind = TokenEnd;
        return;
    }
    const QChar decimal = m_source.DecimalMark();
    auto isMark = [decimal](QChar c) { return c == u',' || c == u'.' || c == decimal; };
    const QChar c = s.at(m_scan);
    // A mark starts a number only with a digit after it: ",5" reads as 0.5, while a lone "," ends
    // in the syntax error below.
    const bool markThenDigit = isMark(c) && m_scan + 1 < n && s.at(m_scan + 1).isDigit();
    if ((c >= u'0' && c <= u'9') || markThenDigit) {
        QByteArray digits;
        bool mark = false;
        while (m_scan < n) {
            const QChar d = s.at(m_scan);
            if (d >= u'0' && d <= u'9') {
                digits.append(char(d.unicode()));
            } else if (isMark(d)) {
                // A second mark ("1.234,5") is no thousands separator here.
                if (mark)
                    Throw(VParserException::Syntax, m_scan);
                mark = true;
                digits.append('.');
            } else {
                break;
            }
            ++m_scan;
        }
        m_token.kind = TokenNumber;
        m_token.number = digits.toDouble(); // C form, whatever the locale
        return;
    }
    if (isNameStart(c)) {
        const int start = m_scan;
        while (m_scan < n && isNamePart(s.at(m_scan)))
            ++m_scan;
        m_token.kind = TokenName;
        m_token.text = s.mid(start, m_scan - start);
        return;
    }
    // The "," is a decimal mark, so arguments are separated by ";".
    static const QString delimiters = QStringLiteral("+-*/^();\"");
    if (delimiters.contains(c)) {
        ++m_scan;
        m_token.kind = TokenDelimiter;
        m_token.text = QString(c);
        return;
    }
    Throw(VParserException::Syntax, m_scan);
}

// Needs the opening delimiter as the current token and reads on from the character after it,
// spaces included. It moves m_scan past the closing one but leaves m_token alone, so the caller
// must call Next afterwards.
void VParserExpression::ReadDelimiterString(QChar delimiter, int)
{
    const QString &s = m_source.GetString();
    const int start = m_token.position + 1;
    const int end = int(s.indexOf(delimiter, start));
    if (end < 0)
        Throw(VParserException::Syntax, m_token.position);
    m_string = s.mid(start, end - start);
    m_scan = end + 1;
}

// A repeated name gets an entry of its own, so each use is resolved separately and reports its own
// position. The index travels in the instruction's arg.
int VParserExpression::AddName(const QString &name, int position, bool quoted)
{
    m_names.push_back({name, position, quoted});
    const int index = int(m_names.size()) - 1;
    Emit(VParserInstruction::Name, position, 0, index);
    return index;
}

void VParserExpression::Emit(int op, int position, double value, int arg)
{
    m_program.push_back({static_cast<unsigned char>(op), arg, position, value});
}

void VParserExpression::Expect(QChar c)
{
    if (!IsDelimiter(c))
        Throw(VParserException::Syntax, m_token.position);
    Next();
}

// Espressione and Unario both count, so a pair of parentheses costs two levels: 127 pairs around a
// number pass and the 128th throws TooDeep.
void VParserExpression::Enter(int position)
{
    if (m_depth >= maxDepth)
        Throw(VParserException::TooDeep, position);
}

void VParserExpression::Espressione()
{
    Enter(m_token.position);
    ++m_depth;
    Termine();
    // The operator is emitted as soon as its right operand is read, which groups from the left:
    // 8-3-2 gives 3.
    while (IsDelimiter(u'+') || IsDelimiter(u'-')) {
        const int op = IsDelimiter(u'+') ? VParserInstruction::Add : VParserInstruction::Sub;
        const int pos = m_token.position;
        Next();
        Termine();
        Emit(op, pos);
    }
    --m_depth;
}

void VParserExpression::Termine()
{
    Unario();
    while (IsDelimiter(u'*') || IsDelimiter(u'/')) {
        const int op = IsDelimiter(u'*') ? VParserInstruction::Mul : VParserInstruction::Div;
        const int pos = m_token.position;
        Next();
        Unario();
        Emit(op, pos);
    }
}

// A sign applies to the whole power after it, so "-2^2" gives -4. A leading "+" emits nothing.
void VParserExpression::Unario()
{
    Enter(m_token.position);
    ++m_depth;
    if (IsDelimiter(u'+')) {
        Next();
        Unario();
    } else if (IsDelimiter(u'-')) {
        const int pos = m_token.position;
        Next();
        Unario();
        Emit(VParserInstruction::Neg, pos);
    } else {
        Fattore();
    }
    --m_depth;
}

void VParserExpression::Fattore()
{
    PrimaryTerm();
    // "2^3^2" raises 2 to 9 and gives 512.
    if (IsDelimiter(u'^')) {
        const int pos = m_token.position;
        Next();
        Unario(); // right-associative, and 2^-1 is allowed
        Emit(VParserInstruction::Pow, pos);
    }
}

// Primario answers in one of two ways: a number in result, emitted here as a constant, or
// instructions it has added itself, as for names, calls and parentheses. The size kept in before
// tells whether the second happened.
void VParserExpression::PrimaryTerm()
{
    VParserResult result;
    const size_t before = m_program.size();
    const int pos = m_token.position;
    Primario(result);
    if (result.IsNumber())
        Emit(VParserInstruction::Const, pos, result.GetValue());
    else if (m_program.size() == before)
        Throw(VParserException::Syntax, pos); // a hook that consumed nothing usable
}

void VParserExpression::Primario(VParserResult &result)
{
    // A copy, because Next overwrites m_token while the name and position are still needed.
    const Token_t token = m_token;
    switch (token.kind) {
    case TokenNumber:
        result.SetNumber(token.number);
        Next();
        return;
    case TokenName:
        Next();
        if (IsDelimiter(u'(')) {
            Function(token.text, token.position);
        } else {
            AddName(token.text, token.position, false);
        }
        return;
    case TokenDelimiter:
        if (IsDelimiter(u'(')) {
            Next();
            Espressione();
            Expect(u')');
            return;
        }
        if (IsDelimiter(u'"')) {
            ReadDelimiterString(u'"', 0);
            AddName(m_string, token.position, true);
            Next();
            return;
        }
        break;
    default:
        break;
    }
    Throw(VParserException::Syntax, token.position);
}

// Called with the "(" as current token. Each argument leaves one value on the stack and count goes
// into the instruction, so "max(1;5;3)" becomes 1 5 3 Max with arg 3.
void VParserExpression::Function(const QString &name, int position)
{
    const FunctionInfo *f = findFunction(name);
    if (!f)
        Throw(VParserException::UnknownFunction, position);
    Next(); // the "("
    int count = 0;
    if (!IsDelimiter(u')')) {
        for (;;) {
            Espressione();
            ++count;
            if (!IsDelimiter(u';'))
                break;
            Next();
        }
    }
    Expect(u')');
    if (count < f->minArgs || (f->maxArgs >= 0 && count > f->maxArgs))
        Throw(VParserException::ArgumentCount, position);
    Emit(f->op, position, 0, count);
}

// ---- evaluating ---------------------------------------------------------

void VParserExpression::Evaluate(const VParserString &expression, VParserResult &result)
{
    // The program is kept while the same expression comes again; only a changed one is parsed.
    if (!m_prepared || !(expression == m_source))
        Prepare(expression);
    if (m_syntaxCheck) {
        result.SetEmpty();
        return;
    }
    Evaluate(result);
}

VParserResult VParserExpression::Evaluate(const VParserString &expression)
{
    VParserResult result;
    Evaluate(expression, result);
    return result;
}

// Answers no name by itself: a name that reaches this method ends as UnknownName at its own
// position.
void VParserExpression::ResolveName(int, const Name_t &name, VParserResult &)
{
    Throw(VParserException::UnknownName, name.position);
}

void VParserExpression::CheckNumber(const VParserResult &result)
{
    if (!result.IsNumber())
        throw VParserException(VParserException::NotANumber, QString(), 0);
}

void VParserExpression::Evaluate(VParserResult &result)
{
    if (!m_prepared)
        Throw(VParserException::Syntax, 0);
    if (m_empty) {
        result.SetEmpty();
        return;
    }
    double *st = m_stack.data();
    int sp = 0; // number of values on the stack
    VParserResult value;
    for (const VParserInstruction &ins : m_program) {
        double r = 0;
        switch (ins.op) {
        case VParserInstruction::Const:
            st[sp++] = ins.value;
            continue;
        case VParserInstruction::Name:
            // The same result object serves all names, so it is cleared lest one name's answer
            // pass for the next one's.
            value.Clear();
            ResolveName(ins.arg, m_names[size_t(ins.arg)], value);
            if (!value.IsNumber())
                Throw(VParserException::NotANumber, ins.position);
            st[sp++] = value.GetValue();
            continue;
        case VParserInstruction::Pi:
            st[sp++] = std::numbers::pi;
            continue;
        case VParserInstruction::Neg: r = -st[sp - 1]; break;
        case VParserInstruction::Abs: r = std::fabs(st[sp - 1]); break;
        // Rounds down rather than towards zero: int(-2.5) gives -3.
        case VParserInstruction::Int: r = std::floor(st[sp - 1]); break;
        case VParserInstruction::Sqrt:
            if (st[sp - 1] < 0)
                Throw(VParserException::Domain, ins.position);
            r = std::sqrt(st[sp - 1]);
            break;
        case VParserInstruction::Min:
        case VParserInstruction::Max: {
            const int n = ins.arg;
            // The n arguments are the top n values and the result replaces them all, hence sp
            // drops by n - 1. For "max(1;5;3)" sp goes from 3 to 1 and st[0] becomes 5.
            r = st[sp - n];
            for (int i = sp - n + 1; i < sp; ++i)
                r = ins.op == VParserInstruction::Min ? std::min(r, st[i]) : std::max(r, st[i]);
            sp -= n - 1;
            break;
        }
        default: {
            const double a = st[sp - 2];
            const double b = st[sp - 1];
            --sp;
            switch (ins.op) {
            case VParserInstruction::Add: r = a + b; break;
            case VParserInstruction::Sub: r = a - b; break;
            case VParserInstruction::Mul: r = a * b; break;
            case VParserInstruction::Div:
                if (b == 0)
                    Throw(VParserException::DivisionByZero, ins.position);
                r = a / b;
                break;
            case VParserInstruction::Pow:
                // std::pow would give infinity here, which would otherwise be reported as
                // Overflow.
                if (a == 0 && b < 0)
                    Throw(VParserException::DivisionByZero, ins.position);
                r = std::pow(a, b);
                if (std::isnan(r))
                    Throw(VParserException::Domain, ins.position);
                break;
            case VParserInstruction::Round:
                // round takes whole digit counts from -300 to 300, so the conversion to long is
                // exact.
                if (std::fabs(b) > 300 || b != std::trunc(b))
                    Throw(VParserException::Domain, ins.position);
                r = VNumberRound(a, long(b), 5);
                break;
            }
            break;
        }
        }
        // Each computed result is checked before the next step uses it, so the error points at the
        // operation that overflowed.
        if (!std::isfinite(r))
            Throw(VParserException::Overflow, ins.position);
        st[sp - 1] = r;
    }
    result.SetNumber(st[0]);
}

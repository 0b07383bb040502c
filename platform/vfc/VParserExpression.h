#pragma once
#include "vfc_export.h"
#include "VParserResult.h"
#include "VParserString.h"

#include <vector>

struct VParserInstruction;

// Recursive-descent reader of arithmetic expressions that prepares an
// expression once into a compact program and then evaluates it as often as
// wanted: parse once, evaluate many.
//
// Grammar: numbers with "," or "." as decimal point (never a thousands
// separator); + - * / ^ (right-associative, binding tighter than unary
// minus, so -2^2 is -4); unary minus and plus; parentheses; names in double
// quotes (parameters, kept as written: no trimming) and bare names; the
// functions abs, int (the integer at or below), round(x; n), sqrt,
// min(a; b; ...), max(a; b; ...), pi(), arguments separated by ";". An empty
// text has no value (result kind 1).
//
// Names are bound when the expression is evaluated, through ResolveName: a
// derived parser answers the names it knows (parameters of an element, the
// amount of a category) and leaves the others to the base, which raises
// VParserException::UnknownName (code 3). Primario is the hook on primary
// terms while the expression is being prepared: a derived parser may read
// the current token itself and either fill the result with a constant number
// or call AddName to bind a name of its own.
class VFC_EXPORT VParserExpression {
public:
    // Kinds of the current token.
    enum TokenKind { TokenEnd = 0, TokenNumber = 1, TokenName = 2, TokenDelimiter = 3 };
    struct Token_t {
        int kind = TokenEnd;
        QString text;     // the name, or the delimiter character
        double number = 0;
        int position = 0; // where the token starts in the expression
    };
    // A name that the prepared expression asks for when it is evaluated.
    struct Name_t {
        QString name;
        int position = 0;
        bool quoted = false;
    };

    VParserExpression();
    VParserExpression(const VParserExpression &);
    VParserExpression &operator=(const VParserExpression &);
    virtual ~VParserExpression();

    // 1: Evaluate only checks the syntax and returns a result without value.
    void SetSyntaxCheck(int check) { m_syntaxCheck = check; }
    int GetSyntaxCheck() const { return m_syntaxCheck; }

    // Prepares the expression (unless it is the one already prepared) and
    // evaluates it. Throws VParserException.
    virtual void Evaluate(const VParserString &expression, VParserResult &result);
    VParserResult Evaluate(const VParserString &expression);

    // Parse once: throws VParserException on a syntax error.
    void Prepare(const VParserString &expression);
    // Evaluate many: the prepared expression with the names' current values.
    void Evaluate(VParserResult &result);
    bool IsPrepared() const { return m_prepared; }
    const std::vector<Name_t> &GetNames() const { return m_names; }

    // Throws VParserException::NotANumber unless the result is numeric.
    static void CheckNumber(const VParserResult &result);

protected:
    // Hook on a primary term while preparing: the base reads numbers,
    // parenthesised expressions, quoted and bare names and function calls.
    virtual void Primario(VParserResult &result);
    // Gives the value of the name with this index (its place in GetNames()).
    // The base raises UnknownName.
    virtual void ResolveName(int index, const Name_t &name, VParserResult &result);

    // Tokenizer, for Primario.
    const Token_t &CurrentToken() const { return m_token; }
    bool IsDelimiter(QChar c) const;
    void Next();
    // From the current delimiter token on, reads the raw text up to the next
    // delimiter (not included) and makes it the string; the following Next()
    // continues after it. flags is reserved and must be 0.
    void ReadDelimiterString(QChar delimiter, int flags);
    const QString &GetString() const { return m_string; }
    const QString &GetExpressionText() const { return m_source.GetString(); }
    // Binds a name to be resolved at each evaluation.
    int AddName(const QString &name, int position, bool quoted);
    [[noreturn]] void Throw(int code, int position) const;

private:
    void Espressione();
    void Termine();
    void Unario();
    void Fattore();
    void PrimaryTerm();
    void Function(const QString &name, int position);
    void Emit(int op, int position, double value = 0, int arg = 0);
    void Expect(QChar c);
    void Enter(int position);

    VParserString m_source;
    int m_syntaxCheck = 0;
    bool m_prepared = false;
    bool m_empty = false;
    // preparing
    Token_t m_token;
    int m_scan = 0;
    QString m_string;
    int m_depth = 0;
    int m_stackDepth = 0;
    // the prepared program
    std::vector<VParserInstruction> m_program;
    std::vector<Name_t> m_names;
    std::vector<double> m_stack;
};

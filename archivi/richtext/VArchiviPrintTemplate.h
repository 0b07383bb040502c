#pragma once
#include "dedezov_export.h"
#include "VArchiviPrintProcess.h"

#include <QByteArray>
#include <QDateTime>
#include <QStringList>

class VPOutput;
class VPrinter;

// Prints an archive through a rich-text template: a body, and optionally a
// head, a foot under the body and a foot at the bottom of every page. The
// template's own commands have the prefix "Stampa" (page, numbering, date,
// archive, variables, conditions, repetitions, amounts in words); every
// other key goes to the archive kind its prefix names.
class DEDEZOV_EXPORT VArchiviPrintTemplate : public VArchiviPrintProcess {
public:
    VArchiviPrintTemplate();
    ~VArchiviPrintTemplate() override;

    // The parts of the template, rich text or plain text; an empty part is
    // left out.
    void SetTemplate(const QByteArray &body, const QByteArray &head = QByteArray(),
                     const QByteArray &foot = QByteArray(), const QByteArray &pageFoot = QByteArray());
    // The date "Stampa.Data" prints; today when not set.
    void SetDate(const QDateTime &date) { m_date = date; }

    // Prints the archive's template through the printer into the output.
    // Answers the number of pages, 0 when the run was cancelled or printed
    // nothing, -1 when the output failed (the printer tells why).
    int Print(VArchivi *archive, VPrinter &printer, VPOutput &output, const QString &title = QString());

    int Evaluate() override;
    void Error(const QString &keyText, const QString &message) override;
    // Errors of the run, each as "{key}: message".
    const QStringList &GetErrors() const { return m_errors; }

    static inline const QString Prefix = QStringLiteral("stampa");

private:
    void evaluateStampa();
    bool readArgument(QString &argument);
    bool readValue(const QString &argument, VArchiviPrintData &value);
    // The argument in parentheses as a number (a figure or a variable).
    bool readNumber(double &number);
    void commandBlock(bool repeat);
    void insertBlock(VEditorDocument &block);
    // Counts a block's text against the run's limit; false (the run stopped)
    // past it.
    bool countText(qsizetype moved, int times, qsizetype size);
    void commandVariable(const QString &name);
    void commandInWords(int language);
    void processPart(const QByteArray &rtf, VEditorDocument &out);

    QByteArray m_body;
    QByteArray m_headRtf;
    QByteArray m_footRtf;
    QByteArray m_pageFootRtf;
    QDateTime m_date;
    QStringList m_errors;
    VArchiviPrintTemplate *m_pRoot = nullptr; // where errors are collected
    qsizetype m_nBlockText = 0;               // characters blocks made and moved (root)
};

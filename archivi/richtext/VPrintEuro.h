#pragma once
#include "dedezov_export.h"
#include "VByteBuffer.h"
#include <QString>

// Printing a total converted to euro, apart from its page: whether to print
// it, its number format, the conversion factor with its own display format
// and a short rich-text description.
class DEDEZOV_EXPORT VPrintEuro {
public:
    // The defaults: not printed, format "0,00", factor 1936,27 and the
    // first four characters of the page's title as description.
    static void Init(int &flag, QString &format, double &factor, VByteBuffer &description);

    VPrintEuro(int &flag, QString &format, double &factor, VByteBuffer &description);

    // The description as the page shows it: plain text, 255 characters at
    // most.
    QString GetDescriptionText() const;
    // Browsing formats, editing the description and the factor are open only
    // while the total is printed.
    bool IsEditable() const { return m_flag != 0; }
    void SetFlag(bool on) { m_flag = on ? 1 : 0; }
    void SetFormat(const QString &format) { m_format = format; }
    void SetDescription(const VByteBuffer &rtf) { m_description = rtf; }
    void SetFactor(double factor) { m_factor = factor; }
    QString GetFactorFormat() const { return m_strFactorFormat; }
    // OK: the values go back to the caller's variables.
    void Ok();

    int m_flag;
    QString m_format;
    double m_factor;
    VByteBuffer m_description;

private:
    int &m_rFlag;
    QString &m_rFormat;
    double &m_rFactor;
    VByteBuffer &m_rDescription;
    QString m_strFactorFormat = QStringLiteral("#.##0,00");
};

#include "CPagesMarkup.h"
#include "CMarkupText.h"

#include "RtfAnalizeText.h"

QString CPagesMarkup::Escape(const QString &text)
{
    // The panel parses these texts with the markup reader: one escape for both.
    return CMarkupText::Escape(text);
}

QString CPagesMarkup::Lines(const QString &text)
{
    QString out = Escape(text);
    const QString lineBreak = QStringLiteral("<LineBreak/>");
    // The rich texts of the suite spell a paragraph end as these four
    // characters; our plain texts end paragraphs with CR LF.
    out.replace(QStringLiteral("\\r\\n"), lineBreak);
    out.replace(QStringLiteral("\r\n"), lineBreak);
    out.replace(QLatin1Char('\n'), lineBreak);
    out.remove(QLatin1Char('\r'));
    return out;
}

QString CPagesMarkup::FirstBlock(const QString &label, const QString &value)
{
    return QStringLiteral("<Bold>") + label + QStringLiteral("</Bold><LineBreak/><Italic>") + value
           + QStringLiteral("</Italic>");
}

QString CPagesMarkup::Block(const QString &label, const QString &value)
{
    return QStringLiteral("<LineBreak/>") + FirstBlock(label, value);
}

QString CPagesMarkup::PlainText(const QByteArray &rtf)
{
    // As the texts read in print: the whole text in the standard language,
    // without the keys that mark laws, markers, short texts and summaries.
    QString text = RtfShownText(rtf, 0);
    // No trailing break after the last paragraph.
    while (text.endsWith(QLatin1Char('\n')) || text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}

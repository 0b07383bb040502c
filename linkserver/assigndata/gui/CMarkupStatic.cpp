/*
 * Turns a detail markup into HTML for display, or empties the view when the conversion fails; the
 * markup is kept as given in both cases.
 */
#include "CMarkupStatic.h"
#include "CMarkupText.h"

CMarkupStatic::CMarkupStatic(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setSearchPaths({});
    setFrameShape(QFrame::NoFrame);
    setReadOnly(true);
    setBackgroundRole(QPalette::Base);
}

void CMarkupStatic::SetMarkupText(const QString &markup)
{
    m_markup = markup;
    QString html;
    if (CMarkupText::ToHtml(markup, html))
        setHtml(html);
    else
        clear();
}

QVariant CMarkupStatic::loadResource(int, const QUrl &)
{
    return {};
}

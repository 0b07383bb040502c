#pragma once
#include "vfc_export.h"
#include <QString>
#include <QUrl>

// Help books: a book is a folder of HTML pages named after it in the help
// folder of the settings (VHelpGetPath), its contents page "index.htm".
// The functions hand the page to the installed help viewer (VHelpViewer).

// The page of topic in book; empty when there is no help folder, the book
// or topic is empty, or the topic leaves the book's folder.
VFC_EXPORT QUrl VHelpTopicUrl(const QString &book, const QString &topic);
// Shows topic of book; 1 when a viewer showed it.
VFC_EXPORT long VHelpShow(const QString &book, const QString &topic);
// Looks for text in book; 1 when a viewer showed it.
VFC_EXPORT long VHelpFind(const QString &book, const QString &text);
// Shows the contents of book; 1 when a viewer showed it.
VFC_EXPORT long VHelpContents(const QString &book);

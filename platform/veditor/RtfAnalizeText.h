#pragma once
#include "veditor_export.h"
#include <QByteArray>
#include <QString>
#include <QStringList>

class VEditorDocument;

// Reduces a document in place to what is shown or printed:
// - languages (when languageFlag is set): the language sections ("{lingua:
//   code}" .. "{fine lingua}") whose code is in the list are kept without
//   their keys, the others go. The text outside every section is the
//   standard language; it stays when the list is null or empty or names
//   "Standard", and also when no section of the document is kept, so that a
//   text never vanishes for want of a translation.
// - shortFlag 1: only the short description ("{breve}" .. "{fine breve}"),
//   2: only the summary ("{riassunto}" .. "{fine riassunto}"), when the
//   document marks one; 0 keeps the whole text.
// - keyFlag: removes the markup keys (short, summary, language, law and
//   marker keys) and keeps the text they mark. Other keys stay.
// Keys are recognised in their compare form (KeyTextTransform).
VEDITOR_EXPORT void RtfAnalizeText(VEditorDocument &document, const QStringList *languages, int languageFlag, int shortFlag,
                    int keyFlag);

// The short-text analysis alone: the short description (the summary when
// summary is set) if the document marks one; keyFlag as above.
VEDITOR_EXPORT void RtfAnalizeTextBreve(VEditorDocument &document, int keyFlag, int summary);

// The plain text of a stored rich text as it is shown: the standard
// language, shortFlag as above, the markup keys gone and their texts kept;
// paragraphs end with CR LF.
VEDITOR_EXPORT QString RtfShownText(const QByteArray &rtf, int shortFlag);

#pragma once
#include "veditor_gui_export.h"
#include <QString>

class QWidget;
class VEditorFontInfo;
class VEditorParagraphInfo;

// The editor's small dialogs. The font and paragraph dialogs answer
// VEditorFontInfo::Ask and VEditorParagraphInfo::Ask once the widget library
// is loaded.
class VEDITOR_GUI_EXPORT VEditorDialogs {
public:
    static bool AskFont(VEditorFontInfo &info, QWidget *parent);
    static bool AskParagraph(VEditorParagraphInfo &info, QWidget *parent);
    // The language chooser: a language code, empty when cancelled.
    static QString SelectLanguage(QWidget *parent);
};

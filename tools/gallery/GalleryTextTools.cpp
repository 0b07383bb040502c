// Windows of the rich-text tools: the editor frame, the short-description
// wizard and the bulk change's wizard.
#include "Gallery.h"

#include "VBreve.h"
#include "VBreveWizard.h"
#include "VEditorChange.h"
#include "VEditorChangeWizard.h"
#include "VEditorFrame.h"
#include "VEditorFrameInfo.h"
#include "VEditorView.h"

#include <QWizard>

namespace {

// The marker braces are escaped as \{ and \}, so RTF reads {breve} or {Stampa.Data} as plain text
// in the document, not as groups. The colour table opens with an empty entry for the default
// colour, so \cf1 is the green (0,128,0) and \cf2 the dark blue (0,0,128). \pard resets the
// paragraph, which keeps the centring of \qc out of the last line.
const QByteArray kSampleRtf(
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl;\\red0\\green128\\blue0;\\red0\\green0\\blue128;\\red255\\green255\\blue0;}"
    "\\pard\\sa120\\fs24 {\\b Scavo di sbancamento} eseguito con mezzi meccanici, \\{breve\\}compreso il carico "
    "su autocarro\\{fine breve\\} e il trasporto a discarica autorizzata.\\par"
    "\\pard\\sa120 Riferimento: \\{legge\\}D.Lgs. 81/2008\\{fine legge\\}, \\{tag\\}scavi\\{fine tag\\}.\\par"
    "\\pard\\sa120\\qc {\\cf1 \\{Stampa.Data\\}} - {\\cf2 \\{Stampa.Nuova Pagina\\}}\\par"
    "\\pard \\{lingua: en\\}Excavation by machine, loading included.\\{fine lingua\\}\\par}");

// The choices of a wizard live as long as its window.
template<typename T> T *ownedBy(QObject *window, T *object)
{
    // Qt emits destroyed from the base part of the destructor, so the wizard's own destructor has
    // already run when the object goes. The object must come from new and be handed over once, as
    // a second call would delete it twice.
    QObject::connect(window, &QObject::destroyed, [object] { delete object; });
    return object;
}

// Builds a new VBreve and a wizard on it per call, so the three short-description windows share no
// state and differ only in the page they open on.
QWidget *breveAt(int page)
{
    // On the heap because the wizard is returned and outlives this function; ownedBy ties the two
    // lifetimes together.
    auto *breve = new VBreve;
    auto *wizard = new VBreveWizard(*breve);
    ownedBy(wizard, breve);
    // QWizard goes to its start page when it is first shown, so the id is set before the window is
    // handed out. With no page visited before it, Back has nowhere to go.
    wizard->setStartId(page);
    return wizard;
}

// Prepares one set of choices for the six change windows, whichever page they open on. An edit
// made here for one page therefore reaches the other five as well.
QWidget *changeAt(int page)
{
    auto *change = new VEditorChange;
    change->SetSelect(1, 0);
    // The elements go in before the wizard is built on the object, so they are there from its
    // constructor on. The leading tab of Italiano and Inglese is part of the text passed.
    change->AddElement(1, QStringLiteral("Descrizione"));
    change->AddElement(2, QStringLiteral("\tItaliano"));
    change->AddElement(3, QStringLiteral("\tInglese"));
    change->AddElement(4, QStringLiteral("Note di cantiere"));
    // An assignment, not an OR: after it only the face and size bits are set, whatever the mask
    // held before.
    change->m_fontInfo.m_mask = VEditorFontInfo::MaskFace | VEditorFontInfo::MaskSize;
    // The switch and the colour are separate fields, so both are set: on, with yellow (255,255,0).
    change->m_bHighlight = 1;
    change->m_crHighlight = VEditorRgb(255, 255, 0);
    auto *wizard = new VEditorChangeWizard(*change);
    ownedBy(wizard, change);
    wizard->setStartId(page);
    return wizard;
}

// A registrar is a namespace-scope object, built during static initialisation, when there is no
// QApplication and widgets can't be created yet. That is why the window is made in the lambda and
// not here. The return type is spelled out because the lambda would otherwise deduce
// VEditorFrame*.
GalleryRegistrar frame({QStringLiteral("veditor-frame"), QSize(680, 420), {"editorView", "editorToolBar", "okButton"},
                        [](GalleryContext &) -> QWidget * {
                            VEditorFrameInfo info;
                            return new VEditorFrame(kSampleRtf, QStringLiteral("Descrizione"), info);
                        }});

// The read-only preview that pages and filters show beside their lists.
GalleryRegistrar preview({QStringLiteral("veditor-preview"), QSize(420, 200), {"editorView"}, [](GalleryContext &) -> QWidget * {
                              auto *view = new VEditorView;
                              view->SetData(kSampleRtf);
                              view->SetReadOnly(true);
                              return view;
                          }});

GalleryRegistrar breveType({QStringLiteral("texttools-breve-type"), QSize(520, 380), {"create", "remove", "short", "summary"},
                            [](GalleryContext &) { return breveAt(VBreve::PageType); }});
GalleryRegistrar breveElement({QStringLiteral("texttools-breve-elements"), QSize(520, 380), {"all", "selected"},
                               [](GalleryContext &) { return breveAt(VBreve::PageElement); }});
GalleryRegistrar breveRule({QStringLiteral("texttools-breve-rule"), QSize(520, 380),
                            {"characters", "count", "firstParagraph", "fullStop"},
                            [](GalleryContext &) { return breveAt(VBreve::PageRule); }});

GalleryRegistrar changeApply({QStringLiteral("texttools-change-apply"), QSize(560, 420),
                              {"scopeAll", "scopeSelected", "scopeFiltered"},
                              [](GalleryContext &) { return changeAt(VEditorChange::PageApply); }});
GalleryRegistrar changeWhat({QStringLiteral("texttools-change-fields"), QSize(560, 420), {"elements"},
                             [](GalleryContext &) { return changeAt(VEditorChange::PageWhat); }});
GalleryRegistrar changeType({QStringLiteral("texttools-change-type"), QSize(560, 420),
                             {"kindFormat", "kindText", "kindCompact"},
                             [](GalleryContext &) { return changeAt(VEditorChange::PageType); }});
GalleryRegistrar changeFont({QStringLiteral("texttools-change-font"), QSize(560, 420), {"fontPage"},
                             [](GalleryContext &) { return changeAt(VEditorChange::PageFont); }});
// The highlight controls listed here have values to show because changeAt switches the highlight
// on and gives it a colour.
GalleryRegistrar changeAltro({QStringLiteral("texttools-change-other"), QSize(560, 420),
                              {"highlight", "highlightColor", "background"},
                              [](GalleryContext &) { return changeAt(VEditorChange::PageAltro); }});
GalleryRegistrar changeCompact({QStringLiteral("texttools-change-compact"), QSize(560, 420), {"rule0", "rule5"},
                                [](GalleryContext &) { return changeAt(VEditorChange::PageCompact); }});

} // namespace

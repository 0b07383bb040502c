// Windows of the suite's editor: the editor with its ribbon groups and find
// box, its context menu with every markup entry, and the print-command picker.
#include "Gallery.h"

#include "VArchivi.h"
#include "VEditControlFind.h"
#include "VEditRibbon.h"
#include "VEditRibbonBar.h"
#include "VEditor.h"
#include "VPrintWizard.h"
#include "VPrintWizardModel.h"

#include <QComboBox>
#include <QMenu>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QByteArray kTemplateRtf(
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}"
    "{\\colortbl;\\red0\\green128\\blue0;\\red0\\green0\\blue128;}"
    "\\pard\\sa120\\qc\\fs28 {\\b COMPUTO METRICO ESTIMATIVO}\\par"
    "\\pard\\sa120\\fs22 Lavoro: {\\cf2 \\{Stampa.Nome Lavoro\\}} - Luogo: {\\cf2 \\{Stampa.Luogo\\}}\\par"
    "\\pard\\sa120 \\{breve\\}Demolizione di pavimento in piastrelle\\{fine breve\\} di ceramica, compreso il "
    "sottofondo, secondo \\{legge\\}D.M. 17/01/2018\\{fine legge\\}.\\par"
    "\\pard\\sa120 {\\cf1 \\{Stampa.Se(Stampa.Numero Pagina)\\}}Pagina {\\cf2 \\{Stampa.Numero Pagina\\}} di "
    "{\\cf2 \\{Stampa.Numero Totale Pagine\\}}{\\cf1 \\{Stampa.Fine Se\\}}\\par}");

class GalleryArchive : public VArchivi {
public:
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
};

// One archive object for the gallery's windows, never opened.
GalleryArchive &galleryArchive()
{
    static GalleryArchive archive;
    return archive;
}

GalleryRegistrar editor({QStringLiteral("richtext-editor"), QSize(960, 420),
                         {"editorRibbon", "group8002", "group8032", "group8033", "group8034", "findBox", "editor"},
                         [](GalleryContext &) -> QWidget * {
                             auto *window = new QWidget;
                             auto *view = new VEditor(window);
                             view->SetData(kTemplateRtf);
                             VRibbonTab tab;
                             VEditCreateGroupClipboard(tab);
                             VEditCreateGroupItem(tab);
                             VEditCreateGroupModify(tab);
                             auto *bar = new VEditRibbonBar(tab, view, window);
                             auto *find = new VEditControlFind(57636, bar);
                             find->SetSite(view);
                             find->setPlaceholderText(QStringLiteral("Trova"));
                             find->setFixedWidth(140);
                             bar->addWidget(find);
                             auto *layout = new QVBoxLayout(window);
                             layout->setContentsMargins(0, 0, 0, 0);
                             layout->addWidget(bar);
                             layout->addWidget(view, 1);
                             return window;
                         }});

GalleryRegistrar menu({QStringLiteral("richtext-editor-menu"), QSize(), {"editorContextMenu"},
                       [](GalleryContext &) -> QWidget * {
                           auto *view = new VEditor;
                           for (const QString *p : {&VEditorMarkup::s_lpszPropertyBreve, &VEditorMarkup::s_lpszPropertyLanguage,
                                                    &VEditorMarkup::s_lpszPropertyLegge, &VEditorMarkup::s_lpszPropertyMarcatore})
                               view->SetEditorProperty(*p, 1);
                           view->SetEditorProperty(VEditorMarkup::s_lpszPropertyPrint,
                                                   VEditorMarkup::ArchiveValue(&galleryArchive()));
                           view->SetEditorProperty(VEditorMarkup::s_lpszPropertyKey, QStringLiteral("voce"));
                           QMenu *popup = view->CreateContextMenu();
                           popup->setParent(nullptr);
                           view->setParent(popup);
                           view->hide();
                           return popup;
                       }});

GalleryRegistrar picker({QStringLiteral("richtext-print-picker"), QSize(420, 460), {"sources", "commands", "okButton"},
                         [](GalleryContext &) -> QWidget * {
                             auto *model = new VPrintWizardModel(galleryArchive(), false);
                             auto *dialog = new VPrintWizard(*model);
                             // The built-in list: the gallery's archive has no kind of its own.
                             dialog->findChild<QComboBox *>(QStringLiteral("sources"))->setCurrentIndex(0);
                             auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("commands"));
                             tree->topLevelItem(0)->setExpanded(true);
                             tree->setCurrentItem(tree->topLevelItem(0)->child(1));
                             QObject::connect(dialog, &QObject::destroyed, [model] { delete model; });
                             return dialog;
                         }});

} // namespace

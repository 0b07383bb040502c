#pragma once
#include "lumolink_export.h"
#include "VFilterRevitElementsTree.h"
#include "VFilterText.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

struct CAssignDataContent;
class CQrzElemInfo;
class VFilterViewModel;

// The element filters of the assign-data dialog: sections of check boxes
// filled from the values that occur in the model (phases, levels,
// worksets, project parameters and their values, materials, and whether
// articles, specifications, safety phases and maintenance units are
// assigned, with the quantity of the articles), and three text filters on
// the articles' code, description and expressions. An element is shown
// when it passes every section that has a check. The state lives as long
// as the dialog; nothing is saved.
//
// The filter pane (its logic) is the caller's: the dialog's widget pane, or
// a pane without a screen in tests.
class LUMOLINK_EXPORT CFilterRevitElements {
public:
    // The tree sections, in this order.
    enum Section {
        FaseCreazione,
        FaseDemolizione,
        Livello,
        Workset,
        Parametri,
        Articoli,
        Capitolati,
        Sicurezza,
        Manutenzione,
        Materiali,
        SectionCount
    };
    // A group of choices with their nodes by key and whether any of them
    // is checked: a project parameter's values, the articles' quantities.
    struct CSubFilter {
        QString name;
        QHash<QString, VFilterNode> keys;
        int applied = 0;
    };

    static QString NessunoId() { return QStringLiteral("NessunoId"); }
    static QString ArtAssegnatoId() { return QStringLiteral("ArtAssegnatoId"); }
    static QString ArtNonAssegnatoId() { return QStringLiteral("ArtNonAssegnatoId"); }
    static QString ArtQuantitaZeroId() { return QStringLiteral("ArtQuantitaZeroId"); }
    static QString ArtQuantitaNonZeroId() { return QStringLiteral("ArtQuantitaNonZeroId"); }

    explicit CFilterRevitElements(const CAssignDataContent &content);
    ~CFilterRevitElements();
    CFilterRevitElements(const CFilterRevitElements &) = delete;
    CFilterRevitElements &operator=(const CFilterRevitElements &) = delete;

    // The pane that shows the sections; before AddSections.
    void SetView(VFilterViewModel *view) { m_view = view; }
    VFilterViewModel *GetView() const { return m_view; }

    // Adds the thirteen sections once (when the pane is still empty) and
    // fills their choices from the model.
    void AddSections();
    void FillSections();
    // The phases and levels the elements hold, gathered ahead of
    // FillSections, which then takes them instead of reading every element.
    // Reads the elements' phase and level fields alone and touches nothing
    // else of this object: it may run on another thread while those
    // fields do not change and this object is not otherwise used there.
    void CollectValues() noexcept;
    // Values gathered ahead are dropped (the elements are to be read again).
    void ForgetValues();
    // Takes the checks of the pane into the cached flags; before the tree
    // is built again after a change.
    void UpdateApplied();
    bool IsFiltered() const;
    // Whether an applied filter reads the articles' code or description.
    bool ReadsArtTexts() const { return m_codiceFlag.applied || m_descrizioneFlag.applied; }
    // Whether the element at that index passes every applied section.
    int IsElemVisible(int elemIndex);

    VFilterRevitElementsTree &GetSection(Section section) { return m_sections[section]; }
    VFilterText &GetCodice() { return m_codice; }
    VFilterText &GetDescrizione() { return m_descrizione; }
    VFilterText &GetParametro() { return m_parametro; }
    // The node of a choice of a section (0 when the section has no such key).
    VFilterNode GetNode(Section section, const QString &key) const { return m_keys[section].value(key); }
    const CSubFilter *GetSubFilter(const QString &parameter) const;
    const CSubFilter &GetQuantita() const { return m_quantita; }

private:
    // The phases and levels that occur, each value once.
    struct ElemValues {
        QSet<QString> creation;
        QSet<QString> demolition;
        QSet<QString> levels;
        bool noDemolition = false;
    };
    static ElemValues Collect(const QList<CQrzElemInfo> &elementi);

    VFilterNode Insert(Section section, const QString &text, VFilterNode parent, const QString &key);
    bool Checked(Section section, const QString &key) const;
    bool Checked(VFilterNode node) const;
    bool PassesArticoli(const CQrzElemInfo &elem, const CQrzElemInfo *tipo);
    bool PassesMateriali(const CQrzElemInfo &elem) const;

    const CAssignDataContent &m_content;
    VFilterViewModel *m_view = nullptr;
    VFilterRevitElementsTree m_sections[SectionCount];
    VFilterText m_codice;
    VFilterText m_descrizione;
    VFilterText m_parametro;
    QHash<QString, VFilterNode> m_keys[SectionCount];
    char m_applied[SectionCount] = {};
    QHash<QString, CSubFilter> m_subFilters;
    CSubFilter m_quantita;
    CSubFilter m_codiceFlag;
    CSubFilter m_descrizioneFlag;
    CSubFilter m_parametroFlag;
    std::optional<ElemValues> m_values; // gathered ahead, for the next FillSections
};

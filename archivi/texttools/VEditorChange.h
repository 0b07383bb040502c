#pragma once
#include "dedezov_export.h"
#include "VEditorColor.h"
#include "VEditorFontInfo.h"
#include "VEditorParagraphInfo.h"
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QObject;
class VdbLongBinaryColumn;
class VdbTextColumn;
class VEditorDocumentCore;
class VEditorParagraph;
class VMenuItem;
class VMenuResource;
class VProgress;
class VResourceLanguage;

// The bulk change of stored rich texts: the wizard's choices (which
// records, which text fields, which change: formats, plain text or
// compaction) and the change itself, applied to each text its caller hands
// over under a cancellable progress. The caller owns the loop over its
// records: it tells about selection, filter and fields, calls Ask, then
// BeginChange, Change per text, StepIt per record and EndChange.
class DEDEZOV_EXPORT VEditorChange {
public:
    enum Kind { KindFormat = 0, KindText = 1, KindCompact = 2 };
    enum Scope { ScopeAll = 0, ScopeSelected = 1, ScopeFiltered = 2 };
    // The compaction rules, in the order of m_aCompact.
    enum Rule { RuleDoubleBlanks, RuleEmptyParagraphs, RuleFullStop, RuleTrailingBlanks, RuleTrailingTabs,
                RuleLeadingBlanks, CompactRules };
    enum Page { PageApply, PageWhat, PageType, PageFont, PageParagraph, PageAltro, PageCompact, PageNone = -1 };

    struct Element_t {
        unsigned id = 0;
        QString caption; // one tab per level of depth, then the text
        int ticked = 1;
    };

    explicit VEditorChange(QObject *parent = nullptr);
    VEditorChange(const VEditorChange &) = delete;
    VEditorChange &operator=(const VEditorChange &) = delete;
    ~VEditorChange();

    void SetSelect(int exists, int preselect);
    void SetFilter(int exists, int preselect);
    int IsSelect() const { return m_bSelect && (m_nScope & 1); }
    int IsFilter() const { return m_bFilter && (m_nScope & 2); }
    int HasSelection() const { return m_bSelect; }
    int HasFilter() const { return m_bFilter; }

    void AddElement(unsigned id, const QString &caption);
    void RemoveElement(unsigned id);
    // One element per item of the sub-menu at position of the menu (ids of
    // sub-menus are -1), captions indented by a tab per level.
    void LoadElements(const VMenuResource &menu, int position);
    void LoadElements(const VResourceLanguage *module, int menuId, int position);
    // 1 when there are no elements; else whether the element is ticked (0
    // for an id not in the list).
    int GetElement(unsigned id) const;
    QList<Element_t> &GetElements() { return m_aElements; }
    const QList<Element_t> &GetElements() const { return m_aElements; }

    // Runs the wizard; non-zero when the user finished it with something
    // to do. The widget library installs the runner; without one: 0.
    using Runner = std::function<int(VEditorChange &change)>;
    static void SetRunner(Runner runner);
    int Ask();

    int BeginChange(int count);
    // Steps the progress; 0 when the user cancelled.
    int StepIt();
    int EndChange();
    void EnableEditorRedraw(int enable);
    VProgress *GetProgress() const { return m_progress.get(); }

    // Applies the chosen change to one stored rich text; the compaction
    // also gives the text's plain form (cut to limit) when limit > 0.
    void Change(QByteArray &buffer, QString &text, int limit, int flag);
    void Change(QByteArray &buffer);
    // The same on a record's rich-text column and its plain-text column; an
    // empty result nulls both.
    void Change(VdbLongBinaryColumn &rtf, VdbTextColumn &text, int flag);
    // Replaces every occurrence; the plain text (at most 255 characters)
    // goes into text. 0 when cancelled.
    int ReplaceText(QByteArray &buffer, const QString &find, const QString &replace, QString &text, int matchCase,
                    int wholeWord);
    // Counts the occurrences; -1 when cancelled.
    int FindText(const QByteArray &buffer, const QString &text, int matchCase, int wholeWord);

    // The compaction rules on one paragraph; true when it changed.
    static bool CompactDoubleBlanks(VEditorParagraph &paragraph);
    static bool CompactLeadingBlanks(VEditorParagraph &paragraph);
    static bool CompactTrailingBlanks(VEditorParagraph &paragraph);
    static bool CompactTrailingTabs(VEditorParagraph &paragraph);

    // --- the wizard's flow ---
    int FirstPage() const;
    int NextPage(int page) const;
    // The Compact page may finish only with a rule ticked (message 15368).
    bool CheckCompact() const;
    // The end of the wizard: finished (true) or cancelled; stores the scope
    // chosen on the Apply page and answers what Ask answers.
    int EndWizard(bool finished, int scope);

    int m_nKind = KindFormat;
    VEditorFontInfo m_fontInfo;
    VEditorParagraphInfo m_paragraphInfo;
    int m_bHighlight = 0;
    VEditorColor m_crHighlight = 0xFFFFFF;
    int m_bBackground = 0;
    VEditorColor m_crBackground = 0xFFFFFF;
    int m_aCompact[CompactRules] = {1, 1, 1, 1, 1, 1};
    int m_nScope = ScopeAll;

    QObject *GetParent() const { return m_parent; }
    VEditorDocumentCore &GetCore() { return *m_core; }

private:
    void loadItems(const QList<VMenuItem> &items, int depth);
    void changeFormat(QByteArray &buffer);
    void compact(QByteArray &buffer, QString &text, int limit, int flag);

    QObject *m_parent;
    std::unique_ptr<VEditorDocumentCore> m_core;
    std::unique_ptr<VProgress> m_progress;
    int m_bProgress = 0;
    int m_bSelect = 0;
    int m_bFilter = 0;
    QList<Element_t> m_aElements;
    QHash<unsigned, int> m_mapElements;
};

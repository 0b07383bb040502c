#pragma once
#include "dedezov_export.h"
#include "VArchiviPrintData.h"
#include "VArchiviPrintProcessBase.h"

#include "VEditorDocument.h"
#include "VEditorKey.h"
#include "VResourceString.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class VArchivi;
class VArchiviPrintArchives;
class VArchiviPrintVariables;
class VByteBuffer;
class VMultiTablePrintSection;
class VPColumnRtf;
class VPHeadFootDataRtf;
class VPrintOption;
class VPrinter;
class VPRow;
class VProgress;
class VException;

// Interprets a print template: a rich text in which keys between braces
// ("{Stampa.Data}") stand for data. Each key is handed to the archive kind
// that its prefix names; the kind answers through the Command operations
// (a text, a number or date in its format, a rich text, a check box,
// nothing, an error) and the answer takes the key's place. Blocks between
// a start and an end key can be extracted for conditions and repetitions;
// variables and the further archives a template opens are shared between
// the processes of one print run. With a printer, a column and its heads
// and foots set, the processed text prints in rows.
class DEDEZOV_EXPORT VArchiviPrintProcess : public VArchiviPrintProcessBase {
public:
    VArchiviPrintProcess();
    ~VArchiviPrintProcess() override;
    VArchiviPrintProcess(const VArchiviPrintProcess &) = delete;
    VArchiviPrintProcess &operator=(const VArchiviPrintProcess &other);

    // Virtual operations: the evaluation of the current key, the start of a
    // run, and the report of an error (derived processes collect or show
    // them; the base does nothing).
    int Evaluate() override;
    virtual void Begin();
    virtual void Error(const QString &keyText, const QString &message);
    virtual int IsControlError();

    // Set-up ----------------------------------------------------------------
    // copy non-zero copies the document, 0 takes its content over. A non-zero
    // id makes info and id the error info and id.
    void SetDocument(VEditorDocument &document, const QString &info, long id, int copy);
    void SetDocument(const VByteBuffer &rtf, const QString &info, long id);
    void SetDocument(const QByteArray &rtf, const QString &info, long id);
    void SetPrinter(VPrinter *printer) { m_pPrinter = printer; }
    VPrinter *GetPrinter() const { return m_pPrinter; }
    void SetPrintArchive(VArchivi *archive) { m_pArchivio = archive; }
    VArchivi *GetPrintArchive() const { return m_pArchivio; }
    void SetProgress(VProgress *progress) { m_pProgress = progress; }
    void SetMultiTableSection(VMultiTablePrintSection *section) { m_pMultiSection = section; }
    VMultiTablePrintSection *GetMultiTableSection() const { return m_pMultiSection; }
    void SetParam(long param) { m_lParam = param; }

    void SetParserCommandPrint(int on) { m_bCommandPrint = on; }
    // The flag is set and the current key lies outside tables.
    int CanCommandPrint() const;
    void SetParserReplaceCommandDato(int on) { m_bReplace = on; }
    int CanCommandDatoReplace() const { return m_bReplace; }
    void SetAnalizie(int on) { m_bAnalized = on; }
    int IsAnalize() const { return m_bAnalized; }

    VEditorDocument &GetDocument() { return m_document; }
    VEditorKey &GetKeyInfo() { return m_key; }
    VArchiviPrintData &GetDatoReplace() { return m_replace; }
    const QString &GetErrorInfo() const { return m_strErrorInfo; }
    long GetErrorId() const { return m_lErrorId; }
    long GetParam() const { return m_lParam; }
    int GetBlockDepth() const { return m_nBlock; }
    // Outside every block.
    int CanEvaluate() const { return m_nBlock == 0; }
    QStringList *GetPrintLingua() const;
    // The command text (what is left of the key) and the prefix.
    QString &GetCommandText() { return m_strKey; }
    const QString &GetPrefix() const { return m_strCommand; }
    const QString &GetKeyText() const { return m_strSource; }

    // Heads and foots that derived processes prepare: a null document marks
    // the part absent. Each change is printed from the next page on.
    void SetHead(const VEditorDocument *document);
    void SetPageFoot(const VEditorDocument *document);
    void SetFoot(const VEditorDocument *document);
    struct PartInfo {
        const VEditorDocument *document;
        int present;
    };
    PartInfo GetHeadInfo() const { return {&m_head.document, m_head.present}; }
    PartInfo GetPageFootInfo() const { return {&m_pageFoot.document, m_pageFoot.present}; }
    PartInfo GetFootInfo() const { return {&m_foot.document, m_foot.present}; }

    // Sharing between processes of one run.
    void Copy(VArchiviPrintProcess &other, int all);

    // Print options (owned when made here).
    VPrintOption *GetPrintOption();
    void SetPrintOption(VPrintOption *options);
    void EmptyPrintOption();
    void LoadPrintOption(const VByteBuffer &buffer);
    void SavePrintOption(VByteBuffer &buffer);

    // Driving ---------------------------------------------------------------
    // Evaluates every key of the document, then prints what remains.
    void Parser();
    // Finds the next key: 0 when there is none.
    int Scan();
    void PrintProcess();
    void ResetPositionParser() { m_key.Reset(); }

    // Printing in rows -------------------------------------------------------
    void SetPrintInfo(VPColumnRtf *column, VPHeadFootDataRtf *head, VPHeadFootDataRtf *foot,
                      VPHeadFootDataRtf *pageFoot);
    void SetColTextData(const QString &text);
    void SetColTextData(const VByteBuffer &rtf);
    void SetColTextData(VEditorDocument &document, int flag);
    // Prints the text before the current key and keeps the rest.
    void PrintPart();
    // Prepares a command that prints rows of its own at the key: prints the
    // text before it and sets the row margins from the key's paragraph.
    int CommandPrintNew();
    void CommandPrintRestore();
    void RowPrint();
    void MultiRowAdd(VPRow *row, const QString &name);
    void MultiAddHead(VPRow *row);
    void MultiAddFoot(VPRow *row);
    void MultiSetHeadFootData(VPRow *row);

    // Answers to the current key ----------------------------------------------
    void CommandText(const QString &text);
    void CommandRtf(VEditorDocument &document, const QString &text = QString());
    void CommandRtf(const VByteBuffer &rtf, const QString &text = QString());
    void CommandDouble(double value, const QString &format);
    void CommandTime(const QDateTime &time, const QString &format);
    void CommandCheck(int state);
    void CommandNull();
    void CommandError(const QString &message);
    void CommandError(const VException *exception);
    void CommandEvaluate();
    void CommandEndParserBlock();
    void CommandPrint(VArchivi *archive, const QString &command);

    // Blocks: called while the start key is current. A non-null document
    // receives the block's text.
    int ParserBlockIf(VEditorDocument *document);
    int ParserBlockRepeat(VEditorDocument *document);

    // Variables and archives of the run ------------------------------------
    void SetVariables(VArchiviPrintProcess *other);
    void SetArchives(VArchiviPrintProcess *other);
    int AddVariable(const QString &name);
    int IsVariable(const QString &name) const;
    int GetVariable(const QString &name, VArchiviPrintData &value) const;
    int SetVariable(const QString &name, const VArchiviPrintData &value);
    int SetVariableRtf(const QString &name, const VByteBuffer &rtf, const QString &text = QString());
    int SetVariableText(const QString &name, const QString &text);
    int SetVariableDouble(const QString &name, double value, const QString &format);
    int SetVariableLong(const QString &name, qint32 value);
    int SetVariableTime(const QString &name, const QDateTime &time, const QString &format);
    int SetVariableNull(const QString &name);
    void RemoveVariable(const QString &name);
    VArchivi *ParserOpenArchive(QString &text, unsigned char type);
    VArchivi *GetArchive(const QString &name, unsigned char type);

    // Messages of the interpreter.
    static const VResourceString &s_lpszErrorCommandUnknown;
    static const VResourceString &s_lpszErrorCommandUnaspected;
    static const VResourceString &s_lpszErrorWaitOpenParenthesis;
    static const VResourceString &s_lpszErrorWaitCloseParenthesis;
    static const VResourceString &s_lpszErrorWaitPoint;
    static const VResourceString &s_lpszErrorWaitVariableName;
    static const VResourceString &s_lpszErrorCanDeclareVariable;
    static const VResourceString &s_lpszErrorVariableNoDeclared;
    static const VResourceString &s_lpszErrorWaitSemiColon;
    static const VResourceString &s_lpszErrorCanOpenArchiveType;
    static const VResourceString &s_lpszErrorArchiveNameUnknown;
    static const VResourceString &s_lpszErrorWaitArchiveName;
    static const VResourceString &s_lpszErrorArchiveType;
    static const VResourceString &s_lpszErrorTooDeep;
    static const VResourceString &s_lpszErrorRepeatCount;
    static const VResourceString &s_lpszErrorPageNumber;
    static const VResourceString &s_lpszErrorTooLong;

    // Limits of a template: blocks are read recursively, so their nesting is
    // bounded; repetitions, page numbers and the text a run produces too.
    static constexpr int MaxBlockDepth = 100;
    static constexpr int MaxRepeat = 1000000;
    static constexpr int MaxPageNumber = 1000000;
    // The text blocks make (copies) and move (the lines they are taken from
    // and put back into), over a whole run.
    static constexpr qsizetype MaxOutput = 16000000;

    // A limit was passed: the run stops at once (the message went to Error).
    bool IsStopped() const { return m_bStop; }
    void Stop(const QString &message);

    // The key text in the form the interpreter reads: blanks removed and
    // letters in lower case outside double quotes; quoted names keep theirs.
    static QString TransformKey(const QString &text);

protected:
    struct Part {
        VEditorDocument document;
        int changed = 1;
        int present = 0;
    };

    VPrinter *m_pPrinter = nullptr;
    VMultiTablePrintSection *m_pMultiSection = nullptr;
    VProgress *m_pProgress = nullptr;
    Part m_head;
    Part m_pageFoot;
    Part m_foot;
    long m_lParam = 0;
    VArchiviPrintVariables *m_pVariables = nullptr;
    VArchiviPrintArchives *m_pArchives = nullptr;
    VEditorDocument m_document;
    QString m_strErrorInfo;
    long m_lErrorId = 0;
    int m_nBlock = 0;
    VEditorKey m_key;
    VArchiviPrintData m_replace;
    VPColumnRtf *m_pColumn = nullptr;
    VPHeadFootDataRtf *m_pHeadData = nullptr;
    VPHeadFootDataRtf *m_pPageFootData = nullptr;
    VPHeadFootDataRtf *m_pFootData = nullptr;
    VPrintOption *m_pOptions = nullptr;
    bool m_bOwnOptions = false;
    int m_bCommandPrint = 1;
    int m_bReplace = 1;
    int m_bAnalized = 0;
    bool m_bStop = false;

    // The replace flag is set and the current key not yet handled.
    bool canChange() const { return m_bReplace && !m_bAnalized; }

private:
    void skipKey();
    void replaceKey(const QString &text);
    void evaluateCurrent();
    int parserBlock(VEditorDocument *document, bool repeat);
    void updateHeadFoot();
    void releaseVariables();
    void releaseArchives();
};

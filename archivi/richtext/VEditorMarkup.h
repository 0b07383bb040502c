#pragma once
#include "dedezov_export.h"
#include <QString>
#include <QStringList>
#include <QVariant>

class VArchive;
class VArchivi;
class VDataObject;
class VEditorCore;
class VMenuResource;

// The suite's markup in a rich-text editor: the properties a host sets,
// the commands that wrap the selection in key pairs (law, marker, short
// description, summary, language, a free key), the print commands picked
// and coloured by kind, the document data dropped from windows of the same
// archive, and the entries the context menu gains. It works on any editing
// core, so a test drives it without a window; the view (VEditor) forwards.
class DEDEZOV_EXPORT VEditorMarkup {
public:
    enum Property : unsigned {
        PropertyPrint = 1,
        PropertyBreve = 2,
        PropertyDatiGenerali = 4,
        PropertyCmdMsgParent = 8,
        PropertyLanguage = 16,
        PropertyKey = 32,
        PropertyLegge = 64,
        PropertyMarcatore = 128,
    };
    enum Command : int {
        CmdPrint = 49276,
        CmdBreve = 8104,
        CmdRiassunto = 8103,
        CmdLanguage = 8194,
        CmdKey = 32785,
        CmdLegge = 49297,
        CmdMarcatore = 32811,
    };

    static const QString s_lpszPropertyPrint;
    static const QString s_lpszPropertyBreve;
    static const QString s_lpszPropertyDatiGenerali;
    static const QString s_lpszPropertyCmdMsgParent;
    static const QString s_lpszPropertyLanguage;
    static const QString s_lpszPropertyKey;
    static const QString s_lpszPropertyLegge;
    static const QString s_lpszPropertyMarcatore;
    // The registered format "DatiDocumenti".
    static unsigned ClipboardFormat();

    // The value of the archive properties (Print, DatiGenerali).
    static QVariant ArchiveValue(VArchivi *archive);

    explicit VEditorMarkup(VEditorCore &core);

    // 1 for a known name (its bit cleared, and set again for a non-zero
    // value); 0 and nothing changed for another.
    int SetEditorProperty(const QString &name, const QVariant &value);
    int GetEditorProperty(const QString &name, int &out) const;
    unsigned GetProperties() const { return m_nProperties; }
    VArchivi *GetArchive() const { return m_pArchive; }
    const QString &GetKeyName() const { return m_strKey; }

    // Whether the view handles the command, and whether it may run.
    static bool IsCommand(int id);
    bool IsEnabled(int id) const;

    // The commands. Read-only texts ignore them all.
    void OnLegge();
    void OnMarcatore();
    void OnKey();
    void OnBreve();
    void OnRiassunto();
    // Wraps in a language section; an empty code does nothing.
    void OnLanguage(const QString &code);
    // Asks the picker for a print command and inserts it.
    void OnPrintCommand();
    // Inserts a print command in place of the selection, selected and
    // coloured by kind.
    void InsertPrintCommand(const QString &command, int kind);

    // Wraps the selection (or the cursor) in start .. end.
    void Wrap(const QString &start, const QString &end);
    // From from, up to to: with any, whether a short or summary key lies in
    // between; without, whether a short or summary span is still open at to.
    int ComandoActive(int from, int to, int any) const;

    // Appends the entries the properties allow; true when any.
    bool ContextLoadOptionMenu(VMenuResource &menu) const;

    // Whether a drop of data offering "DatiDocumenti" is the view's.
    bool AcceptsDocumentData() const;
    // Reads dropped document data; the text to insert when they belong to
    // the archive's database and archive, else message 15068 and false.
    bool DropDocumentData(VDataObject &data, QString &text) const;

    // The record of "DatiDocumenti": database identity, archive id, the
    // strings of the text.
    static void WriteDocumentData(VArchive &ar, const QString &identity, qint32 archiveId, const QStringList &strings);
    static bool ReadDocumentData(VArchive &ar, QString &identity, qint32 &archiveId, QString &text);
    // The identity a database is named by in document data.
    static QString DatabaseIdentity(const VArchivi &archive);

private:
    bool selection(int &start, int &end) const;
    void breveOrRiassunto(const QString &start, const QString &end, int messageInside);

    VEditorCore &m_core;
    unsigned m_nProperties = 0;
    VArchivi *m_pArchive = nullptr;
    QString m_strKey;
};

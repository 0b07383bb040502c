#pragma once
#include "dedezov_export.h"
#include "VFilterItem.h"
#include "VFilterTree.h"
#include "VSinkClient.h"
#include "VdbBookmark.h"
#include <QHash>
#include <QString>

class VDataObject;
class VDataSource;
class VdbDatabase;
class VdbRecordset;

// What the filters over the records of a table share, whether they show the
// records as a tree of choices (VFilterDBTree) or as exclusive choices
// (VFilterDBRadio): the binding to a recordset or a database, the columns
// and the caption pattern, the node of each record, the notifications to
// and from the other windows on the table, and the record commands that do
// not depend on the shape (command routing, label editing, paste, drops,
// the recycle bin, the bulk change of the rich descriptions).
//
// Record commands are virtual operations whose last argument chooses: 0
// only tests whether the command is available on the node, non-zero runs it.
template <class Base>
class DEDEZOV_EXPORT VFilterDBItem : public Base, public VSinkClient {
public:
    // Brackets an operation on the records: opens the recordset of an item
    // bound to a database for the length of the operation, and closes it.
    class OpenRecordsetGuard {
    public:
        explicit OpenRecordsetGuard(VFilterDBItem *item) : m_item(item) {}
        ~OpenRecordsetGuard() { Close(); }
        OpenRecordsetGuard(const OpenRecordsetGuard &) = delete;
        OpenRecordsetGuard &operator=(const OpenRecordsetGuard &) = delete;
        int Open()
        {
            if (m_item->m_pRecordset)
                return 1;
            m_opened = true;
            return m_item->OpenRecordset();
        }
        void Close()
        {
            if (m_opened)
                m_item->CloseRecordset();
            m_opened = false;
        }

    private:
        bool m_opened = false;
        VFilterDBItem *m_item;
    };

    VFilterDBItem();
    ~VFilterDBItem() override;

    // Columns of the code, the description text and the rich description;
    // the caption pattern becomes "#code# - #text#" (or the one given).
    void SetRecordsetColumns(const QString &code, const QString &text, const QString &rtf);
    // Captions: column names between "#" signs.
    void SetTextItem(const QString &pattern) { m_strTextItem = pattern; }
    const QString &GetTextItem() const { return m_strTextItem; }
    void SetRecycled(unsigned format) { m_nRecycledFormat = quint16(format); }
    void SetLabelProperty(int labelProperty);
    // Joins the notification server (leaving the one before).
    void SinkSetServer(VSinkServer *server) { VSinkClient::SinkSetServer(server); }

    VdbRecordset *GetRecordset() const { return m_pRecordset; }
    VdbDatabase *GetDatabase() const { return m_pDatabase; }
    const QString &GetCodeColumn() const { return m_strCode; }
    const QString &GetTextColumn() const { return m_strText; }
    const QString &GetRtfColumn() const { return m_strRtf; }
    bool IsEditable() const { return m_nFlags & FlagEditable; }
    bool IsLabelProperty() const { return m_nFlags & FlagLabelProperty; }
    bool IsRecycledSupported() const { return m_nRecycledFormat != 0; }
    unsigned GetRecycledFormat() const { return m_nRecycledFormat; }
    // The node of a record shown; 0 when none.
    VFilterNode GetRecordNode(qint32 id) const { return m_idMap.value(id, 0); }

    // --- the pane ---
    int OnItemCommand(VFilterNode node, unsigned command) override;
    int OnItemCommandUpdate(VFilterNode node, unsigned command, VCmdUI *update) override;
    int OnBeginLabelEdit(VFilterNode node) override;
    int OnEndLabelEdit(VFilterNode node, const QString &text) override;
    int OnDragOver(VDataObject &data, VFilterNode node) override;
    int OnDropEx(VDataObject &data, int effect, int dropList, VFilterNode node) override;

    // --- records ---
    // The caption of a record from the pattern.
    virtual QString TextItem(VdbRecordset *recordset, VdbBookmark bookmark);
    // The rich description of a record (RTF bytes; empty without column).
    virtual QByteArray RtfItem(VdbRecordset *recordset, VdbBookmark bookmark);
    virtual int IsReadOnly();
    // Writes a label typed in place into the record being edited; 0 refuses.
    virtual int WriteTextItem(const QString &text);
    virtual int CopyItem(VFilterNode node, int run);
    virtual int PasteItem(VFilterNode node, int run);
    virtual int RecycledItem(VFilterNode node, int run);
    virtual int RtfFormatAllFont(VFilterNode node, int run);
    virtual int OnRtfFormatAllFont(qint32 id);
    // The record reference of a copy or a drag: database identity, archive,
    // count 1, record id.
    virtual void SerializeItem(VDataSource &source, qint32 id);
    // Reads a record reference: the database identity, archive and record.
    virtual int DeserializeItem(VDataObject &data, QString &identity, qint32 &archiveId, qint32 &id);
    // Resolves a record reference to a database and a recordset; the flags
    // tell which of them were made for the call (the caller frees them).
    virtual int GetSourceRecordset(VDataObject &data, VdbDatabase *&database, int &newDatabase,
                                   VdbRecordset *&recordset, int &newRecordset, qint32 &id);
    // Moves or copies the referenced record to the target node; the id of
    // the record placed, 0 when none. handled: a move inside this recordset.
    virtual qint32 CopyData(VDataObject &data, VFilterNode node, int move, int &handled) = 0;
    virtual void OnDataChange();
    // 1: only the records the recordset has selected are shown.
    virtual int OnLoadSelected();
    virtual int OpenRecordset();
    virtual void CloseRecordset();
    virtual void OnSinkItemEdit(qint32 id);
    virtual void OnItemSetAttrib(VFilterNode node);

    void SinkAdviseItemAdd(qint32 id);
    void SinkAdviseItemRemove(qint32 id);
    void SinkAdviseItemRemoveEnd();
    void SinkAdviseItemEdit(qint32 id);
    void SinkAdviseItemReparent(qint32 id);

protected:
    enum Flags : quint8 { FlagEditable = 1, FlagLabelProperty = 2, FlagDataTree = 4 };

    // The binding: a caller's recordset (the recycled format of its recycle
    // store is taken), or a database whose recordset the subclass opens.
    void BindRecordset(VdbRecordset *recordset, int editable);
    void BindDatabase(VdbDatabase *database, int editable);
    void SetRecordset(VdbRecordset *recordset) { m_pRecordset = recordset; }

    // What each shape answers.
    // Runs (or, for run 0, tests) a command of the node menu; known says
    // whether the command is one of the item's.
    virtual int RunCommand(VFilterNode node, unsigned command, int run, bool &known) = 0;
    // A node that stands for a record (not the top, not the no-value node).
    virtual bool IsRecordNode(VFilterNode node) const = 0;
    virtual unsigned RecordClipFormat() const = 0;
    // Where restored or pasted records go at a target node: after which
    // record and under which parent; false after message 15405 (nowhere).
    virtual bool PlaceRecords(VFilterNode target, qint32 &after, qint32 &parent) = 0;
    // A record now in the table is shown in its place.
    virtual void ShowRecord(qint32 id) = 0;
    // After records were restored out of the recycle bin.
    virtual void OnRecordsRestored() {}
    // The name the bulk change of the rich descriptions gives the list.
    virtual QString RichTextListName() { return QString(); }

    // Records dropped out of the recycle bin, restored at the node.
    int RestoreRecycled(VDataObject &data, int dropList, VFilterNode node);
    // A record whose rich description a bulk command rewrote: its new
    // caption here, an advice to the other windows.
    void OnRichTextWritten(qint32 id);

    QHash<qint32, VFilterNode> m_idMap;
    VdbRecordset *m_pRecordset = nullptr;
    VdbDatabase *m_pDatabase = nullptr;
    QString m_strTextItem;
    QString m_strCode;
    QString m_strText;
    QString m_strRtf;
    quint16 m_nRecycledFormat = 0;
    quint8 m_nFlags = 0;
};

extern template class VFilterDBItem<VFilterItem>;
extern template class VFilterDBItem<VFilterTree>;

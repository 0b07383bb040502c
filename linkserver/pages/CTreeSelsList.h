/*
 * Implements the list operations of the assigned-items page once for all record types, through
 * member pointers given as template arguments. CTreeSelsPage holds the user interaction and calls
 * these overrides with a record and a position; a derived class adds images, texts and navigation.
 * The entry accessors leave the range check to the caller, which compares i with ListCount first.
 */
#pragma once
#include "CTreeSelsPage.h"

#include "CQrzElemInfo.h"

class VArchive;

// The list operations of an assigned-items page over one list of the
// element record (List), its inherit-from-type flag (Flag) and the reader
// of its dropped records (Read).
template<typename Info, CQrzSharedList<Info> CQrzElemInfo::*List, int CQrzElemInfo::*Flag, QList<Info> (*Read)(VArchive &)>
class CTreeSelsList : public CTreeSelsPage {
public:
    using CTreeSelsPage::CTreeSelsPage;

protected:
    int ListCount(const CQrzElemInfo &record) const override { return int((record.*List).size()); }
    QString ListText(const CQrzElemInfo &record, int i) const override { return (record.*List).at(i).itemText; }
    quint8 ListBank(const CQrzElemInfo &record, int i) const override { return (record.*List).at(i).bancaDati; }
    qint32 ListArchive(const CQrzElemInfo &record, int i) const override { return (record.*List).at(i).idArchivio; }
    QString ListCode(const CQrzElemInfo &record, int i) const override { return (record.*List).at(i).codeInternal; }
    void ListRemove(CQrzElemInfo &record, int i) const override { (record.*List).removeAt(i); }
    void ListClear(CQrzElemInfo &record) const override { (record.*List).clear(); }
    int &Inherit(CQrzElemInfo &record) const override { return record.*Flag; }
    void ListCopy(CQrzElemInfo &target, const CQrzElemInfo &source) const override { target.*List = source.*List; }
    void ListAppend(CQrzElemInfo &target, const CQrzElemInfo &source, int i) const override
    {
        (target.*List).append((source.*List).at(i));
    }
    const Info &Entry(const CQrzElemInfo &record, int i) const { return (record.*List).at(i); }

    void ReadDrop(VArchive &ar, CQrzElemInfo &record, int position, bool copy) const override
    {
        CQrzSharedList<Info> &list = record.*List;
        // The records keep their order in the stream.
        for (const Info &info : Read(ar)) {
            // Copy inserts at the drop position, or appends when it is negative or past the end;
            // move overwrites from that position, and records beyond the last entry are left out.
            // With list A B C, records X Y and position 1, copy gives A X Y B C and move gives A X
            // Y.
            if (copy) {
                if (position < 0 || position > list.size())
                    list.append(info);
                else
                    list.insert(position++, info);
            } else if (position >= 0 && position < list.size()) {
                list[position++] = info;
            }
        }
    }
};

#pragma once
#include <QList>

#include <algorithm>
#include <new>

// Qt's QList::reserve and QList::squeeze move or copy the items into a new
// block without looking whether the block was had: short of memory they
// write through a null pointer and the process dies, where every other
// growth of a list throws std::bad_alloc. These take the new block empty
// (where nothing is written), throw std::bad_alloc when it was not had,
// and only then move the items into it; the list is as it was when they
// throw.
namespace VListRoom {

// Room for `count` items, as QList::reserve.
template<typename T>
void Reserve(QList<T> &list, qsizetype count)
{
    if (count <= list.capacity() && list.isDetached()) {
        list.reserve(count); // takes no new block
        return;
    }
    QList<T> room;
    room.reserve(std::max(count, list.size()));
    if (room.capacity() < count)
        throw std::bad_alloc();
    room.append(std::move(list));
    list = std::move(room);
}

// No room for growth left, as QList::squeeze.
template<typename T>
void Squeeze(QList<T> &list)
{
    if (list.capacity() == list.size() && list.isDetached())
        return;
    if (list.isEmpty()) {
        list = QList<T>();
        return;
    }
    QList<T> room;
    room.reserve(list.size());
    if (room.capacity() < list.size())
        throw std::bad_alloc();
    room.append(std::move(list));
    list = std::move(room);
}

} // namespace VListRoom

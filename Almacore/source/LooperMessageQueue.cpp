/*
 * Holds messages in a singly linked list guarded by one lock, with a cursor marking where the
 * current sweep stands. Push links in front of the head and Pop unlinks at the cursor, so both
 * must keep the cursor and its predecessor in step. A finished sweep stays finished until Rewind
 * puts the cursor back on the head.
 */
#include "LooperMessageQueue.h"

#include <new>

#include "LooperTaskTable.h"

namespace Calendar {

// The node is built and filled before the lock is taken, so a failed allocation leaves the list
// untouched.
Status LooperMessageQueue::Push(uint32_t id, const CByteStream& payload, uint32_t registration) {
    if ((id & 0xFFFF) == 0) return kBadLooperSlot;
    Node* node = new (std::nothrow) Node();
    if (!node) return kNoQueueNodeMemory;
    try {
        node->payload = payload.Bytes();
    } catch (...) {
        delete node;
        return kNoPayloadMemory;
    }
    node->id = static_cast<uint16_t>(id);
    node->registration = registration;

    CAutoLock hold(m_lock);
    node->next = m_head;
    // In an empty queue head and cursor are both null, so the first message also waits: Pop
    // answers kLooperSweepOver until Rewind.
    if (m_cursor == m_head) m_cursorPrev = node;
    m_head = node;
    return kOk;
}

Status LooperMessageQueue::Pop(uint16_t& id, CByteStream& payload, uint32_t& registration) {
    CAutoLock hold(m_lock);
    Node* node = m_cursor;
    if (!node) return kLooperSweepOver;
    if (node == m_head) {
        if (m_cursorPrev) return kLooperQueueBroken;
        m_head = node->next;
    } else {
        if (!m_cursorPrev) return kLooperQueueBroken;
        m_cursorPrev->next = node->next;
    }
    // The predecessor stays as it is, since it now links straight to the new cursor.
    m_cursor = node->next;
    id = node->id;
    registration = node->registration;
    payload.Clear();
    // Swapping hands over the bytes without a copy.
    payload.Bytes().swap(node->payload);
    delete node;
    return kOk;
}

void LooperMessageQueue::Rewind() {
    CAutoLock hold(m_lock);
    m_cursorPrev = nullptr;
    m_cursor = m_head;
}

void LooperMessageQueue::Clear() {
    CAutoLock hold(m_lock);
    while (m_head) {
        Node* next = m_head->next;
        delete m_head;
        m_head = next;
    }
    m_cursor = m_cursorPrev = nullptr;
}

// Only the low 16 bits are compared, as Push stores them: 0x10003 drops the messages of id 3.
void LooperMessageQueue::Drop(uint32_t id) {
    uint16_t wanted = static_cast<uint16_t>(id);
    if (wanted == 0) return;
    CAutoLock hold(m_lock);
    Node* prev = nullptr;
    Node* node = m_head;
    while (node) {
        Node* next = node->next;
        if (node->id != wanted) {
            prev = node;
            node = next;
            continue;
        }
        if (prev) prev->next = next;
        else m_head = next;
        // Keep the sweep where it was: its cursor moves on past the dropped node, and a dropped
        // predecessor hands its place to the node before it.
        if (m_cursor == node) m_cursor = next;
        if (m_cursorPrev == node) m_cursorPrev = prev;
        delete node;
        node = next;
    }
}

size_t LooperMessageQueue::Count() {
    CAutoLock hold(m_lock);
    size_t count = 0;
    for (Node* node = m_head; node; node = node->next) ++count;
    return count;
}

}  // namespace Calendar

// The scheduler's queue: newest message first, swept from head to tail by a cursor.
//
// A message pushed while a sweep is under way lands in front of the cursor's path and so waits
// for the next sweep; that is what lets a task re-queue its own message without running twice
// in one sweep.
#pragma once
#include <cstddef>
#include <cstdint>

#include "AutoLock.h"
#include "common/ByteStream.h"
#include "common/Statuses.h"

namespace Calendar {

class LooperMessageQueue {
public:
    LooperMessageQueue() : m_head(nullptr), m_cursor(nullptr), m_cursorPrev(nullptr) {}
    ~LooperMessageQueue() { Clear(); }
    LooperMessageQueue(const LooperMessageQueue&) = delete;
    LooperMessageQueue& operator=(const LooperMessageQueue&) = delete;

    // Copies every byte of the stream, whatever its read offset.
    Status Push(uint32_t id, const CByteStream& payload, uint32_t registration);
    // The message at the cursor, or kLooperSweepOver when this sweep has taken them all.
    Status Pop(uint16_t& id, CByteStream& payload, uint32_t& registration);
    void Rewind();
    void Clear();
    // Removes every message of one id, wherever the sweep stands.
    void Drop(uint32_t id);
    size_t Count();

private:
    struct Node {
        uint16_t id;
        uint32_t registration;
        ByteArray payload;
        Node* next;
    };

    CCritSection m_lock;
    Node* m_head;
    Node* m_cursor;      // the next node a sweep takes
    Node* m_cursorPrev;  // the node before the cursor, none when the cursor is the head
};

}  // namespace Calendar

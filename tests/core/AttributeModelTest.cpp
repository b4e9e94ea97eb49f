/*
 * Checks how records describe their members through lists of attribute nodes, and how maps and
 * vectors held in those records come through a save and a load. The tests build a record in memory
 * or a stream by hand, pass it through Encode or Decode, and compare bytes or contents. Saving and
 * loading attach descriptors to a container for the length of one pass, so several tests also
 * check that GetCount is back at 0 afterwards.
 */
#include <gtest/gtest.h>

#include "BinStreamMedium.h"
#include "Containers.h"
#include "PersistTestRecords.h"

using namespace Calendar;
using namespace PersistTest;

namespace {
typedef CMap<CKeyLike, CActionLike> HotkeyMap;

CHotkeySetLike SetOf(std::initializer_list<std::tuple<uint32_t, uint32_t, uint32_t>> entries) {
    CHotkeySetLike set;
    for (const auto& e : entries)
        set.m_mapHotkeyInfos[CKeyLike(std::get<0>(e), std::get<1>(e))] = CActionLike(std::get<2>(e), "");
    return set;
}

// Flattens the map in iteration order, three numbers per entry, so one vector comparison checks
// order and values together. An entry 90, 1 with code 1000 becomes 90, 1, 1000.
std::vector<uint32_t> KeysAndCodes(const HotkeyMap& map) {
    std::vector<uint32_t> flat;
    for (const auto& entry : map) {
        flat.push_back(entry.first.m_dwKey);
        flat.push_back(entry.first.m_dwShift);
        flat.push_back(entry.second.m_dwActionCode);
    }
    return flat;
}

// Encodes the entries in the order given, as a file written by hand might hold them.
ByteArray MapStreamInOrder(std::initializer_list<std::tuple<uint32_t, uint32_t, uint32_t>> entries) {
    ByteArray bytes;
    const CByteCodec& c = CByteCodec::Instance();
    // Headers are pairs of depth and count: the record at depth 0 has one member, and the map at
    // depth 1 has as many elements as there are entries.
    c.AppendInt32(0, bytes), c.AppendInt32(1, bytes);
    c.AppendInt32(1, bytes), c.AppendInt32(static_cast<uint32_t>(entries.size()), bytes);
    for (const auto& e : entries) {
        // An entry takes 40 bytes: its own header (2, 2), a key header (3, 2) with two numbers,
        // then an action header (3, 2) with the code and an empty text, which is just a zero
        // length.
        c.AppendInt32(2, bytes), c.AppendInt32(2, bytes);
        c.AppendInt32(3, bytes), c.AppendInt32(2, bytes);
        c.AppendInt32(std::get<0>(e), bytes), c.AppendInt32(std::get<1>(e), bytes);
        c.AppendInt32(3, bytes), c.AppendInt32(2, bytes);
        c.AppendInt32(std::get<2>(e), bytes), c.AppendString("", bytes);
    }
    return bytes;
}
}  // namespace

TEST(AttributeModel, RecordListsAreStaticAndInDeclarationOrder) {
    CDerivedRecord a, b;
    // Compares addresses, not contents: two objects of the type must share one list.
    EXPECT_EQ(&a.GetAttrNodes(), &b.GetAttrNodes());
    ASSERT_EQ(3u, a.GetCount());
    const char* names[] = {"m_dwExtra", "m_byValue", "m_strText"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(names[i], a.GetAttrNodes()[i]->Name());
        EXPECT_EQ(0, a.GetAttrNodes()[i]->ElementIndex());
    }
    EXPECT_EQ(0u, CEmptyRecord().GetCount());
}

TEST(AttributeModel, DescriptorAppliedToASetOfAnotherTypeFails) {
    ByteArray bytes;
    CBinStreamMedium medium(bytes, CMedium::kWriting, 0);
    CEmptyRecord other;
    // The temporary record is gone after this statement, so the node has to belong to a list that
    // outlives it.
    CAttrNode* node = CByteAndText().GetAttrNodes()[0];
    EXPECT_EQ(kGenericFailure, node->Save(&medium, &other));
    EXPECT_EQ(kGenericFailure, node->Save(nullptr, &other));
    EXPECT_EQ(kGenericFailure, node->Load(&medium, nullptr));
}

TEST(AttributeModel, MapLoadsInKeyOrderAndKeepsTheLastOfEqualKeys) {
    CHotkeySetLike set;
    // Key 189, 1 comes twice, and its later code 1005 replaces 1001. Key 90 moves to the front
    // although it was second in the stream.
    ASSERT_EQ(kOk, Decode(MapStreamInOrder({{189, 1, 1001}, {90, 1, 1000}, {189, 1, 1005}}), set, 0));
    EXPECT_EQ((std::vector<uint32_t>{90, 1, 1000, 189, 1, 1005}), KeysAndCodes(set.m_mapHotkeyInfos));
    // Written back in key order, one entry per key.
    EXPECT_EQ(MapStreamInOrder({{90, 1, 1000}, {189, 1, 1005}}), Encode(set, 0));
}

TEST(AttributeModel, SavingAMapTwiceWritesTheSameAndChangesNothing) {
    CHotkeySetLike set = SetOf({{187, 1, 1002}, {90, 1, 1000}, {65, 6, 1007}});
    ByteArray first = Encode(set, 1);
    ByteArray second = Encode(set, 1);
    EXPECT_EQ(first, second);
    EXPECT_EQ((std::vector<uint32_t>{65, 6, 1007, 90, 1, 1000, 187, 1, 1002}), KeysAndCodes(set.m_mapHotkeyInfos));
    // GetCount counts descriptors, not elements: the map still has three entries here.
    EXPECT_EQ(0u, set.m_mapHotkeyInfos.GetCount());

    CHotkeySetLike empty;
    ByteArray bytes = Encode(empty, 0);
    EXPECT_EQ(MapStreamInOrder({}), bytes);
    // Starts with one entry, so the empty result below proves that loading clears the map first.
    CHotkeySetLike back = SetOf({{1, 1, 1}});
    ASSERT_EQ(kOk, Decode(bytes, back, 0));
    EXPECT_TRUE(back.m_mapHotkeyInfos.empty());
}

TEST(AttributeModel, AssigningContainersCopiesElementsOnly) {
    CHotkeySetLike source = SetOf({{90, 1, 1000}, {187, 1, 1002}});
    CHotkeySetLike target = SetOf({{1, 2, 3}});
    target.m_mapHotkeyInfos = source.m_mapHotkeyInfos;
    EXPECT_EQ(KeysAndCodes(source.m_mapHotkeyInfos), KeysAndCodes(target.m_mapHotkeyInfos));
    EXPECT_EQ(0u, target.m_mapHotkeyInfos.GetCount());
    HotkeyMap copy(source.m_mapHotkeyInfos);
    EXPECT_EQ(2u, copy.size());
    EXPECT_EQ(0u, copy.GetCount());
}

TEST(AttributeModel, FailureInsideTheThirdElementKeepsWhatWasRead) {
    CListRecord list;
    list.m_vctItems.resize(3);
    for (uint8_t i = 0; i < 3; ++i) list.m_vctItems[i].m_byValue = static_cast<uint8_t>(10 + i);
    // With an empty text an element takes 13 bytes: 8 for its header, 1 for the value and 4 for
    // the text length.
    ByteArray bytes = Encode(list, 0);
    // The third element's header (depth 2) sits 16 + 2 * 13 bytes in.
    bytes[16 + 26] = 7;
    CListRecord back;
    EXPECT_EQ(kPersistLoadFailed, Decode(bytes, back, 0));
    // The vector gets its full size before its elements are read, so the third one exists but
    // keeps its default value 0 instead of 12.
    ASSERT_EQ(3u, back.m_vctItems.size());
    EXPECT_EQ(10, back.m_vctItems[0].m_byValue);
    EXPECT_EQ(11, back.m_vctItems[1].m_byValue);
    EXPECT_EQ(0, back.m_vctItems[2].m_byValue);
    EXPECT_EQ(0u, back.m_vctItems.GetCount()) << "descriptors are dropped after a failed pass";
}

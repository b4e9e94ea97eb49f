/*
 * Drives CCritBitTree through its public calls and compares the returned statuses and stored bytes
 * with expected ones. Keys and values travel as pointer plus length, and Walk turns a prefix walk
 * into a list of key and value pairs that can be compared in one go. The random test keeps a
 * std::map beside the tree as its model and applies the same operations to both. The out-of-memory
 * tests swap the allocator of the whole class, so FailingAllocator must go out of scope before
 * normal inserts can work again.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "CCritBitTree.h"

using namespace Calendar;

namespace {

// Narrows to the 32-bit length the tree takes; it counts bytes, so bytes such as 0x80 or 0xFF need
// no special care.
uint32_t Len(const std::string& s) { return static_cast<uint32_t>(s.size()); }

// An empty result alone doesn't say why nothing was visited, so callers that care pass status and
// get the walk's own return value.
std::vector<std::pair<std::string, std::string>> Walk(const CCritBitTree& tree, const std::string& prefix,
                                                      Status* status = nullptr) {
    std::vector<std::pair<std::string, std::string>> seen;
    Status s = tree.WalkPrefix(
        prefix.data(), Len(prefix),
        [](const CCritBitLeaf& leaf, void* user) {
            // A lambda without captures is needed to convert to a plain function pointer, so the
            // list comes in through the user pointer, which must be the address of seen.
            auto& out = *static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
            out.emplace_back(std::string(reinterpret_cast<const char*>(leaf.Key()), leaf.KeyLength()),
                             std::string(reinterpret_cast<const char*>(leaf.Value()), leaf.ValueLength()));
            // Zero asks for the next leaf; a non-zero return ends the walk early.
            return 0;
        },
        &seen);
    if (status) *status = s;
    return seen;
}

// Fails every allocation from the n-th on (counting from 1), so each out-of-memory path can be hit.
int g_allocationsLeft = -1;
void* CountedAllocate(size_t size) {
    // The counter has three states: negative means no limit, zero fails, and a positive value is
    // used up by one per call. Starting from 2, two calls succeed and the third and all later ones
    // return null.
    if (g_allocationsLeft == 0) return nullptr;
    if (g_allocationsLeft > 0) --g_allocationsLeft;
    return std::malloc(size);
}

// Ties the limit to a scope. The destructor hands back null as the allocator but leaves the
// counter as it is, which is harmless because CountedAllocate is then no longer installed.
struct FailingAllocator {
    explicit FailingAllocator(int allowed) {
        g_allocationsLeft = allowed;
        CCritBitTree::SetAllocator(CountedAllocate);
    }
    ~FailingAllocator() { CCritBitTree::SetAllocator(nullptr); }
};

}  // namespace

TEST(CritBitTree, ArgumentChecks) {
    CCritBitTree tree;
    const char v[] = "v";
    uint8_t buffer[4];
    // Pointer and length are refused with different codes, for keys and values alike, and a
    // refused insert must leave the tree empty.
    EXPECT_EQ(kCritBitNoKey, tree.Insert(nullptr, 1, v, 1));
    EXPECT_EQ(kCritBitEmptyKey, tree.Insert("a", 0, v, 1));
    EXPECT_EQ(kCritBitNoValue, tree.Insert("a", 1, nullptr, 1));
    EXPECT_EQ(kCritBitEmptyValue, tree.Insert("a", 1, v, 0));
    EXPECT_TRUE(tree.IsEmpty());

    EXPECT_EQ(kCritBitNotFound, tree.Find("a", 1, nullptr));
    EXPECT_EQ(kCritBitNotFound, tree.WalkPrefix("a", 1, nullptr, nullptr));
    EXPECT_EQ(kOk, tree.Remove("a", 1));  // empty tree: not an error

    // A null value with length 0 is the valid way to store a key without a value. Either half
    // alone, as in the inserts above, is an error.
    ASSERT_EQ(kOk, tree.Insert("a", 1, nullptr, 0));
    ASSERT_EQ(kOk, tree.Insert("abcd", 4, "1234", 4));
    EXPECT_EQ(kCritBitKeyPresent, tree.Insert("abcd", 4, "9999", 4));
    EXPECT_EQ(kCritBitNoKey, tree.Find(nullptr, 1, nullptr));
    EXPECT_EQ(kCritBitEmptyKey, tree.Remove("a", 0));
    // "ab" lies between the stored "a" and "abcd". A crit-bit descent skips bits it doesn't test
    // and can end on a leaf with another key, so a lookup has to compare the whole key at the end.
    EXPECT_EQ(kCritBitNotFound, tree.Find("ab", 2, nullptr));

    EXPECT_EQ(kCritBitNoValue, tree.GetValue("abcd", 4, nullptr, 4));
    EXPECT_EQ(kCritBitEmptyValue, tree.GetValue("abcd", 4, buffer, 0));
    // Three bytes are too few for the four-byte value, which gets the same code as a capacity of
    // zero.
    EXPECT_EQ(kCritBitEmptyValue, tree.GetValue("abcd", 4, buffer, 3));
    EXPECT_EQ(kCritBitLeafHasNoValue, tree.GetValue("a", 1, buffer, 4));
    ASSERT_EQ(kOk, tree.GetValue("abcd", 4, buffer, 4));
    EXPECT_EQ(0, std::memcmp(buffer, "1234", 4));  // the first value stayed

    EXPECT_EQ(kCritBitNoPrefix, tree.WalkPrefix(nullptr, 1, nullptr, nullptr));
    EXPECT_EQ(kCritBitEmptyPrefix, tree.WalkPrefix("a", 0, nullptr, nullptr));
    // No leaf matches here, so the missing prefix is reported even though the callback is null.
    EXPECT_EQ(kCritBitNotFound, tree.WalkPrefix("b", 1, nullptr, nullptr));
    EXPECT_EQ(kCritBitNotFound, tree.WalkPrefix("abcde", 5, nullptr, nullptr));
    EXPECT_EQ(kOk, tree.Remove("zz", 2));  // absent key: not an error
    EXPECT_EQ(2u, Walk(tree, "a").size());
}

TEST(CritBitTree, WalkIsAscendingAndStopsOnRequest) {
    CCritBitTree tree;
    // The keys go in unsorted and include a prefix of others ("a"), a low byte and a high byte.
    // The walk has to put "a" before its extensions and leave out "b" and "\xFF".
    for (const char* key : {"b", "ab", "a", "abc", "\xFF", "a\x01", "ac"}) ASSERT_EQ(kOk, tree.Insert(key, Len(key), nullptr, 0));
    std::vector<std::string> keys;
    for (const auto& kv : Walk(tree, "a")) keys.push_back(kv.first);
    EXPECT_EQ((std::vector<std::string>{"a", "a\x01", "ab", "abc", "ac"}), keys);

    int calls = 0;
    // Five keys match, but the callback returns 1 on its second call. Stopping this way still
    // counts as success.
    EXPECT_EQ(kOk, tree.WalkPrefix("a", 1, [](const CCritBitLeaf&, void* n) { return ++*static_cast<int*>(n) == 2 ? 1 : 0; },
                                   &calls));
    EXPECT_EQ(2, calls);
}

// Random sequences over a small alphabet, so that keys share long prefixes and are prefixes of one
// another, checked step by step against an ordered map.
TEST(CritBitTree, RandomSequencesMatchAnOrderedMap) {
    // 0x7F and 0x80 sit on either side of the sign bit, so comparing bytes as signed char would
    // give a different order from std::string, which compares them as unsigned. There is no
    // terminator in the array, so sizeof is 6.
    const char alphabet[] = {'\x01', '\x02', '\x7F', '\x80', '\xFE', '\xFF'};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        // The standard fixes the output of mt19937 for a given seed, so the seed and step in a
        // failure message are enough to replay it.
        std::mt19937 random(seed);
        auto randomKey = [&](int maxLength) {
            std::string key(1 + random() % maxLength, ' ');
            for (char& c : key) c = alphabet[random() % sizeof alphabet];
            return key;
        };
        CCritBitTree tree;
        std::map<std::string, std::string> model;
        for (int step = 0; step < 600; ++step) {
            std::string key = randomKey(5);
            switch (random() % 4) {
                case 0:
                case 1: {
                    // About one insert in five has no value. It must be passed as null, because a
                    // real pointer with length 0 would be refused.
                    std::string value = random() % 5 == 0 ? std::string() : std::to_string(step);
                    Status expected = model.count(key) ? Status(kCritBitKeyPresent) : Status(kOk);
                    ASSERT_EQ(expected, tree.Insert(key.data(), Len(key), value.empty() ? nullptr : value.data(), Len(value)))
                        << "seed " << seed << " step " << step;
                    // emplace leaves an existing entry alone, just as the tree refuses a duplicate
                    // and keeps the first value.
                    model.emplace(key, value);
                    break;
                }
                case 2:
                    ASSERT_EQ(kOk, tree.Remove(key.data(), Len(key)));
                    model.erase(key);
                    break;
                default: {
                    const CCritBitLeaf* leaf = nullptr;
                    Status found = tree.Find(key.data(), Len(key), &leaf);
                    ASSERT_EQ(model.count(key) ? Status(kOk) : Status(kCritBitNotFound), found);
                    if (found == kOk)
                        EXPECT_EQ(model[key], std::string(reinterpret_cast<const char*>(leaf->Value()), leaf->ValueLength()));
                }
            }
            std::string prefix = randomKey(3);
            std::vector<std::pair<std::string, std::string>> expected;
            // Keys sharing a prefix are neighbours in the ordered map, starting at the first key
            // not less than the prefix, so the loop can stop at the first mismatch.
            for (auto it = model.lower_bound(prefix); it != model.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
                expected.push_back(*it);
            Status status = kOk;
            auto walked = Walk(tree, prefix, &status);
            ASSERT_EQ(expected.empty() ? Status(kCritBitNotFound) : Status(kOk), status) << "seed " << seed << " step " << step;
            ASSERT_EQ(expected, walked) << "seed " << seed << " step " << step;
        }
        // Everything, in order: every key begins with one of the alphabet's bytes.
        std::vector<std::pair<std::string, std::string>> all;
        // The tree refuses an empty prefix, so a full listing takes one walk per leading byte. The
        // alphabet is in ascending unsigned order, which lets the joined parts equal the map's
        // order.
        for (char c : alphabet) {
            auto part = Walk(tree, std::string(1, c));
            all.insert(all.end(), part.begin(), part.end());
        }
        EXPECT_EQ((std::vector<std::pair<std::string, std::string>>(model.begin(), model.end())), all);
        tree.Clear();
        EXPECT_TRUE(tree.IsEmpty());
    }
}

TEST(CritBitTree, OutOfMemoryLeavesTheTreeAsItWas) {
    // Allocation order of an insert into a non-empty tree: node, leaf, key, value.
    struct Case {
        // How many allocations succeed before the failure: with 2, node and leaf are obtained and
        // the key is the one that fails.
        int allowed;
        Status expected;
    } cases[] = {{0, kCritBitNoNodeMemory}, {1, kCritBitNoLeafMemory}, {2, kCritBitNoKeyMemory}, {3, kCritBitNoValueMemory}};
    for (const auto& c : cases) {
        CCritBitTree tree;
        ASSERT_EQ(kOk, tree.Insert("ab", 2, "x", 1));
        {
            // Created after the first insert, so that one uses the normal allocator and the count
            // covers the second insert alone.
            FailingAllocator failing(c.allowed);
            EXPECT_EQ(c.expected, tree.Insert("ac", 2, "y", 1));
        }
        auto walked = Walk(tree, "a");
        ASSERT_EQ(1u, walked.size());
        EXPECT_EQ("ab", walked[0].first);
    }
    CCritBitTree tree;
    ASSERT_EQ(kOk, tree.Insert("ab", 2, "x", 1));
    {
        FailingAllocator failing(0);
        // The new value has a different length from the old one, and with no allocation allowed
        // the old byte must survive the failed replacement.
        EXPECT_EQ(kCritBitNoValueMemory, tree.SetValue("ab", 2, "yy", 2));
    }
    uint8_t value = 0;
    EXPECT_EQ(kOk, tree.GetValue("ab", 2, &value, 1));
    EXPECT_EQ('x', value);
}

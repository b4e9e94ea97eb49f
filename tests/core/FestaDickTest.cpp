/*
 * Replays small scripts of index changes on a fresh CFestaDick and checks what searches then
 * answer, and afterwards starves a build of memory to see it undone. In the table test each Case
 * runs its Ops in order, then its Probes, which compare both the status and the festival numbers.
 * The second test hooks the allocator of CCritBitTree through a global countdown and repeats the
 * build with one more allocation allowed each round. The texts are GBK bytes, since matching has
 * to respect two-byte characters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "CFestaDick.h"
#include "Log.h"
#include "TestSupport.h"

using namespace Calendar;

namespace {

// GBK: 春 B4BA, 节 BDDA, 元 D4AA, 宵 CFFC, 中 D6D0, 秋 C7EF.
const std::string kSpring = "\xB4\xBA\xBD\xDA";         // 春节
const std::string kLantern = "\xD4\xAA\xCF\xFC\xBD\xDA";  // 元宵节
const std::string kFesta = "\xBD\xDA";                   // 节
const std::string kChun = "\xB4\xBA";                    // 春
const std::string kYuan = "\xD4\xAA";                    // 元
const uint32_t kNoNumber = 0xFFFFFFFFu;

// Remove takes out the text under one number; RemoveAll calls the overload without a number, so
// its number field is ignored.
struct Op {
    enum Kind { Build, Remove, RemoveAll } kind;
    std::string text;
    uint32_t number;
};

// A search that fails must also leave the list empty, so numbers is {} wherever the status is not
// kOk.
struct Probe {
    std::string text;
    Status status;
    std::vector<uint32_t> numbers;
};

struct Case {
    const char* name;
    std::vector<Op> ops;
    std::vector<Probe> probes;
};

}  // namespace

TEST(FestaDick, IndexCases) {
    // The index text of 中秋 as the festival window builds it: date forms, name and detail.
    const std::string midAutumn = "\xC5\xA9\xC0\xFA" "8/15\r\n\xC5\xA9\xC0\xFA" "08\\15\\\r\n\xD6\xD0\xC7\xEF\r\n";
    // A text is found from any of its character starts: 元宵节 answers to 元 and, through its last
    // character, to 节, which 春节 shares. That is why one search can return several numbers, and why
    // removing one text must leave the other's number under the shared ending.
    const Case cases[] = {
        {"a suffix shared by two festivals answers both",
         {{Op::Build, kSpring, 1}, {Op::Build, kLantern, 2}},
         {{kFesta, kOk, {1, 2}}, {kYuan, kOk, {2}}, {kSpring, kOk, {1}}, {kChun, kOk, {1}}}},
        {"the same text under two numbers keeps both",
         {{Op::Build, kSpring, 5}, {Op::Build, kSpring, 3}},
         {{kFesta, kOk, {3, 5}}}},
        {"answers are ascending and unique",
         {{Op::Build, "x7", 7}, {Op::Build, "y2", 2}, {Op::Build, "z7", 7}, {Op::Build, "w", 0xFFFFFFF0u}},
         {{"7", kOk, {7}}, {"2", kOk, {2}}, {"x", kOk, {7}}, {"w", kOk, {0xFFFFFFF0u}}}},
        {"no match, empty index and empty search text",
         {{Op::Build, kSpring, 1}},
         {{kYuan, kCritBitNotFound, {}}, {"", kCritBitEmptyPrefix, {}}}},
        {"an empty index finds nothing", {}, {{kFesta, kCritBitNotFound, {}}}},
        {"removal takes out only that festival's number",
         {{Op::Build, kSpring, 1}, {Op::Build, kLantern, 2}, {Op::Remove, kSpring, 1}},
         {{kFesta, kOk, {2}}, {kChun, kCritBitNotFound, {}}, {kLantern, kOk, {2}}}},
        {"removal with a number the text was not indexed under changes nothing",
         {{Op::Build, kSpring, 1}, {Op::Remove, kFesta, 1}, {Op::Remove, kSpring, 9}},
         {{kFesta, kOk, {1}}, {kSpring, kOk, {1}}}},
        {"one number on two texts survives the removal of one of them",
         {{Op::Build, kSpring, 1}, {Op::Build, kLantern, 1}, {Op::Remove, kSpring, 1}},
         {{kFesta, kOk, {1}}, {kChun, kCritBitNotFound, {}}}},
        {"removal without a number removes the festivals of exactly that text",
         {{Op::Build, kFesta, 3}, {Op::Build, kSpring, 1}, {Op::Build, kFesta, 4}, {Op::RemoveAll, kFesta, 0}},
         {{kFesta, kOk, {1}}, {kSpring, kOk, {1}}}},
        {"removing everything leaves an empty index",
         {{Op::Build, kSpring, 1}, {Op::Build, kSpring, 1}, {Op::Remove, kSpring, 1}, {Op::Remove, kSpring, 1}},
         {{kFesta, kCritBitNotFound, {}}}},
        {"no match across a character boundary or on half a character",
         {{Op::Build, kSpring, 1}, {Op::Build, "a\x81\x5C" "b", 2}},
         {{"\xBA\xBD", kCritBitNotFound, {}},   // trail of 春 and lead of 节
          {"\xBD", kCritBitNotFound, {}},       // lead byte of 节 alone
          {"\xDA", kCritBitNotFound, {}},       // trail byte of 节 alone
          {"\\", kCritBitNotFound, {}},         // trail byte 0x5C is not a backslash
          {"\x81\x5C" "b", kOk, {2}}}},
        {"date forms, names and lines are found anywhere in the text",
         {{Op::Build, midAutumn, 8}},
         {{"8/15", kOk, {8}}, {"15\\\r\n", kOk, {8}}, {"\xD6\xD0\xC7\xEF", kOk, {8}}, {"\xC7\xEF", kOk, {8}},
          {"8/16", kCritBitNotFound, {}}}},
        {"empty texts do nothing", {{Op::Build, "", 1}, {Op::Remove, "", 1}, {Op::RemoveAll, "", 0}},
         {{"a", kCritBitNotFound, {}}}},
    };
    for (const Case& c : cases) {
        CFestaDick dick;
        for (const Op& op : c.ops) {
            Status status = op.kind == Op::Build    ? dick.BuildIndex(op.text, op.number)
                            : op.kind == Op::Remove ? dick.RemoveIndex(op.text, op.number)
                                                    : dick.RemoveIndex(op.text);
            // Removals that match nothing must succeed too, such as taking out number 9 when the
            // text was indexed under 1.
            ASSERT_EQ(kOk, status) << c.name;
        }
        for (const Probe& probe : c.probes) {
            // The list starts with a filler number, so a search that only appends, or leaves the
            // list alone on failure, does not pass.
            std::vector<uint32_t> numbers{kNoNumber};
            EXPECT_EQ(probe.status, dick.SearchIndex(probe.text, numbers)) << c.name;
            EXPECT_EQ(probe.numbers, numbers) << c.name;
        }
        EXPECT_EQ(kOk, dick.ClearIndex());
        std::vector<uint32_t> numbers;
        EXPECT_EQ(kCritBitNotFound, dick.SearchIndex(kFesta, numbers)) << c.name;
    }
}

namespace {
// Allocations still allowed. The countdown stops at zero, so after the first refusal all later
// ones are refused as well: with 3, three calls succeed and the fourth and onward get null.
int g_allocationsLeft = -1;
void* CountedAllocate(size_t size) {
    if (g_allocationsLeft == 0) return nullptr;
    --g_allocationsLeft;
    return std::malloc(size);
}
}  // namespace

// A build that runs out of memory half-way takes back what it added, and says so in the log.
TEST(FestaDick, FailedBuildRollsBack) {
    TestSupport::ScratchFolder folder;
    std::string previousLog = CoreLogPath();
    SetCoreLogPath(folder / "AlmCore.log");
    CLogManager::Instance().Reset();

    // Each round lets the build get one allocation further, so it breaks off at a different point
    // and the rollback has a different amount to undo.
    for (int allowed = 0; allowed < 12; ++allowed) {
        CFestaDick dick;
        // Built before the hook is installed, so this text is complete and any damage to it comes
        // from the failed build.
        ASSERT_EQ(kOk, dick.BuildIndex(kSpring, 1));
        g_allocationsLeft = allowed;
        CCritBitTree::SetAllocator(CountedAllocate);
        Status status = dick.BuildIndex(kLantern, 2);
        // The hook is shared by all trees, so it comes off before anything else runs; the next
        // round's first build must not be starved.
        CCritBitTree::SetAllocator(nullptr);
        if (status == kOk) break;  // enough memory for the whole text at last

        std::vector<uint32_t> numbers;
        EXPECT_EQ(kOk, dick.SearchIndex(kFesta, numbers)) << allowed;
        // 节 ends both texts, so the rollback has to remove number 2 from an entry that keeps
        // number 1.
        EXPECT_EQ(std::vector<uint32_t>{1}, numbers) << allowed;
        // 元 and 宵 occur only in the failed text, so neither may be found.
        EXPECT_EQ(kCritBitNotFound, dick.SearchIndex(kYuan, numbers)) << allowed;
        EXPECT_EQ(kCritBitNotFound, dick.SearchIndex("\xCF\xFC", numbers)) << allowed;
    }
    std::vector<std::string> lines = CLogManager::Instance().LinesOf(CoreLogPath());
    ASSERT_FALSE(lines.empty());
    // The first line comes from the round with no allocations allowed, which fails at once; hence
    // offset 0. The whole wording is compared, so a change to the message has to be made here as
    // well.
    EXPECT_NE(std::string::npos, lines[0].find("\tERR:BuildIndex Failed,errCode:1510;strFesta=" + kLantern +
                                               ";Prefix Offset:0,dwIndex:2\t<CFestaDick.cpp Line:82>"));

    CLogManager::Instance().Reset();
    SetCoreLogPath(previousLog);
}


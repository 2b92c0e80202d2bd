/*
 * Checks the crosswalk tables by filling a fresh map and comparing the count of filled slots and
 * of distinct tags with fixed totals, then a sample of exact slot contents. Because FilledSlots
 * counts every slot that differs from a default DcSlot, the totals catch a row that is added,
 * dropped or given a wrong tag. Further tests check that a fill leaves slots of no row alone, and
 * that leader positions 6 and 7 map to the expected type and collection, short leaders included.
 */
#include "dublin_core.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace tw {
namespace {

struct Filled {
  int tag, slot;
  DcSlot value;
};

// The slots that differ from the untouched default.
std::vector<Filled> FilledSlots(const DcMap& map) {
  std::vector<Filled> out;
  // Every tag from 0 to kDcLastTag and all six slots are visited. A slot counts as filled if any
  // of its four strings is non-empty, so the map must start out default-constructed.
  for (int tag = 0; tag <= kDcLastTag; ++tag)
    for (int s = 0; s < 6; ++s) {
      const DcSlot& v = map[tag].slots[s];
      if (!v.element.empty() || !v.ind1.empty() || !v.ind2.empty() || !v.subfields.empty()) out.push_back({tag, s, v});
    }
  return out;
}

void ExpectSlot(const DcMap& map, int tag, int slot, const DcSlot& want) {
  const DcSlot& got = map[tag].slots[slot];
  EXPECT_EQ(got.element, want.element) << tag << "/" << slot;
  EXPECT_EQ(got.ind1, want.ind1) << tag << "/" << slot;
  EXPECT_EQ(got.ind2, want.ind2) << tag << "/" << slot;
  EXPECT_EQ(got.subfields, want.subfields) << tag << "/" << slot;
}

TEST(DublinCore, SimpleRows) {
  // The map is some hundred kilobytes, so it lives on the heap rather than on the test's stack.
  auto map = std::make_unique<DcMap>();
  FillSimpleDcMap(*map);
  std::vector<Filled> filled = FilledSlots(*map);
  std::set<int> tags;
  for (const Filled& f : filled) tags.insert(f.tag);
  // 41 slots over 39 tags: tags 260 and 856 each fill two slots, and every other tag fills one.
  EXPECT_EQ(filled.size(), 41u);
  EXPECT_EQ(tags.size(), 39u);
  const Filled rows[] = {
      {8, 0, {"language", "", "", ""}},        {546, 0, {"language", "", "", ""}},
      {711, 0, {"creator", "", "", ""}},       {245, 0, {"title", "", "", ""}},
      {260, 0, {"publisher", "", "", "$a$b"}}, {260, 1, {"date", "", "", "$c"}},
      {540, 0, {"rights", "", "", ""}},        {530, 0, {"relation", "", "", ""}},
      {785, 0, {"relation", "", "", ""}},      {787, 0, {"relation", "", "", "$o$t"}},
      {653, 0, {"subject", "", "", ""}},       {752, 0, {"coverage", "", "", ""}},
      {655, 0, {"type", "", "", ""}},          {786, 0, {"source", "", "", "$o$t"}},
      {856, 0, {"format", "", "", "$q"}},      {856, 1, {"identifier", "", "", "$u"}},
  };
  for (const Filled& r : rows) ExpectSlot(*map, r.tag, r.slot, r.value);
  // Tag 246 appears only in the qualified table.
  EXPECT_TRUE((*map)[246].slots[0].element.empty());
}

TEST(DublinCore, QualifiedRows) {
  auto map = std::make_unique<DcMap>();
  FillQualifiedDcMap(*map);
  std::vector<Filled> filled = FilledSlots(*map);
  std::set<int> tags;
  std::size_t longest = 0;
  for (const Filled& f : filled) {
    tags.insert(f.tag);
    longest = std::max(longest, f.value.element.size());
    // The table's own lists hold at most two codes, four characters; nine is only an upper bound.
    EXPECT_LE(f.value.subfields.size(), 9u);
  }
  EXPECT_EQ(filled.size(), 92u);
  EXPECT_EQ(tags.size(), 69u);
  // The longest element is relation.isReplacedBy scheme="URI": 21 characters, plus 9 for the
  // attribute's opening, 3 for URI and 1 for the closing quote.
  EXPECT_EQ(longest, 34u);
  const Filled rows[] = {
      {8, 0, {"language scheme=\"ISO639-2\"", "", "", ""}},
      {33, 0, {"coverage.temporal", "", "", "$a"}},
      {44, 0, {"coverage.spatial scheme=\"ISO3166\"", "", "", "$c"}},
      {82, 0, {"subject scheme=\"DDC\"", "", "", ""}},
      {246, 0, {"title.alternative", "", "", ""}},
      {260, 1, {"date.created", "", "", "$c$g"}},
      {520, 0, {"description.abstract", "3", "", ""}},
      {522, 0, {"coverage.spatial", "3", "", ""}},
      {546, 0, {"language scheme=\"RFC1766\"", "", "", ""}},
      {650, 0, {"subject scheme=\"LCSH\"", "", "0", ""}},
      {600, 1, {"subject scheme=\"MESH\"", "", "2", ""}},
      {630, 2, {"subject", "", "", ""}},
      {655, 1, {"type scheme=\"DCMIType\"", "", "", "$2"}},
      {773, 0, {"relation.isPartOf", "", "", "$n$t"}},
      {773, 1, {"relation.isPartOf scheme=\"URI\"", "", "", "$o"}},
      {775, 2, {"relation.isVersionOf", "", "", ""}},
      {785, 2, {"relation", "", "", ""}},
      {786, 0, {"relation.isVersionOf", "", "", "$n$t"}},
      {856, 0, {"format scheme=\"IMT\"", "", "", "$q"}},
      {856, 1, {"identifier scheme=\"URI\"", "", "", "$u"}},
  };
  for (const Filled& r : rows) ExpectSlot(*map, r.tag, r.slot, r.value);
  // Tag 786 has a qualified row for slot 0 only.
  EXPECT_TRUE((*map)[786].slots[1].element.empty());
}

// Only the qualified fill copies indicators, so it replaces the "9" with the row's empty
// indicator, while the simple fill keeps it.
TEST(DublinCore, SlotsOfNoRowKeepTheirContent) {
  auto map = std::make_unique<DcMap>();
  (*map)[260].slots[2].element = std::string("kept");
  (*map)[245].slots[0].ind1 = std::string("9");
  FillSimpleDcMap(*map);
  EXPECT_EQ((*map)[260].slots[2].element, "kept");
  EXPECT_EQ((*map)[245].slots[0].ind1, "9");  // the simple table writes no indicators
  FillQualifiedDcMap(*map);
  EXPECT_EQ((*map)[245].slots[0].ind1, "");
}

// Each case sets positions 6 and 7 of a fixed 24-byte leader. The level 'C' shows that the
// collection codes are matched case-sensitively.
TEST(DublinCore, TypeAndCollectionFromLeader) {
  struct Case {
    char type, level;
    const char *dcType, *collection;
  };
  const Case cases[] = {
      {'a', 'm', "Text Data", ""},
      {'t', 'c', "Text Data", "Collection"},
      {'c', 's', "Musical Notation", "Collection"},
      {'d', 'p', "Musical Notation", "Collection"},
      {'e', 'a', "Map Data", ""},
      {'f', 'b', "Map Data", ""},
      {'g', 'C', "Image Data", ""},
      {'k', 'm', "Image Data", ""},
      {'i', 'm', "Sound Data", ""},
      {'j', 'm', "Sound Data", ""},
      {'m', 'm', "No Type Provided", ""},
      {'o', 'm', "No Type Provided", ""},
      {'p', 'm', "No Type Provided", ""},
      {'r', 'm', "No Type Provided", ""},
      {'A', 'm', "No Type Provided", ""},
  };
  for (const Case& c : cases) {
    std::string leader = "00000nam a2200000 a 4500";
    leader[6] = c.type;
    leader[7] = c.level;
    EXPECT_EQ(DcTypeFromLeader(leader), c.dcType) << leader;
    EXPECT_EQ(DcCollectionFromLeader(leader), c.collection) << leader;
  }
  EXPECT_EQ(DcTypeFromLeader("0000"), "No Type Provided");  // too short to hold the codes
  EXPECT_EQ(DcCollectionFromLeader(""), "");
}

}  // namespace
}  // namespace tw

/*
 * Fills a DcMap from two constant row tables, one for simple and one for qualified Dublin Core,
 * and reads a type and a collection code out of a leader. Each row names the tags it covers and
 * one slot index. Fill copies the row into that slot of every tag it lists, so slots that no row
 * names keep whatever they held. The leader helpers read a single position through LeaderByte, and
 * a leader too short to hold that position falls to the default case.
 */
#include "dublin_core.h"

#include <initializer_list>

namespace tw {
namespace {

// One row of a crosswalk table: every tag in `tags` gets the same slot filled. `slot` indexes
// DcMapEntry::slots, so it must stay below 6; the tables use 0 to 2.
struct DcRow {
  std::initializer_list<int> tags;
  int slot;
  const char* element;
  const char* scheme;  // empty: no scheme
  const char* ind1;
  const char* ind2;
  const char* subfields;
};

// Simple Dublin Core: element names and subfield codes only.
const DcRow kSimpleRows[] = {
    {{8, 546}, 0, "language", "", "", "", ""},
    {{100, 110, 111, 700, 710, 711}, 0, "creator", "", "", "", ""},
    {{245}, 0, "title", "", "", "", ""},
    {{260}, 0, "publisher", "", "", "", "$a$b"},
    {{260}, 1, "date", "", "", "", "$c"},
    {{500}, 0, "description", "", "", "", ""},
    {{506, 540}, 0, "rights", "", "", "", ""},
    {{530, 760, 762, 765, 767, 770, 772, 773, 774, 775, 776, 777, 780, 785}, 0, "relation", "", "", "", ""},
    {{787}, 0, "relation", "", "", "", "$o$t"},
    {{600, 610, 611, 630, 650, 653}, 0, "subject", "", "", "", ""},
    {{651, 752}, 0, "coverage", "", "", "", ""},
    {{655}, 0, "type", "", "", "", ""},
    {{786}, 0, "source", "", "", "", "$o$t"},
    {{856}, 0, "format", "", "", "", "$q"},
    {{856}, 1, "identifier", "", "", "", "$u"},
};

// Qualified Dublin Core: refinements, schemes and the indicators a row needs.
const DcRow kQualifiedRows[] = {
    {{8, 41}, 0, "language", "ISO639-2", "", "", ""},
    {{33}, 0, "coverage.temporal", "", "", "", "$a"},
    {{43, 44}, 0, "coverage.spatial", "ISO3166", "", "", "$c"},
    {{50}, 0, "subject", "LCC", "", "", ""},
    {{80}, 0, "subject", "UDC", "", "", ""},
    {{82}, 0, "subject", "DDC", "", "", ""},
    {{100, 110, 111, 700, 710, 711}, 0, "creator", "", "", "", ""},
    {{130, 210, 240, 242, 246, 730, 740}, 0, "title.alternative", "", "", "", ""},
    {{245}, 0, "title", "", "", "", ""},
    {{255, 651, 752}, 0, "coverage.spatial", "", "", "", ""},
    {{260}, 0, "publisher", "", "", "", "$a$b"},
    {{260}, 1, "date.created", "", "", "", "$c$g"},
    {{300}, 0, "format.extent", "", "", "", "$a"},
    {{340}, 0, "format.medium", "", "", "", "$a"},
    {{440, 490, 760, 800, 810, 811, 830}, 0, "relation.isPartOf", "", "", "", ""},
    {{500}, 0, "description", "", "", "", ""},
    {{505}, 0, "description.tableOfContents", "", "", "", ""},
    {{506, 540}, 0, "rights", "", "", "", ""},
    {{510}, 0, "relation.isReferencedBy", "", "", "", ""},
    {{513}, 0, "coverage.temporal", "", "", "", "$b"},
    {{520}, 0, "description.abstract", "", "3", "", ""},
    {{522}, 0, "coverage.spatial", "", "3", "", ""},
    {{530}, 0, "relation.isFormatOf", "", "", "", ""},
    {{533}, 0, "date.created", "", "", "", "$d"},
    {{533}, 1, "format.extent", "", "", "", "$e"},
    {{538}, 0, "relation.requires", "", "", "", ""},
    {{546}, 0, "language", "RFC1766", "", "", ""},
    {{600, 610, 611, 630, 650}, 0, "subject", "LCSH", "", "0", ""},
    {{600, 610, 611, 630, 650}, 1, "subject", "MESH", "", "2", ""},
    {{600, 610, 611, 630, 650}, 2, "subject", "", "", "", ""},
    {{653}, 0, "subject", "", "", "", ""},
    {{655}, 0, "type", "", "", "", ""},
    {{655}, 1, "type", "DCMIType", "", "", "$2"},
    {{762, 765, 767, 770, 772, 777}, 0, "relation", "", "", "", ""},
    {{773}, 0, "relation.isPartOf", "", "", "", "$n$t"},
    {{773}, 1, "relation.isPartOf", "URI", "", "", "$o"},
    {{774}, 0, "relation.hasPart", "", "", "", "$n$t"},
    {{774}, 1, "relation.hasPart", "URI", "", "", "$o"},
    {{775}, 0, "relation.hasVersion", "", "", "", "$n$t"},
    {{775}, 1, "relation.hasVersion", "URI", "", "", "$o"},
    {{775}, 2, "relation.isVersionOf", "", "", "", ""},
    {{776}, 0, "relation.isFormatOf", "", "", "", "$n$t"},
    {{776}, 1, "relation.isFormatOf", "URI", "", "", "$o"},
    {{780}, 0, "relation.replaces", "", "", "", "$n$t"},
    {{780}, 1, "relation.replaces", "URI", "", "", "$o"},
    {{780}, 2, "relation", "", "", "", ""},
    {{785}, 0, "relation.isReplacedBy", "", "", "", "$n$t"},
    {{785}, 1, "relation.isReplacedBy", "URI", "", "", "$o"},
    {{785}, 2, "relation", "", "", "", ""},
    {{786}, 0, "relation.isVersionOf", "", "", "", "$n$t"},
    {{787}, 0, "relation", "", "", "", "$o$t"},
    {{856}, 0, "format", "IMT", "", "", "$q"},
    {{856}, 1, "identifier", "URI", "", "", "$u"},
};

// Writes each row into slot `row.slot` of every tag it lists, and appends any scheme to the
// element as an attribute: the row {{8, 41}, 0, "language", "ISO639-2"} gives tag 8 slot 0 the
// element language scheme="ISO639-2". Indicators are written only when `qualified`, so the simple
// fill leaves an indicator already in a slot untouched. The qualified fill overwrites it, with an
// empty string for rows that need none. Every tag in both tables is at most kDcLastTag, the map's
// last index.
template <std::size_t N>
void Fill(DcMap& map, const DcRow (&rows)[N], bool qualified) {
  for (const DcRow& row : rows) {
    for (int tag : row.tags) {
      DcSlot& slot = map[tag].slots[row.slot];
      slot.element = row.element;
      if (*row.scheme) slot.element.append(" scheme=\"").append(row.scheme).append("\"");
      slot.subfields = row.subfields;
      if (qualified) {
        slot.ind1 = row.ind1;
        slot.ind2 = row.ind2;
      }
    }
  }
}

// A position past the end of a short leader yields '\0', which matches no case of the switches
// below.
char LeaderByte(std::string_view leader, std::size_t position) {
  return position < leader.size() ? leader[position] : '\0';
}

}  // namespace

void FillSimpleDcMap(DcMap& map) { Fill(map, kSimpleRows, false); }

void FillQualifiedDcMap(DcMap& map) { Fill(map, kQualifiedRows, true); }

// Codes come in pairs, for example 'a' or 't' for Text Data. Any other byte, including an
// upper-case letter or a missing position, gives No Type Provided.
std::string DcTypeFromLeader(std::string_view leader) {
  // clang-format off
  switch (LeaderByte(leader, 6)) {
    case 'a': case 't': return "Text Data";
    case 'c': case 'd': return "Musical Notation";
    case 'e': case 'f': return "Map Data";
    case 'g': case 'k': return "Image Data";
    case 'i': case 'j': return "Sound Data";
    default: return "No Type Provided";
  }
  // clang-format on
}

// Only the lower-case codes c, s and p give Collection; every other byte, and an empty leader,
// gives an empty string.
std::string DcCollectionFromLeader(std::string_view leader) {
  // clang-format off
  switch (LeaderByte(leader, 7)) {
    case 'c': case 's': case 'p': return "Collection";
    default: return "";
  }
  // clang-format on
}

}  // namespace tw

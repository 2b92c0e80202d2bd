#pragma once
// The crosswalk from MARC 21 fields to Dublin Core elements, simple and qualified, and
// the type and collection that a record's leader gives. No export reads them yet: they are
// the engine's data for a Dublin Core export, kept (and tested) so that such an export
// starts from checked tables instead of typing them in again.
#include <array>
#include <string>
#include <string_view>

namespace tw {

struct DcSlot {
  std::string element;    // element[.refinement][ scheme="S"]
  std::string ind1;       // the first indicator the slot needs, or empty
  std::string ind2;       // the second indicator the slot needs, or empty
  std::string subfields;  // "$a$b" style codes, or empty
};

// What one MARC 21 tag maps to.
struct DcMapEntry {
  std::array<DcSlot, 6> slots;
};

// Indexed by the numeric tag; it covers tags 8 to 856 and the lower indices go unused.
// Some hundred kilobytes: the caller keeps it on the heap.
inline constexpr int kDcLastTag = 856;
using DcMap = std::array<DcMapEntry, kDcLastTag + 1>;

// Fill the slots of their rows; slots of no row keep what they held.
void FillSimpleDcMap(DcMap& map);
void FillQualifiedDcMap(DcMap& map);

// The Dublin Core type for leader position 6.
std::string DcTypeFromLeader(std::string_view leader);
// "Collection" for a collection (c), a subunit (s) or mixed materials (p) at position 7.
std::string DcCollectionFromLeader(std::string_view leader);

}  // namespace tw

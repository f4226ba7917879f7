#pragma once
// Groups of the data library as XML and back, so that a group's values can be kept as one text
// (the contractor filter keeps its group this way) and restored later.
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <FK><NAZWA>Hurt</NAZWA><PLATNIKVAT>2</PLATNIKVAT>...</FK>
//
// One element per field of the group, named as the field, holding its value as text; the root is
// named after the group's prefix.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/kelda/record.h"

namespace kv::sulrun {

// The group's values (the calling thread's instance of a per-thread group) as XML in UTF-8.
std::string GRUPADOXML(const kelda::GroupDef& group);

// Sets the group's fields from `xml`: each element named as a field (letter case not counting)
// sets that field; elements of unknown names are skipped and fields without an element keep their
// values. Gives 1 when done. Text that is no XML changes nothing and gives 0 with error 47; a
// value that does not fit its field (text for a number) leaves that field as it was and makes the
// answer 0 with error 47, the other fields set.
std::uint8_t XMLDOGRUPY(std::string_view xml, const kelda::GroupDef& group);

}  // namespace kv::sulrun
